// Where the runtime sends its sounds: a real audio device or a log.
#pragma once

#include "screen/core/music.h"

namespace screen {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Queues the sound behind everything still playing and returns at once.
  virtual void Play(const Sound& sound) = 0;
  // Seconds of queued sound not yet heard; the runtime holds the program
  // until at most a quarter second remains.
  virtual double QueuedSeconds() = 0;
  // Stops playing and closes the device; called once on every way out.
  virtual void Close() = 0;
};

}  // namespace screen
