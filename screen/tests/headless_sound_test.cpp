// How tunes, tones and the alert tone hold a program, on the headless host's
// virtual clock: a sound holds the program until at most a quarter second of
// queued sound remains, and sounds queue behind one another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "screen/headless/headless.h"
#include "screen/screen.h"

namespace screen {
namespace {

// Virtual seconds the statements themselves take are far below this.
constexpr double kClose = 0.002;

HeadlessResult RunSounding(const std::function<void()>& main) {
  HeadlessOptions options;
  options.continue_on_error = true;
  return RunHeadless(main, options, /*plays_sound=*/true);
}

// The start times of the logged sounds.
std::vector<double> StartTimes(const HeadlessResult& result) {
  std::vector<double> times;
  for (const std::string& line : result.sounds) times.push_back(std::strtod(line.c_str(), nullptr));
  return times;
}

TEST(SoundHold, AMatingExchangeIsPacedByItsQuarterSecondSongs) {
  // The contact tune (five notes of length 24), then one song of three notes
  // of length 24 per exchange step: each step goes on when the sound before
  // its song has ended, so the steps come a quarter second apart.
  struct {
    int steps;
    double released;
  } cases[] = {{0, 5 / 12.0 - 0.25}, {1, 5 / 12.0}, {2, 5 / 12.0 + 0.25}, {9, 5 / 12.0 + 2}};
  for (const auto& c : cases) {
    HeadlessResult result = RunSounding([&] {
      PlayMusic("l24o3cdefg");
      for (int step = 0; step < c.steps; ++step) PlayMusic("l24o3efg");
    });
    EXPECT_NEAR(result.seconds, c.released, kClose) << c.steps << " steps";
    ASSERT_EQ(result.sounds.size(), size_t(c.steps + 1));
    // The songs follow one another without a gap.
    std::vector<double> starts = StartTimes(result);
    for (int step = 0; step < c.steps; ++step) {
      EXPECT_NEAR(starts[step + 1], 5 / 12.0 + 0.25 * step, kClose);
    }
  }
}

TEST(SoundHold, SoundsShorterThanAQuarterSecondDoNotHold) {
  HeadlessResult cue = RunSounding([] { PlayMusic("o4l24d"); });  // 0.083 s
  EXPECT_LT(cue.seconds, kClose);
  EXPECT_EQ(cue.sounds, std::vector<std::string>{"0.000 music \"o4l24d\""});

  HeadlessResult tone = RunSounding([] { PlayTone(640, 1); });
  EXPECT_LT(tone.seconds, kClose);
  EXPECT_EQ(tone.sounds, std::vector<std::string>{"0.000 tone 640 1"});

  // A song of exactly a quarter second does not hold either.
  HeadlessResult song = RunSounding([] { PlayMusic("l24o3efg"); });
  EXPECT_LT(song.seconds, kClose);
}

TEST(SoundHold, ManyShortCuesInARowArePacedByTheirOwnLength) {
  // Cues of 1/12 s: the first three fill the quarter second, and from then
  // on each waits until the one three places before it has ended.
  for (int cues : {3, 4, 12}) {
    HeadlessResult result = RunSounding([&] {
      for (int i = 0; i < cues; ++i) PlayMusic("o4l24d");
    });
    EXPECT_NEAR(result.seconds, std::max(0, cues - 3) / 12.0, kClose) << cues << " cues";
    std::vector<double> starts = StartTimes(result);
    ASSERT_EQ(starts.size(), size_t(cues));
    for (int i = 0; i < cues; ++i) EXPECT_NEAR(starts[i], i / 12.0, kClose);
  }
}

TEST(SoundHold, TheAlertToneHoldsAQuarterSecondAfterItStarts) {
  HeadlessResult alone = RunSounding([] { AlertTone(); });
  EXPECT_NEAR(alone.seconds, 0.25, kClose);
  EXPECT_EQ(alone.sounds, std::vector<std::string>{"0.000 alert"});

  // Behind a tune it waits its turn, then holds its quarter second.
  HeadlessResult after_tune = RunSounding([] {
    PlayMusic("l21o4c+<b-a>ga-cd");  // 2/3 s
    AlertTone();
  });
  EXPECT_NEAR(after_tune.seconds, 2 / 3.0 + 0.25, kClose);
  EXPECT_NEAR(StartTimes(after_tune).back(), 2 / 3.0, kClose);
}

TEST(SoundHold, ABadStringIsError5AndSoundsNothing) {
  HeadlessResult result = RunSounding([] {
    AtLine(120);
    PlayMusic("l21x");
    PlayTone(10, 1);
    PlayMusic("o4l24d");
  });
  EXPECT_EQ(result.errors, (std::vector<std::string>{"error 5 line 120", "error 5 line 120"}));
  EXPECT_EQ(result.sounds, std::vector<std::string>{"0.000 music \"o4l24d\""});
}

TEST(SoundHold, AProgramWithoutSoundIsNeverHeld) {
  HeadlessOptions options;
  HeadlessResult result = RunHeadless([] { PlayMusic("l21o3cdefgfedc<bagfgab>c"); }, options,
                                      /*plays_sound=*/false);
  EXPECT_LT(result.seconds, kClose);
  EXPECT_TRUE(result.sounds.empty());
}

}  // namespace
}  // namespace screen
