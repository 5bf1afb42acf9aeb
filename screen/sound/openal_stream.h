// The streaming source behind the sound output: sounds are queued back to
// back and fed to one OpenAL source in small buffers. The source stops by
// itself when the last sound ends (every sound ends on silence, so that is
// no click), and a sound that comes while it stands starts it again at the
// mixer's next step instead of waiting behind queued silence.
//
// In a long silence the stream can rest the device: its mixer stops taking
// steps of silence, and the next sound wakes it again.
//
// Every call needs the stream's context to be current. The calls may come
// from different threads; the stream serialises them itself, except that
// Pump and Rest come from one thread (the feeder).
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "screen/core/music.h"
#include "screen/sound/sound_renderer.h"

namespace screen {

class OpenAlStream {
 public:
  // Seconds on a steady clock.
  using Clock = std::function<double()>;

  // A source and its buffers in the current context; null when the context
  // cannot give them.
  static std::unique_ptr<OpenAlStream> Create(ALCdevice* device, Clock clock);
  ~OpenAlStream();
  OpenAlStream(const OpenAlStream&) = delete;
  OpenAlStream& operator=(const OpenAlStream&) = delete;

  // Queues the sound behind everything still queued.
  void Enqueue(const Sound& sound);
  // Takes back the buffers the source has played, refills it and starts it
  // when it stands. Called every few milliseconds while sound is left to
  // feed; says whether some is (false: nothing more until the next Enqueue).
  bool Pump();
  // Pauses the device when nothing is queued, playing or still to be heard,
  // so that its mixer stops mixing silence until Pump has a sound for it
  // again. Says whether the device rests; false when something still sounds
  // or when this device cannot rest (see CanRest).
  bool Rest();
  bool Resting();
  // False where the device cannot be paused, or loses what it writes when it
  // is: then it plays on in silence as it always has.
  bool CanRest();
  // Seconds of queued sound not yet heard: what has not reached the mixer,
  // and what the mixer has passed on but the device has not yet played.
  double QueuedSeconds();
  // Fades out whatever plays, over the mixer's next step, instead of
  // cutting it with a click; for the end of the program. Returns how long
  // the device takes to play the fade out (0 when nothing plays).
  double FadeOut();
  // Where the next sound queued now will start, and how far the mixer has
  // read, in frames of the stream since its start.
  int64_t NextSoundFrame();
  int64_t MixedFrames();

 private:
  struct QueuedBuffer {
    ALuint id;
    int64_t frames;
  };

  OpenAlStream(ALCdevice* device, ALuint source, std::vector<ALuint> buffers, int update_frames,
               Clock clock, bool can_rest);
  void Observe();
  void UnqueueFront(size_t count);
  void QueueChunk();
  int64_t HeardFrames() const;

  ALCdevice* const device_;
  const ALuint source_;
  const std::vector<ALuint> buffers_;
  const int64_t lead_frames_;    // sound queued ahead of the mixer
  const int64_t update_frames_;  // what the mixer takes at each step
  const Clock clock_;
  const bool has_latency_;
  const bool has_device_clock_;

  std::mutex mutex_;
  std::vector<ALuint> free_;
  std::deque<QueuedBuffer> queued_;
  int64_t queued_frames_ = 0;
  std::deque<SoundRenderer> pending_;
  int64_t pending_frames_ = 0;
  // Positions count the frames handed to the source since the start.
  int64_t written_frames_ = 0;
  int64_t unqueued_frames_ = 0;
  int64_t mixed_ = 0;      // how far the mixer has read
  int64_t latency_frames_ = 0;
  int64_t device_clock_ = -1;
  double last_mix_time_ = 0;  // when the mixer last took a step
  // The device plays on in real time from the mixer's last step: the frame
  // it was heard at, and when.
  double anchor_frames_ = 0;
  double anchor_time_ = 0;
  bool running_ = false;
  bool can_rest_;
  bool resting_ = false;
  std::vector<int16_t> mono_;
  std::vector<int16_t> stereo_;
};

}  // namespace screen
