// Starts the sound output as a sounding program does, plays one cue in the
// foreground after a moment and ends. Prints on standard output, in seconds,
// the device's clock (how far it has mixed) when the cue was played, and how
// long after the call the program was released and the cue had ended.
// Given a second cue, it plays that one a second and a half after the first
// has ended, and prints whether the output rested before it and the device's
// clock when it was played.
// Without a usable output it writes the output's message on standard error
// and ends with its exit code.
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "screen/core/music.h"
#include "screen/sound/openal_device.h"
#include "screen/sound/openal_output.h"

namespace {

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SleepSeconds(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double MixedSeconds() {
  ALCint64SOFT nanoseconds = 0;
  alcGetInteger64vSOFT(alcGetContextsDevice(alcGetCurrentContext()), ALC_DEVICE_CLOCK_SOFT, 1,
                       &nanoseconds);
  return nanoseconds * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  const char* music = argc > 1 ? argv[1] : "o4l12d";
  screen::SoundOpenResult opened = screen::OpenSoundOutput();
  if (!opened.output) {
    std::fprintf(stderr, "%s\n", opened.message.c_str());
    return opened.exit_code;
  }
  SleepSeconds(0.3);  // a program draws its title page first

  screen::MusicState state;
  std::optional<screen::Sound> cue = screen::ParseMusic(music, state);
  if (!cue) return 2;
  const double mixed_at_play = MixedSeconds();
  auto play = std::chrono::steady_clock::now();
  opened.output->Play(*cue);
  while (opened.output->QueuedSeconds() > cue->hold_remaining) SleepSeconds(0.001);
  double released = Since(play);
  while (opened.output->QueuedSeconds() > 0) SleepSeconds(0.001);
  double ended = Since(play);
  std::printf("mixed_at_play %.9f\nreleased %.6f\nended %.6f\n", mixed_at_play, released, ended);

  if (argc > 2) {
    std::optional<screen::Sound> second = screen::ParseMusic(argv[2], state);
    if (!second) return 2;
    SleepSeconds(1.5);
    const bool rested = static_cast<screen::OpenAlOutput&>(*opened.output).Resting();
    const double mixed_at_second = MixedSeconds();
    opened.output->Play(*second);
    while (opened.output->QueuedSeconds() > 0) SleepSeconds(0.001);
    std::printf("rested_before_second %d\nmixed_at_second %.9f\n", rested ? 1 : 0,
                mixed_at_second);
  }
  opened.output->Close();
  return 0;
}
