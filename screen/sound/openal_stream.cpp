#include "screen/sound/openal_stream.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <algorithm>
#include <string_view>

namespace screen {
namespace {

constexpr int64_t kBufferFrames = 512;  // 11.6 ms

// Two mixer steps and two buffers more, and at least kLeastLeadFrames, so
// that a feeder woken late does not let the source run dry in the middle of
// a sound: a program starting up (its window's first frames) or a busy
// machine can hold the feeder back for tens of milliseconds. It costs no
// latency: only sound is queued, never silence.
constexpr int64_t kLeastLeadFrames = kOutputRate / 5;  // 0.2 s
int64_t LeadFrames(int update_frames) {
  return std::max(2 * (update_frames + kBufferFrames), kLeastLeadFrames);
}

// Whether pausing the device keeps what it plays. OpenAL Soft's file writer
// completes the file's header when it is paused, and after a resume writes
// on from the header instead of from the end of the file: it plays on.
bool DeviceCanRest(ALCdevice* device) {
  if (!alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return false;
  const char* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  return !(name && std::string_view(name) == "Wave File Writer");
}

}  // namespace

std::unique_ptr<OpenAlStream> OpenAlStream::Create(ALCdevice* device, Clock clock) {
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return nullptr;

  ALCint refresh = 0;
  alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
  // A loopback device has no refresh of its own; take the usual period.
  int update_frames = refresh > 0 ? (kOutputRate + refresh - 1) / refresh : 1024;
  std::vector<ALuint> buffers(static_cast<size_t>(LeadFrames(update_frames) / kBufferFrames + 2));
  alGenBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteSources(1, &source);
    return nullptr;
  }
  // The stereo frames go to the two output channels as they are.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0);
  if (alIsExtensionPresent("AL_SOFT_direct_channels")) {
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  }
  alGetError();
  return std::unique_ptr<OpenAlStream>(new OpenAlStream(
      device, source, std::move(buffers), update_frames, std::move(clock), DeviceCanRest(device)));
}

OpenAlStream::OpenAlStream(ALCdevice* device, ALuint source, std::vector<ALuint> buffers,
                           int update_frames, Clock clock, bool can_rest)
    : device_(device),
      source_(source),
      buffers_(std::move(buffers)),
      lead_frames_(LeadFrames(update_frames)),
      update_frames_(update_frames),
      clock_(std::move(clock)),
      has_latency_(alIsExtensionPresent("AL_SOFT_source_latency")),
      has_device_clock_(alcIsExtensionPresent(device, "ALC_SOFT_device_clock")),
      free_(buffers_),
      can_rest_(can_rest),
      mono_(kBufferFrames),
      stereo_(2 * kBufferFrames) {}

OpenAlStream::~OpenAlStream() {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  alDeleteSources(1, &source_);
  alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

void OpenAlStream::Enqueue(const Sound& sound) {
  std::lock_guard lock(mutex_);
  SoundRenderer renderer(sound);
  if (renderer.TotalFrames() == 0) return;
  pending_frames_ += renderer.TotalFrames();
  pending_.push_back(std::move(renderer));
}

void OpenAlStream::UnqueueFront(size_t count) {
  for (size_t i = 0; i < count && !queued_.empty(); ++i) {
    ALuint id = 0;
    alSourceUnqueueBuffers(source_, 1, &id);
    unqueued_frames_ += queued_.front().frames;
    queued_frames_ -= queued_.front().frames;
    queued_.pop_front();
    free_.push_back(id);
  }
}

// Brings the positions up to date with the source.
void OpenAlStream::Observe() {
  double now = clock_();
  if (has_device_clock_) {
    ALCint64SOFT device_clock = 0;
    alcGetInteger64vSOFT(device_, ALC_DEVICE_CLOCK_SOFT, 1, &device_clock);
    if (device_clock != device_clock_) {
      device_clock_ = device_clock;
      last_mix_time_ = now;
    }
  }

  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  UnqueueFront(static_cast<size_t>(processed));

  int64_t offset = 0;
  if (has_latency_) {
    ALint64SOFT offset_latency[2] = {0, 0};
    alGetSourcei64vSOFT(source_, AL_SAMPLE_OFFSET_LATENCY_SOFT, offset_latency);
    offset = offset_latency[0] >> 32;
    latency_frames_ = offset_latency[1] * kOutputRate / 1000000000;
  } else {
    ALint plain = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &plain);
    offset = plain;
  }
  int64_t mixed = unqueued_frames_ + offset;
  if (mixed > mixed_) {
    mixed_ = mixed;
    anchor_frames_ = static_cast<double>(mixed_ - latency_frames_);
    anchor_time_ = now;
  }

  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (running_ && state != AL_PLAYING) {
    // A stopped source has played every buffer it had.
    running_ = false;
    UnqueueFront(queued_.size());
    mixed_ = unqueued_frames_;
  }
}

// One buffer of the next sound frames.
void OpenAlStream::QueueChunk() {
  size_t frames = 0;
  while (frames < mono_.size() && !pending_.empty()) {
    frames += pending_.front().Render(mono_.data() + frames, mono_.size() - frames);
    if (pending_.front().RemainingFrames() == 0) pending_.pop_front();
  }
  pending_frames_ -= static_cast<int64_t>(frames);
  for (size_t i = 0; i < frames; ++i) stereo_[2 * i] = stereo_[2 * i + 1] = mono_[i];

  ALuint id = free_.back();
  free_.pop_back();
  alBufferData(id, AL_FORMAT_STEREO16, stereo_.data(),
               static_cast<ALsizei>(frames * 2 * sizeof(int16_t)), kOutputRate);
  alSourceQueueBuffers(source_, 1, &id);
  queued_.push_back({id, static_cast<int64_t>(frames)});
  queued_frames_ += static_cast<int64_t>(frames);
  written_frames_ += static_cast<int64_t>(frames);
}

bool OpenAlStream::Pump() {
  std::lock_guard lock(mutex_);
  Observe();
  size_t played_before = queued_.size();
  bool added = false;
  while (!pending_.empty() && queued_frames_ < lead_frames_ && !free_.empty()) {
    QueueChunk();
    added = true;
  }
  if (!added) return !pending_.empty();

  if (running_) {
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      // It played out just before the new buffers came: those it had are
      // played, the new ones not yet. (To have played the new ones too, the
      // mixer would have had to take a whole step, and they would have had
      // to fit into it, within the few microseconds since they came.)
      running_ = false;
      UnqueueFront(played_before);
      mixed_ = unqueued_frames_;
    }
  }
  if (!running_) {
    alSourcePlay(source_);
    running_ = true;
    double now = clock_();
    if (resting_) {
      // The source plays from the device's first step. A device playing in
      // real time on a timer of its own takes that step a whole step after
      // the resume; one that feeds a sound card takes it at once, which the
      // positions follow at the next Observe.
      alcDeviceResumeSOFT(device_);
      resting_ = false;
      last_mix_time_ = now;
    }
    // The mixer takes the first frames at its next step, and the device
    // plays them once it has played what it holds.
    double next_mix = std::max(0.0, last_mix_time_ + double(update_frames_) / kOutputRate - now);
    if (!has_device_clock_) next_mix = 0.5 * update_frames_ / kOutputRate;
    anchor_frames_ = static_cast<double>(mixed_ + update_frames_ - latency_frames_) -
                     next_mix * kOutputRate;
    anchor_time_ = now;
  }
  return !pending_.empty();
}

bool OpenAlStream::Rest() {
  {
    std::lock_guard lock(mutex_);
    if (resting_) return true;
    if (!can_rest_) return false;
    Observe();
    if (running_ || !pending_.empty() || HeardFrames() < written_frames_) return false;
  }
  // Outside the lock: the pause waits for the mixer to end its step, and a
  // sound may be queued meanwhile (the next Pump, on this thread, resumes
  // the device for it).
  alcGetError(device_);
  alcDevicePauseSOFT(device_);
  const bool paused = alcGetError(device_) == ALC_NO_ERROR;
  std::lock_guard lock(mutex_);
  resting_ = paused;
  can_rest_ = paused;
  return paused;
}

bool OpenAlStream::Resting() {
  std::lock_guard lock(mutex_);
  return resting_;
}

bool OpenAlStream::CanRest() {
  std::lock_guard lock(mutex_);
  return can_rest_;
}

int64_t OpenAlStream::HeardFrames() const {
  double heard = anchor_frames_ + (clock_() - anchor_time_) * kOutputRate;
  return std::min(mixed_, static_cast<int64_t>(heard));
}

double OpenAlStream::QueuedSeconds() {
  std::lock_guard lock(mutex_);
  Observe();
  int64_t heard = HeardFrames();
  int64_t ahead = written_frames_ - heard;
  // A sound that waits for a stopped source is heard once the device has
  // played what it holds.
  if (pending_frames_ > 0 && !running_) ahead = std::max(ahead, latency_frames_);
  return static_cast<double>(std::max<int64_t>(ahead, 0) + pending_frames_) / kOutputRate;
}

double OpenAlStream::FadeOut() {
  std::lock_guard lock(mutex_);
  Observe();
  if (!running_) return 0;
  // A change of gain is ramped over the mixer's next step.
  alSourcef(source_, AL_GAIN, 0);
  return double(2 * update_frames_ + latency_frames_) / kOutputRate;
}

int64_t OpenAlStream::NextSoundFrame() {
  std::lock_guard lock(mutex_);
  return written_frames_ + pending_frames_;
}

int64_t OpenAlStream::MixedFrames() {
  std::lock_guard lock(mutex_);
  Observe();
  return mixed_;
}

}  // namespace screen
