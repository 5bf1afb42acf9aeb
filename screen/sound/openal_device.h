// Setting up the sound output on an opened OpenAL device.
#pragma once

#include <AL/alc.h>

#include <condition_variable>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "screen/sound/openal_output.h"
#include "screen/sound/openal_stream.h"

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

// The output of OpenSoundOutput: one device and context, and a feeder
// thread that pumps the stream every few milliseconds while sound is left to
// feed, at once when a sound comes, so that sound goes on while the program
// runs on; in silence it sleeps, and half a second into a silence it rests
// the device (where the device can rest) until the next sound.
class OpenAlOutput final : public SoundOutput {
 public:
  OpenAlOutput(ALCdevice* device, ALCcontext* context, std::unique_ptr<OpenAlStream> stream);
  ~OpenAlOutput() override;

  void Play(const Sound& sound) override;
  double QueuedSeconds() override;
  // Fades out a sound that is still playing before it closes the device,
  // so that the program's end does not click.
  void Close() override;

  // Whether the device rests in a silence.
  bool Resting();

  // Until Close.
  ALCdevice* device() const { return device_; }
  OpenAlStream& stream() { return *stream_; }

 private:
  void Feed();

  ALCdevice* const device_;
  ALCcontext* const context_;
  std::unique_ptr<OpenAlStream> stream_;
  std::thread feeder_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool closing_ = false;
  bool sound_waiting_ = false;
};

}  // namespace screen
