// The sound output on OpenAL Soft: one device and context per program,
// 44100 Hz, 16-bit, two equal channels, a streaming source.
#pragma once

#include <memory>
#include <string>

#include "screen/runtime/sound_output.h"

namespace screen {

inline constexpr int kExitNoAudioOutput = 111;
inline constexpr int kExitAudioSetupFailed = 222;

struct SoundOpenResult {
  std::unique_ptr<SoundOutput> output;  // null when it could not be opened
  int exit_code = 0;                    // 111 no device, 222 no context or source
  std::string message;                  // one clear line for standard error
};

// Opens the default audio device. Called once at start by the programs that
// play sound, before anything else.
SoundOpenResult OpenSoundOutput();

}  // namespace screen
