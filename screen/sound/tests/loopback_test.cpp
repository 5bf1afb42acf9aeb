// The stream through OpenAL Soft's loopback device: the test renders the
// mixer's output itself, step by step, on a clock of rendered frames, and
// pumps the stream before each step as the feeder thread would.
#include <AL/al.h>
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "screen/core/music.h"
#include "screen/sound/openal_device.h"
#include "screen/sound/openal_stream.h"
#include "screen/sound/sound_renderer.h"
#include "sound_test_support.h"

namespace screen {
namespace {

using testing_support::SoundingRun;
using testing_support::SoundingRuns;

constexpr int kMixerStep = 1024;

std::vector<int16_t> Rendered(const Sound& sound) {
  SoundRenderer renderer(sound);
  std::vector<int16_t> samples(renderer.TotalFrames());
  renderer.Render(samples.data(), samples.size());
  return samples;
}

Sound Music(const char* music) {
  MusicState state;
  return *ParseMusic(music, state);
}

class LoopbackStream : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::UseExactNullOutput();
    device_ = alcLoopbackOpenDeviceSOFT(nullptr);
    ASSERT_NE(device_, nullptr);
    std::vector<ALCint> attributes = OutputContextAttributes(
        device_, {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT});
    context_ = alcCreateContext(device_, attributes.data());
    ASSERT_NE(context_, nullptr);
    alcMakeContextCurrent(context_);
    stream_ = OpenAlStream::Create(device_, [this] { return double(rendered_) / kOutputRate; });
    ASSERT_NE(stream_, nullptr);
  }

  void TearDown() override {
    stream_.reset();
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
  }

  // Pumps and renders one mixer step after another for about `seconds`.
  void Render(double seconds) {
    std::vector<int16_t> step(2 * kMixerStep);
    for (int64_t end = rendered_ + std::llround(seconds * kOutputRate); rendered_ < end;) {
      stream_->Pump();
      alcRenderSamplesSOFT(device_, step.data(), kMixerStep);
      for (int i = 0; i < kMixerStep; ++i) {
        left_.push_back(step[2 * i]);
        right_.push_back(step[2 * i + 1]);
      }
      rendered_ += kMixerStep;
    }
  }

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::unique_ptr<OpenAlStream> stream_;
  int64_t rendered_ = 0;
  std::vector<int16_t> left_, right_;
};

TEST_F(LoopbackStream, PlaysATuneSampleForSampleAtItsPitchesAndLengths) {
  Sound tune = Music("l21o4c+<b-a>ga-cd");
  stream_->Enqueue(tune);
  Render(0.8);

  // What reaches the device is the rendered square wave itself, on both
  // channels alike, from the first frame of the first step.
  std::vector<int16_t> expected = Rendered(tune);
  ASSERT_GE(left_.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), left_.begin()));
  EXPECT_EQ(left_, right_);
  EXPECT_TRUE(std::all_of(left_.begin() + expected.size(), left_.end(),
                          [](int16_t s) { return s == 0; }));

  std::vector<SoundingRun> runs = SoundingRuns(left_);
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_EQ(runs[0].begin, 0);
  testing_support::ExpectIntroTune(runs, "tune through the loopback device");
}

TEST_F(LoopbackStream, EdgesFadeInsteadOfClicking) {
  stream_->Enqueue(*ToneSound(2000, 2));
  Render(0.2);
  std::vector<SoundingRun> runs = SoundingRuns(left_);
  ASSERT_EQ(runs.size(), 1u);
  // Full level is reached only after the fade; the first and last samples
  // are a small step from silence.
  auto level = [&](int64_t from, int64_t to) {
    int peak = 0;
    for (int64_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int(left_[i])));
    return peak;
  };
  EXPECT_LT(std::abs(left_[runs[0].begin]), 200);
  EXPECT_LT(std::abs(left_[runs[0].end - 1]), 200);
  EXPECT_LT(level(runs[0].begin, runs[0].begin + 22), kSquareLevel / 2);
  EXPECT_NEAR(level(runs[0].begin + 100, runs[0].end - 100), kSquareLevel, 1);
}

TEST_F(LoopbackStream, AProgramEndingInTheMiddleOfASoundFadesItOut) {
  EXPECT_EQ(stream_->FadeOut(), 0);  // nothing plays: no wait
  stream_->Enqueue(*ToneSound(440, 18.2));
  Render(0.1);
  EXPECT_GT(stream_->FadeOut(), 0);
  int64_t fade_start = rendered_;
  Render(0.05);
  auto level = [&](int64_t from, int64_t count) {
    int peak = 0;
    for (int64_t i = from; i < from + count; ++i) peak = std::max(peak, std::abs(int(left_[i])));
    return peak;
  };
  // Full level as the fade begins, down to silence within the step.
  EXPECT_GT(level(fade_start, 64), 0.9 * kSquareLevel);
  EXPECT_LT(level(fade_start + kMixerStep - 64, 64), 0.1 * kSquareLevel);
  EXPECT_EQ(level(fade_start + kMixerStep, kMixerStep), 0);
}

TEST_F(LoopbackStream, QueuesSoundsBackToBackAndStartsIdleOnesAtTheNextStep) {
  // Silence while nothing is queued.
  Render(0.1);
  EXPECT_TRUE(std::all_of(left_.begin(), left_.end(), [](int16_t s) { return s == 0; }));

  // A second sound queued while the first plays follows it without a gap.
  Sound first = *ToneSound(440, 2), second = *ToneSound(880, 2);
  int64_t start = rendered_;
  stream_->Enqueue(first);
  Render(0.05);
  stream_->Enqueue(second);
  Render(0.4);
  std::vector<int16_t> both = Rendered(first);
  std::vector<int16_t> tail = Rendered(second);
  both.insert(both.end(), tail.begin(), tail.end());
  EXPECT_TRUE(std::equal(both.begin(), both.end(), left_.begin() + start));

  // Once the stream has gone idle, a new sound starts at the mixer's next
  // step, not behind queued silence.
  int64_t restart = rendered_;
  stream_->Enqueue(first);
  Render(0.2);
  std::vector<SoundingRun> runs = SoundingRuns(left_);
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.back().begin, restart);
}

TEST_F(LoopbackStream, QueuedSecondsFollowsWhatHasBeenPlayed) {
  Sound tone = *ToneSound(440, 9.1);  // half a second
  stream_->Enqueue(tone);
  EXPECT_NEAR(stream_->QueuedSeconds(), 0.5, 1e-4);
  while (rendered_ < kOutputRate / 2) {
    Render(0.01);
    double played = double(rendered_) / kOutputRate;
    EXPECT_NEAR(stream_->QueuedSeconds(), std::max(0.0, 0.5 - played), 0.001) << played;
  }
  // Two sounds queued at once count in full, the second behind the first.
  stream_->Enqueue(tone);
  stream_->Enqueue(tone);
  EXPECT_NEAR(stream_->QueuedSeconds(), 1.0, 1e-4);
  int64_t start = rendered_;
  Render(0.7);
  EXPECT_NEAR(stream_->QueuedSeconds(), 1.0 - double(rendered_ - start) / kOutputRate, 0.001);
  Render(0.4);
  EXPECT_EQ(stream_->QueuedSeconds(), 0);
}

TEST(SoundOutputSetUp, AContextThatCannotBeMadeEndsWithExitCode222) {
  testing_support::UseExactNullOutput();
  // A loopback device refuses a context without a sample format.
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  ASSERT_NE(device, nullptr);
  SoundOpenResult opened = StartSoundOutput(device, OutputContextAttributes(device));
  EXPECT_EQ(opened.output, nullptr);
  EXPECT_EQ(opened.exit_code, 222);
  EXPECT_EQ(opened.message.rfind("no audio output: ", 0), 0u) << opened.message;
  EXPECT_EQ(opened.message.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace screen
