#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screen/core/music.h"

namespace screen {
namespace {

// Reads a Sound back as note names and lengths: "C5/21" is a C of scientific
// octave 5 (the player's octave 3) of length 21, sounding 7/8 of its time;
// "r/8" is a rest of length 8. A segment that fits neither form shows as
// "?", so a wrong pitch, length or sounding share fails the comparison.
std::string Notes(const Sound& sound) {
  static const char* const kNames[] = {"C", "C#", "D", "D#", "E", "F",
                                       "F#", "G", "G#", "A", "A#", "B"};
  auto length_of = [](double seconds) {
    double n = 2.0 / seconds;
    return std::abs(n - std::round(n)) < 1e-9 ? std::to_string(std::lround(n)) : "?";
  };
  std::string text;
  const auto& s = sound.segments;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!text.empty()) text += ' ';
    if (s[i].frequency == 0) {
      text += "r/" + length_of(s[i].seconds);
      continue;
    }
    double midi = 69 + 12 * std::log2(s[i].frequency / 440);
    long key = std::lround(midi);
    bool silent_eighth_follows = i + 1 < s.size() && s[i + 1].frequency == 0 &&
                                 std::abs(s[i].seconds - 7 * s[i + 1].seconds) < 1e-12;
    if (std::abs(midi - key) > 1e-9 || !silent_eighth_follows) {
      text += "?";
      continue;
    }
    text += kNames[key % 12] + std::to_string(key / 12 - 1) + "/" +
            length_of(s[i].seconds + s[i + 1].seconds);
    ++i;
  }
  return text;
}

struct TuneCase {
  const char* music;
  MusicState before;
  const char* notes;
  MusicState after;
};

void PrintTo(const TuneCase& c, std::ostream* os) { *os << '"' << c.music << '"'; }

class EveryProgramTune : public testing::TestWithParam<TuneCase> {};

TEST_P(EveryProgramTune, PlaysItsNotesAndLeavesTheState) {
  const TuneCase& c = GetParam();
  MusicState state = c.before;
  std::optional<Sound> sound = ParseMusic(c.music, state);
  ASSERT_TRUE(sound) << c.music;
  EXPECT_EQ(Notes(*sound), c.notes) << c.music;
  EXPECT_EQ(state.octave, c.after.octave) << c.music;
  EXPECT_EQ(state.length, c.after.length) << c.music;
  EXPECT_EQ(sound->description, "music \"" + std::string(c.music) + "\"");
}

// Every tune the programs play, from the player's start state or from the
// state the program leaves before it. The player's octave n is scientific
// octave n + 2: its O2 A is the 440 Hz A4.
INSTANTIATE_TEST_SUITE_P(
    MusicString, EveryProgramTune,
    testing::Values(
        // Shared title and intro routines.
        TuneCase{"o4l24d", {4, 4}, "D6/24", {4, 24}},
        TuneCase{"l21o3cc+dd+ee-dd-c", {4, 4},
                 "C5/21 C#5/21 D5/21 D#5/21 E5/21 D#5/21 D5/21 C#5/21 C5/21", {3, 21}},
        // Prompt cues.
        TuneCase{"o4l12d", {2, 6}, "D6/12", {4, 12}},
        TuneCase{"l12o4d", {3, 21}, "D6/12", {4, 12}},
        TuneCase{"l12o4dp12d", {3, 21}, "D6/12 r/12 D6/12", {4, 12}},
        TuneCase{"o4l42a", {4, 4}, "A6/42", {4, 42}},
        TuneCase{"o4l32d", {4, 4}, "D6/32", {4, 32}},
        TuneCase{"o3l24a", {4, 4}, "A5/24", {3, 24}},
        TuneCase{"o4l24c", {4, 4}, "C6/24", {4, 24}},
        // The two worms: screams, food tunes with the eater's octave in
        // front, placement, mating and the end of the world.
        TuneCase{"l24o6c", {4, 4}, "C8/24", {6, 24}},
        TuneCase{"l24o5b-", {4, 4}, "A#7/24", {5, 24}},
        TuneCase{"o3l21fp21>c", {4, 4}, "F5/21 r/21 C6/21", {4, 21}},
        TuneCase{"o2l21fp21>c", {4, 4}, "F4/21 r/21 C5/21", {3, 21}},
        TuneCase{"o2l21fp21c", {4, 4}, "F4/21 r/21 C4/21", {2, 21}},
        TuneCase{"o3l21cp21g", {4, 4}, "C5/21 r/21 G5/21", {3, 21}},
        TuneCase{"o2l21cp21<g", {4, 4}, "C4/21 r/21 G3/21", {1, 21}},
        TuneCase{"o3l21g+p21a", {4, 4}, "G#5/21 r/21 A5/21", {3, 21}},
        TuneCase{"o2l21ep21d+", {4, 4}, "E4/21 r/21 D#4/21", {2, 21}},
        TuneCase{"l24o4a-", {3, 21}, "G#6/24", {4, 24}},
        TuneCase{"l21o4c+<b-a>ga-cd", {4, 4}, "C#6/21 A#5/21 A5/21 G6/21 G#6/21 C6/21 D6/21",
                 {4, 21}},
        TuneCase{"l24o3cdefg", {4, 4}, "C5/24 D5/24 E5/24 F5/24 G5/24", {3, 24}},
        TuneCase{"l24o3efg", {3, 24}, "E5/24 F5/24 G5/24", {3, 24}},
        // The dice board game.
        TuneCase{"p8o3l24cp24c", {4, 4}, "r/8 C5/24 r/24 C5/24", {3, 24}},
        TuneCase{"p8o2l24cp24c", {4, 4}, "r/8 C4/24 r/24 C4/24", {2, 24}},
        TuneCase{"p8o3l32c", {4, 4}, "r/8 C5/32", {3, 32}},
        TuneCase{"p8o2l32c", {4, 4}, "r/8 C4/32", {2, 32}},
        TuneCase{"o3l16co2ba", {4, 4}, "C5/16 B4/16 A4/16", {2, 16}},
        TuneCase{"o2l16co1ba", {4, 4}, "C4/16 B3/16 A3/16", {1, 16}},
        TuneCase{"o2l16cdefg", {4, 4}, "C4/16 D4/16 E4/16 F4/16 G4/16", {2, 16}},
        TuneCase{"o3l16cdefg", {4, 4}, "C5/16 D5/16 E5/16 F5/16 G5/16", {3, 16}},
        TuneCase{"o2l16fgabo3c", {4, 4}, "F4/16 G4/16 A4/16 B4/16 C5/16", {3, 16}},
        TuneCase{"l21o3cdefgfedc<bagfgab>c", {4, 4},
                 "C5/21 D5/21 E5/21 F5/21 G5/21 F5/21 E5/21 D5/21 C5/21 "
                 "B4/21 A4/21 G4/21 F4/21 G4/21 A4/21 B4/21 C5/21",
                 {3, 21}},
        // Celestial geometry and the angle stepping.
        TuneCase{"l21o3c<b>cdl12c", {4, 4}, "C5/21 B4/21 C5/21 D5/21 C5/12", {3, 12}},
        TuneCase{"l21o3c+ef+g+>c<g+f+e-c", {4, 4},
                 "C#5/21 E5/21 F#5/21 G#5/21 C6/21 G#5/21 F#5/21 D#5/21 C5/21", {3, 21}},
        // The random fill relies on the carried octave: these are the
        // states its pages and menu leave for one another.
        TuneCase{"o2l6a>l12fedc+", {4, 4}, "A4/6 F5/12 E5/12 D5/12 C#5/12", {3, 12}},
        TuneCase{"l6d", {3, 12}, "D5/6", {3, 6}},
        TuneCase{"<l6a", {3, 6}, "A4/6", {2, 6}},
        TuneCase{"l6b-", {2, 6}, "A#4/6", {2, 6}},
        TuneCase{"l6d<a", {3, 12}, "D5/6 A4/6", {2, 6}},
        TuneCase{"l12c+egb->d", {2, 6}, "C#4/12 E4/12 G4/12 A#4/12 D5/12", {3, 12}},
        // Octave prefixes alone change the state and sound nothing.
        TuneCase{"o3", {4, 21}, "", {3, 21}},
        TuneCase{"o2", {4, 21}, "", {2, 21}},
        // Either case, blanks anywhere between the parts of a command, a
        // note's own length, sharps and flats across the octave's ends, and
        // "<" and ">" holding at the lowest and highest octave.
        TuneCase{" L 21 O3 C + D- 8 e", {4, 4}, "C#5/21 C#5/8 E5/21", {3, 21}},
        TuneCase{"o4c-b+", {4, 4}, "B5/4 C7/4", {4, 4}},
        TuneCase{"o0<c o6>>c", {4, 4}, "C2/4 C8/4", {6, 4}},
        TuneCase{"l1c l64c p1 p64 c64", {4, 4}, "C6/1 C6/64 r/1 r/64 C6/64", {4, 64}},
        TuneCase{"", {5, 7}, "", {5, 7}}),
    [](const testing::TestParamInfo<TuneCase>& info) {
      // "3_l21o4cSharp_dn_bFlat": the index keeps names apart.
      std::string name = std::to_string(info.index) + "_";
      for (const char* c = info.param.music; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        if (*c == '+') name += "Sharp";
        if (*c == '-') name += "Flat";
        if (*c == '<') name += "_dn_";
        if (*c == '>') name += "_up_";
      }
      return name;
    });

TEST(MusicString, PitchesAndLengthsInHertzAndSeconds) {
  struct {
    const char* music;
    double hertz;
    double sounding_seconds;
  } cases[] = {
      {"o2l4a", 440.0, 0.4375},         {"o4l12d", 1174.659, 0.1458333},
      {"o3l21c", 523.2511, 0.0833333},  {"o6l24c", 4186.009, 0.0729167},
      {"o0l32c", 65.40639, 0.0546875},  {"o4l42a-", 1661.219, 0.0416667},
  };
  for (const auto& c : cases) {
    MusicState state;
    std::optional<Sound> sound = ParseMusic(c.music, state);
    ASSERT_TRUE(sound && sound->segments.size() == 2) << c.music;
    EXPECT_NEAR(sound->segments[0].frequency, c.hertz, 0.001) << c.music;
    EXPECT_NEAR(sound->segments[0].seconds, c.sounding_seconds, 1e-7) << c.music;
  }
}

TEST(MusicString, WholeTuneLengthsSetTheHold) {
  struct {
    const char* music;
    double seconds;
  } cases[] = {
      {"o4l12d", 1.0 / 6},
      {"l24o3efg", 0.25},  // a two-worm mating step: exactly a quarter second
      {"l21o4c+<b-a>ga-cd", 2.0 / 3},
      {"l21o3cdefgfedc<bagfgab>c", 34.0 / 21},
      {"l21o3cc+dd+ee-dd-c", 6.0 / 7},
      {"p8o3l24cp24c", 0.5},
  };
  for (const auto& c : cases) {
    MusicState state;
    std::optional<Sound> sound = ParseMusic(c.music, state);
    ASSERT_TRUE(sound) << c.music;
    EXPECT_NEAR(sound->Seconds(), c.seconds, 1e-12) << c.music;
    EXPECT_EQ(sound->hold_remaining, kHoldRemainingSeconds);
  }
}

TEST(MusicString, RefusesWhatTheNotationDoesNotHoldAndKeepsTheState) {
  const char* const refused[] = {
      "l21x",   "o7c",   "o",     "o-1",   "l",     "l0",   "l65",       "p",
      "p0",     "p65",   "c0",    "c65",   "c8.",   "c.",   "t120c",     "mbc",
      "n20",    "c#",    "c+-",   "8c",    "c,d",   "o3\tc", "l99999999999999999999c",
      "l1 2c",  "cdefx",
  };
  for (const char* music : refused) {
    MusicState state{2, 16};
    EXPECT_FALSE(ParseMusic(music, state)) << music;
    EXPECT_EQ(state.octave, 2) << music;
    EXPECT_EQ(state.length, 16) << music;
  }
}

TEST(MusicString, StateCarriesFromCallToCall) {
  // The random fill's help pages, menu, a run's statistics pages and its end.
  MusicState state;
  std::vector<std::string> heard;
  for (const char* music : {"o2l6a>l12fedc+", "l6d", "<l6a", "l6b-", "o2l6a>l12fedc+",
                            "l6d<a", "l6b-", "l12c+egb->d"}) {
    std::optional<Sound> sound = ParseMusic(music, state);
    ASSERT_TRUE(sound) << music;
    heard.push_back(Notes(*sound));
  }
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "A4/6 F5/12 E5/12 D5/12 C#5/12", "D5/6", "A4/6", "A#4/6",
                       "A4/6 F5/12 E5/12 D5/12 C#5/12", "D5/6 A4/6", "A#4/6",
                       "C#4/12 E4/12 G4/12 A#4/12 D5/12"}));
  // A worm's octave prefix played on its own, then the kind's tune.
  MusicState worm;
  ASSERT_TRUE(ParseMusic("o2", worm));
  std::optional<Sound> food = ParseMusic("l21fp21>c", worm);
  ASSERT_TRUE(food);
  EXPECT_EQ(Notes(*food), "F4/21 r/21 C5/21");
}

TEST(ToneSound, LastsItsTicksAndSoundsThroughout) {
  std::optional<Sound> tone = ToneSound(640, 1);
  ASSERT_TRUE(tone);
  ASSERT_EQ(tone->segments.size(), 1u);
  EXPECT_EQ(tone->segments[0].frequency, 640);
  EXPECT_NEAR(tone->segments[0].seconds, 0.054945, 1e-6);
  EXPECT_EQ(tone->description, "tone 640 1");
  EXPECT_EQ(tone->hold_remaining, kHoldRemainingSeconds);

  std::optional<Sound> siren = ToneSound(7312.5, 18.2);
  ASSERT_TRUE(siren);
  EXPECT_NEAR(siren->Seconds(), 1.0, 1e-12);
  EXPECT_EQ(siren->description, "tone 7312.5 18.2");

  std::optional<Sound> none = ToneSound(440, 0);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->segments.empty());
}

TEST(ToneSound, RefusesFrequenciesAndLengthsOutOfRange) {
  const double nan = std::nan("");
  const double refused[][2] = {{19.9, 1},   {20000.5, 1}, {-440, 1}, {nan, 1},
                               {440, -0.5}, {440, 65536}, {440, nan}};
  for (const auto& r : refused) {
    EXPECT_FALSE(ToneSound(r[0], r[1])) << r[0] << " Hz " << r[1] << " ticks";
  }
  EXPECT_TRUE(ToneSound(20, 65535));
  EXPECT_TRUE(ToneSound(20000, 1));
}

TEST(AlertSound, IsAQuarterSecondBeepThatHoldsToItsEnd) {
  Sound alert = AlertSound();
  EXPECT_NEAR(alert.Seconds(), 0.25, 1e-12);
  ASSERT_EQ(alert.segments.size(), 1u);
  EXPECT_GT(alert.segments[0].frequency, 0);
  EXPECT_EQ(alert.hold_remaining, 0);
  EXPECT_EQ(alert.description, "alert");
}

}  // namespace
}  // namespace screen
