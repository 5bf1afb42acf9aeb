// Setting up the sound output on an opened OpenAL device.
#pragma once

#include <AL/alc.h>

#include <initializer_list>
#include <vector>

#include "screen/sound/openal_output.h"

namespace screen {

// The context attributes of the sound output: 44100 Hz, and where the
// device offers them, no HRTF and no output limiter, so that the square
// wave reaches the device as it was rendered. `extra` comes first.
std::vector<ALCint> OutputContextAttributes(ALCdevice* device,
                                            std::initializer_list<ALCint> extra = {});

// Makes a context with `attributes` current on `device` and starts the
// output's stream and feeder on it. Takes the device over: on failure it is
// closed again and the result carries exit code 222.
SoundOpenResult StartSoundOutput(ALCdevice* device, const std::vector<ALCint>& attributes);

}  // namespace screen
