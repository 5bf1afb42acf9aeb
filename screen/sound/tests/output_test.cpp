// The sound output as programs get it: opened on the default device, in real
// time on the null backend, captured by the wave-writing backend, and the
// exit code of a program that finds no device.
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include "screen/core/music.h"
#include "screen/sound/openal_device.h"
#include "screen/sound/openal_output.h"
#include "screen/sound/sound_renderer.h"
#include "sound_test_support.h"

namespace screen {
namespace {

using namespace testing_support;

std::map<std::string, double> Timings(const std::string& text) {
  std::map<std::string, double> timings;
  std::istringstream lines(text);
  std::string name;
  double seconds;
  while (lines >> name >> seconds) timings[name] = seconds;
  return timings;
}

TEST(SoundOutput, PlaysInRealTimeAndClosesOnce) {
  UseExactNullOutput();
  SoundOpenResult opened = OpenSoundOutput();
  ASSERT_NE(opened.output, nullptr) << opened.message;
  EXPECT_EQ(opened.exit_code, 0);
  SoundOutput& output = *opened.output;
  EXPECT_EQ(output.QueuedSeconds(), 0);

  MusicState state;
  Sound song = *ParseMusic("l24o3efg", state);  // a quarter second
  auto start = std::chrono::steady_clock::now();
  output.Play(song);
  output.Play(song);
  // Both songs count at once, the device's own buffer on top.
  double queued = output.QueuedSeconds();
  EXPECT_GE(queued, 0.5);
  EXPECT_LT(queued, 0.6);
  while (output.QueuedSeconds() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // It plays out in real time: no sooner than its length, and not lost.
  EXPECT_GE(elapsed, 0.5);
  EXPECT_LT(elapsed, 1.0);
  output.Close();
  output.Close();
}

// Polls `condition` until it holds; false after `limit` (a bound for a
// machine under any load, not a measure of speed).
template <typename Condition>
bool Eventually(Condition condition, std::chrono::seconds limit = std::chrono::seconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

double DeviceSeconds(ALCdevice* device) {
  ALCint64SOFT nanoseconds = 0;
  alcGetInteger64vSOFT(device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
  return nanoseconds * 1e-9;
}

// A program waiting in silence leaves the device resting, its mixer
// stopped; the next sound wakes it, counts in full while it waits, plays
// through in real time, and the device rests again after it.
TEST(SoundOutput, RestsTheDeviceInASilenceAndWakesItForTheNextSound) {
  UseExactNullOutput();
  SoundOpenResult opened = OpenSoundOutput();
  ASSERT_NE(opened.output, nullptr) << opened.message;
  auto& output = static_cast<OpenAlOutput&>(*opened.output);
  ASSERT_TRUE(Eventually([&] { return output.Resting(); }));
  // At rest the device's clock stands.
  const double rested_at = DeviceSeconds(output.device());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(DeviceSeconds(output.device()), rested_at);
  EXPECT_EQ(output.QueuedSeconds(), 0);

  MusicState state;
  Sound song = *ParseMusic("l24o3efg", state);  // a quarter second
  const int64_t first_frame = output.stream().NextSoundFrame();
  auto start = std::chrono::steady_clock::now();
  output.Play(song);
  // It counts in full while the device wakes, so the program is held.
  double queued = output.QueuedSeconds();
  EXPECT_GE(queued, 0.25);
  EXPECT_LT(queued, 0.35);
  ASSERT_TRUE(Eventually([&] { return output.QueuedSeconds() == 0; }));
  double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(elapsed, 0.25);
  // The mixer read the whole song, with the device's clock running for it.
  EXPECT_GE(output.stream().MixedFrames(), first_frame + std::llround(0.25 * kOutputRate));
  EXPECT_GE(DeviceSeconds(output.device()) - rested_at, 0.25);

  ASSERT_TRUE(Eventually([&] { return output.Resting(); }));
  output.Close();
  output.Close();
}

TEST(SoundOutput, AProgramWithoutAnyDeviceEndsWithExitCode111AndOneLine) {
  // No backend at all, and ALSA without a sound card, which complains at
  // length: either way the program says one line.
  const std::vector<std::string> no_device[] = {
      {"ALSOFT_CONF=/dev/null", "ALSOFT_DRIVERS=none"},
      {"ALSOFT_CONF=/dev/null", "ALSOFT_DRIVERS=alsa", "ALSA_CONFIG_PATH=/nonexistent/alsa.conf"},
  };
  for (const std::vector<std::string>& environment : no_device) {
    ProcessResult run = RunProcess(CUE_PROBE, {}, environment);
    EXPECT_EQ(run.exit_code, 111) << environment[1];
    EXPECT_EQ(run.err, "no audio output: no sound device could be opened\n") << environment[1];
    EXPECT_EQ(run.out, "");
  }
}

// The first cue of a program, captured by the wave-writing backend and
// measured: pitch by zero crossings, sounding length, and where it starts in
// the output stream.
TEST(SoundOutput, TheFirstCueReachesTheDeviceAtItsPitchLengthAndTime) {
  std::string folder = TemporaryFolder();
  std::string wave_path = folder + "/capture.wav";
  ProcessResult run =
      RunProcess(CUE_PROBE, {"o4l12d"}, {WaveCaptureEnvironment(folder, wave_path)});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::map<std::string, double> at = Timings(run.out);

  WaveFile wave = ReadWaveFile(wave_path);
  ASSERT_TRUE(wave.read);
  EXPECT_TRUE(wave.sizes_set) << "the device was not closed properly";
  EXPECT_EQ(wave.rate, kOutputRate);
  EXPECT_EQ(wave.left, wave.right);
  std::filesystem::remove_all(folder);
  std::vector<SoundingRun> runs = SoundingRuns(wave.left);
  ASSERT_EQ(runs.size(), 1u);

  const double hertz = 1174.659, seconds = 7.0 / 8 / 6;
  double pitch_error = runs[0].frequency - hertz;
  double length_error = runs[0].Seconds() - seconds;
  std::printf("first cue: %.3f Hz (error %+.3f Hz), sounds %.5f s (error %+.5f s)\n",
              runs[0].frequency, pitch_error, runs[0].Seconds(), length_error);
  EXPECT_NEAR(runs[0].frequency, hertz, hertz * 0.001);
  EXPECT_NEAR(runs[0].Seconds(), seconds, 0.001);
  // It starts with the mixer's next step after the call (or the one after,
  // when a step ends while the feeder starts the source), behind no
  // silence. How long a step takes in real time is measured by
  // screen_sound_bench.
  int64_t mixed_at_play = std::llround(at["mixed_at_play"] * kOutputRate);
  EXPECT_GE(runs[0].begin, mixed_at_play);
  EXPECT_LE(runs[0].begin, mixed_at_play + 1024);
  // A cue shorter than the hold does not hold the program.
  EXPECT_LT(at["released"], 0.05);
}

// Two cues with a silence between them longer than the output waits before
// it rests. OpenAL Soft's file writer loses the file's start when its device
// is paused and resumed, so the output keeps it awake: both cues reach the
// file whole, the second where the device's clock stood when it was played.
TEST(SoundOutput, TwoCuesASilenceApartBothReachTheFileWriterWhole) {
  std::string folder = TemporaryFolder();
  std::string wave_path = folder + "/capture.wav";
  ProcessResult run =
      RunProcess(CUE_PROBE, {"o4l12d", "o3l12a"}, {WaveCaptureEnvironment(folder, wave_path)});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::map<std::string, double> at = Timings(run.out);
  EXPECT_EQ(at["rested_before_second"], 0);

  WaveFile wave = ReadWaveFile(wave_path);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(wave.read);
  EXPECT_TRUE(wave.sizes_set) << "the device was not closed properly";
  EXPECT_EQ(wave.rate, kOutputRate);
  EXPECT_EQ(wave.left, wave.right);
  std::vector<SoundingRun> runs = SoundingRuns(wave.left);
  ASSERT_EQ(runs.size(), 2u);

  const double seconds = 7.0 / 8 / 6;
  const double hertz[] = {1174.659, 880.0};
  const char* mixed_at[] = {"mixed_at_play", "mixed_at_second"};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(runs[i].frequency, hertz[i], hertz[i] * 0.001);
    EXPECT_NEAR(runs[i].Seconds(), seconds, 0.001);
    int64_t mixed_at_play = std::llround(at[mixed_at[i]] * kOutputRate);
    EXPECT_GE(runs[i].begin, mixed_at_play);
    EXPECT_LE(runs[i].begin, mixed_at_play + 1024);
  }
  EXPECT_GE(runs[1].BeginSeconds() - runs[0].BeginSeconds(), 1.5);
}

}  // namespace
}  // namespace screen
