// Real programs and their sound under a virtual X server: the first tune of
// a sounding program as the wave-writing backend captures it, a sounding
// program that finds no device, and a program without sound that needs none.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "screen/sound/openal_output.h"
#include "screen/sound/sound_renderer.h"
#include "sound_test_support.h"
#include "x_session.h"

namespace screen {
namespace {

using namespace std::chrono_literals;
using namespace testing_support;

constexpr const char* kNoDevice = "ALSOFT_DRIVERS=no-such-driver";

// The program's window, once it shows.
std::optional<Window> AwaitWindow(window_test::XClient& x) {
  std::optional<Window> window;
  window_test::WaitUntil([&] { return (window = x.FindWindow("Untitled")).has_value(); });
  return window;
}

TEST(ProgramSound, TheFirstTuneOfASoundingProgramReachesTheDeviceAsWritten) {
  std::string folder = TemporaryFolder();
  std::string wave_path = folder + "/kelvaro.wav";
  window_test::XClient x;
  // The two-worm simulation plays the intro tune as its help page opens.
  window_test::ChildProcess program(KELVARO, {WaveCaptureEnvironment(folder, wave_path)});
  std::optional<Window> window = AwaitWindow(x);
  ASSERT_TRUE(window) << program.ErrorOutput();
  // The file grows as the device plays; wait until the tune has ended.
  ASSERT_TRUE(window_test::WaitUntil([&] {
    WaveFile wave = ReadWaveFile(wave_path);
    std::vector<SoundingRun> runs = SoundingRuns(wave.left);
    return runs.size() >= 7 && wave.left.size() > size_t(runs[6].end + kOutputRate / 10);
  }));
  x.RequestClose(*window);
  ASSERT_EQ(program.WaitForExit(5s), 0) << program.ErrorOutput();

  WaveFile wave = ReadWaveFile(wave_path);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(wave.read);
  EXPECT_TRUE(wave.sizes_set) << "the device was not closed properly";
  EXPECT_EQ(wave.left, wave.right);
  ExpectIntroTune(SoundingRuns(wave.left), "kelvaro's intro tune through the file writer");
}

TEST(ProgramSound, ASoundingProgramWithoutADeviceEndsAtStartWith111) {
  window_test::XClient x;
  x.WatchNewWindows();
  window_test::ChildProcess program(KELVARO, {kNoDevice});
  EXPECT_EQ(program.WaitForExit(5s), kExitNoAudioOutput);
  EXPECT_EQ(program.ErrorOutput(),
            "kelvaro: no audio output: no sound device could be opened "
            "(to run without sound: ALSOFT_DRIVERS=null kelvaro)\n");
  EXPECT_FALSE(x.NewWindowSeen());
}

TEST(ProgramSound, WithNeitherDisplayNorDeviceTheDisplayIsWhatIsReported) {
  window_test::ChildProcess program(KELVARO, {kNoDevice, "DISPLAY=:4711"});
  EXPECT_EQ(program.WaitForExit(5s), 1);
  EXPECT_EQ(program.ErrorOutput(), "kelvaro: cannot open the display :4711\n");
}

TEST(ProgramSound, AProgramWithoutSoundRunsWithoutAnyDevice) {
  window_test::XClient x;
  // The measuring twin demonstration opens on its velocity prompt.
  window_test::ChildProcess program(HELTRAV, {kNoDevice});
  std::optional<Window> window = AwaitWindow(x);
  ASSERT_TRUE(window) << program.ErrorOutput();
  EXPECT_TRUE(program.Running());
  x.RequestClose(*window);
  EXPECT_EQ(program.WaitForExit(5s), 0) << program.ErrorOutput();
}

}  // namespace
}  // namespace screen

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The programs get exactly the settings each test gives them.
  unsetenv("ALSOFT_CONF");
  unsetenv("ALSOFT_DRIVERS");
  window_test::VirtualDisplay display(1024, 768);
  return RUN_ALL_TESTS();
}
