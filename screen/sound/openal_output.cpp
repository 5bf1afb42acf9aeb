#include "screen/sound/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "screen/runtime/runtime.h"
#include "screen/sound/openal_device.h"
#include "screen/sound/openal_stream.h"

namespace screen {
namespace {

// Keeps the audio libraries' own complaints (ALSA writes a dozen lines when
// there is no sound card) off standard error while the device is set up, so
// that a program without audio output ends with its one clear line.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

// Short enough to refill the source well within one mixer update.
constexpr auto kFeedInterval = std::chrono::milliseconds(2);
// How long the output stays silent before its device rests: long enough
// that the cues of a program at work keep it awake.
constexpr auto kRestAfter = std::chrono::milliseconds(500);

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

bool OpenAlOutput::Resting() { return stream_ && stream_->Resting(); }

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
    const bool more = stream_->Pump();
    const bool may_rest = !more && stream_->CanRest() && !stream_->Resting();
    lock.lock();
    const auto woken = [this] { return closing_ || sound_waiting_; };
    // With nothing left to feed the feeder sleeps until a sound comes, so a
    // program that waits in silence keeps the processor idle; after a while
    // of silence the device rests too, and its mixer with it.
    if (more) {
      wake_.wait_for(lock, kFeedInterval, woken);
    } else if (may_rest) {
      if (!wake_.wait_for(lock, kRestAfter, woken)) {
        lock.unlock();
        stream_->Rest();
        lock.lock();
      }
    } else {
      wake_.wait(lock, woken);
    }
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
  ALCcontext* context = nullptr;
  std::unique_ptr<OpenAlStream> stream;
  {
    QuietStandardError quiet;
    context = alcCreateContext(device, attributes.data());
    if (!context) return fail(nullptr, "no audio output: the sound device gave no playing context");
    if (!alcMakeContextCurrent(context)) {
      return fail(context,
                  "no audio output: the sound device's context could not be made current");
    }
    stream = OpenAlStream::Create(device, SteadySeconds);
    if (!stream) return fail(context, "no audio output: the sound device gave no streaming source");
  }
  SoundOpenResult result;
  result.output = std::make_unique<OpenAlOutput>(device, context, std::move(stream));
  return result;
}

SoundOpenResult OpenSoundOutput() {
  ALCdevice* device = nullptr;
  {
    QuietStandardError quiet;
    device = alcOpenDevice(nullptr);
  }
  if (!device) {
    SoundOpenResult result;
    result.exit_code = kExitNoAudioOutput;
    result.message = "no audio output: no sound device could be opened";
    return result;
  }
  return StartSoundOutput(device, OutputContextAttributes(device));
}

}  // namespace screen
