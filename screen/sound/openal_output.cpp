#include "screen/sound/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>

#include "screen/runtime/runtime.h"
#include "screen/sound/openal_device.h"
#include "screen/sound/openal_stream.h"

namespace screen {
namespace {

// Short enough to refill the source well within one mixer update.
constexpr auto kFeedInterval = std::chrono::milliseconds(2);

}  // namespace

OpenAlOutput::OpenAlOutput(ALCdevice* device, ALCcontext* context,
                           std::unique_ptr<OpenAlStream> stream)
    : device_(device), context_(context), stream_(std::move(stream)) {
  feeder_ = std::thread([this] { Feed(); });
}

OpenAlOutput::~OpenAlOutput() { Close(); }

void OpenAlOutput::Play(const Sound& sound) {
  if (!stream_) return;
  stream_->Enqueue(sound);
  {
    std::lock_guard lock(mutex_);
    sound_waiting_ = true;
  }
  wake_.notify_one();
}

double OpenAlOutput::QueuedSeconds() { return stream_ ? stream_->QueuedSeconds() : 0; }

void OpenAlOutput::Close() {
  if (!stream_) return;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_one();
  feeder_.join();
  double fade_seconds = stream_->FadeOut();
  if (fade_seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(fade_seconds));
  stream_.reset();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  // Closing the device is what completes a file writer's header.
  alcCloseDevice(device_);
}

void OpenAlOutput::Feed() {
  std::unique_lock lock(mutex_);
  while (!closing_) {
    sound_waiting_ = false;
    lock.unlock();
    stream_->Pump();
    lock.lock();
    wake_.wait_for(lock, kFeedInterval, [this] { return closing_ || sound_waiting_; });
  }
}


std::vector<ALCint> OutputContextAttributes(ALCdevice* device,
                                            std::initializer_list<ALCint> extra) {
  std::vector<ALCint> attributes(extra);
  attributes.insert(attributes.end(), {ALC_FREQUENCY, kOutputRate});
  if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) {
    attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});
  }
  if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) {
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
  }
  attributes.push_back(0);
  return attributes;
}

SoundOpenResult StartSoundOutput(ALCdevice* device, const std::vector<ALCint>& attributes) {
  auto fail = [device](ALCcontext* context, const char* message) {
    if (context) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    alcCloseDevice(device);
    SoundOpenResult result;
    result.exit_code = kExitAudioSetupFailed;
    result.message = message;
    return result;
  };
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context) return fail(nullptr, "no audio output: the sound device gave no playing context");
  if (!alcMakeContextCurrent(context)) {
    return fail(context, "no audio output: the sound device's context could not be made current");
  }
  std::unique_ptr<OpenAlStream> stream = OpenAlStream::Create(device, SteadySeconds);
  if (!stream) return fail(context, "no audio output: the sound device gave no streaming source");
  SoundOpenResult result;
  result.output = std::make_unique<OpenAlOutput>(device, context, std::move(stream));
  return result;
}

SoundOpenResult OpenSoundOutput() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    SoundOpenResult result;
    result.exit_code = kExitNoAudioOutput;
    result.message = "no audio output: no sound device could be opened";
    return result;
  }
  return StartSoundOutput(device, OutputContextAttributes(device));
}

}  // namespace screen
