// Tunes and tones in the foreground: the hold on the virtual clock and the
// sound log.
#include <gtest/gtest.h>

#include "runtime_test_support.h"
#include "screen/screen.h"

namespace screen {
namespace {

using test_support::Elapsed;

constexpr double kSlack = 1e-4;

TEST(SoundHold, ALongTuneHoldsUntilAQuarterSecondIsLeft) {
  struct Case {
    const char* music;
    double held;  // seconds the program is held
  };
  // (Sounds too short to hold: headless_sound_test.cpp.)
  const Case cases[] = {
      {"l21o4c+<b-a>ga-cd", 2.0 / 3 - 0.25},  // seven notes of 2/21 s
      {"p8o3l24cp24c", 0.25},                 // rests count: 0.5 s in all
  };
  for (const Case& c : cases) {
    double held = -1;
    const HeadlessResult result = RunHeadless(
        [&] {
          const double before = Elapsed();
          PlayMusic(c.music);
          held = Elapsed() - before;
        },
        {});
    EXPECT_NEAR(held, c.held, kSlack) << c.music;
    ASSERT_EQ(result.sounds.size(), 1u) << c.music;
    EXPECT_EQ(result.sounds[0], std::string("0.000 music \"") + c.music + "\"");
  }
}

TEST(SoundHold, SoundsQueueBehindOneAnother) {
  double after_tone = 0, after_alert = 0;
  const HeadlessResult result = RunHeadless(
      [&] {
        PlayMusic("l21o4c+<b-a>ga-cd");  // 0.667 s, held to 0.417
        PlayTone(440, 18.2);             // one second from 0.667, held to 1.417
        after_tone = Elapsed();
        AlertTone();  // sounds from 1.667 and holds until it has sounded
        after_alert = Elapsed();
      },
      {});
  EXPECT_NEAR(after_tone, 2.0 / 3 + 1 - 0.25, kSlack);
  EXPECT_NEAR(after_alert, 2.0 / 3 + 1 + 0.25, kSlack);
  EXPECT_EQ(result.sounds, (std::vector<std::string>{"0.000 music \"l21o4c+<b-a>ga-cd\"",
                                                     "0.667 tone 440 18.2", "1.667 alert"}));
}

}  // namespace
}  // namespace screen
