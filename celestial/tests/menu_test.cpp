// The menu page, its blinking key prompt, the tilt prompt and the quit
// confirmation.
#include <gtest/gtest.h>

#include <string>

#include "celestial/tests/harness.h"

namespace celestial::testing {
namespace {

// No keys are given, so the run ends waiting at the menu. Rows and columns count from 1: the title
// follows 24 blanks, so its first letter is checked at column 25.
TEST(SkyMenuPageTest, ShowsTheThreeViewsAndTheTiltWithTheirLetters) {
  const screen::HeadlessResult r = RunOsrinda("");
  EXPECT_EQ(r.OutcomeLine(), "waiting");
  EXPECT_EQ(r.TextRow(1), PaddedRow("                        Aarde - Hemel - Zon"));
  EXPECT_EQ(r.CellColour(1, 25), 11);
  EXPECT_EQ(r.TextRow(5),
            PaddedRow("   T > = Breedtegraden. Dit programma toont een doorsnede van de"));
  EXPECT_EQ(r.TextRow(8),
            PaddedRow("                        oriëntaties van het hemelgewelf voor een "));
  EXPECT_EQ(r.TextRow(11), PaddedRow("   C > = Hemelgewelf en horizon. Een 3D-beeld van het"));
  EXPECT_EQ(r.TextRow(17),
            PaddedRow("   S > = Dagbanen zon, en hun seizoenevolutie. Een doorsnede van"));
  EXPECT_EQ(r.TextRow(22), PaddedRow("   A > = Andere hellingshoek evenaar-ecliptica."));
  EXPECT_EQ(r.TextRow(24),
            PaddedRow("                        seizoenen) en 90 (equiv. Uranus=82)"));
  EXPECT_EQ(r.TextRow(10), PaddedRow(""));
  EXPECT_EQ(r.TextRow(28), PaddedRow("Kies >  (SPATIE = END)"));
  // the paragraphs in white, the prompt's letters in its first colour
  EXPECT_EQ(r.CellColour(5, 10), 15);
  // These two cells hold the T of the first choice and the K of "Kies". Both blink together, and
  // 11 is the colour they start in.
  EXPECT_EQ(r.CellColour(5, 4), 11);
  EXPECT_EQ(r.CellColour(28, 1), 11);
  // The tune sounds once for each full drawing of the menu, so the tests below count it to tell a
  // redrawn menu from one left alone.
  EXPECT_EQ(TimesPlayed(r, kMenuTune), 1);
}

// ------------------------------------------------------------ menu keys ---

struct ChoiceCase {
  const char* name;
  const char* key;
  // For the quit question this is row 28, column 1, where the menu's own prompt also begins.
  int row;            // where the chosen screen shows
  int column;
  const char* text;
};

class SkyMenuChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SkyMenuChoiceTest, LetterInEitherCaseOpensItsScreen) {
  const ChoiceCase& c = GetParam();
  const screen::HeadlessResult r = RunOsrinda(c.key);
  // TextAt reads as many cells as the expected text is long, so whatever follows on the row is not
  // compared.
  EXPECT_EQ(TextAt(r, c.row, c.column, c.text), c.text);
  EXPECT_FALSE(MenuShown(r));
}

// Only "t" reaches a finished picture at once; the other letters stop at the first question of
// their screen, and that question is what identifies them.
INSTANTIATE_TEST_SUITE_P(
    Letters, SkyMenuChoiceTest,
    ::testing::Values(
        ChoiceCase{"LatitudeLower", "t", 4, 3, "Noordpool"},
        ChoiceCase{"LatitudeUpper", "T", 4, 3, "Noordpool"},
        ChoiceCase{"SphereLower", "c", 28, 1, "     ->   Geef breedtegraad alfa op (-90 -> 90) :"},
        ChoiceCase{"SphereUpper", "C", 28, 1, "     ->   Geef breedtegraad alfa op (-90 -> 90) :"},
        ChoiceCase{"SunPathsLower", "s", 25, 41, "  ->   Nieuwe waarde  ? "},
        ChoiceCase{"SunPathsUpper", "S", 25, 41, "  ->   Nieuwe waarde  ? "},
        ChoiceCase{"TiltLower", "a", 10, 10, "-> Hellingshoek evenaar-ecliptica (0-90)? "},
        ChoiceCase{"TiltUpper", "A", 10, 10, "-> Hellingshoek evenaar-ecliptica (0-90)? "},
        ChoiceCase{"QuitSpace", "Space", 28, 1, "     -> Zeker? (SPATIE=END)         "}),
    CaseName());

struct UnknownKeyCase {
  const char* name;
  // May hold several keys separated by blanks, as the flood case does.
  const char* key;
};

class SkyMenuUnknownKeyTest : public ::testing::TestWithParam<UnknownKeyCase> {};

// A key that chooses nothing changes nothing: no new page, no tune, and the
// next letter still works.
TEST_P(SkyMenuUnknownKeyTest, ChangesNothing) {
  const UnknownKeyCase& c = GetParam();
  const screen::HeadlessResult untouched = RunOsrinda("");
  const screen::HeadlessResult r = RunOsrinda(std::string(c.key));
  // Text is compared without colours, so the blinking prompt cannot make the two runs differ.
  EXPECT_EQ(r.Text(), untouched.Text());
  EXPECT_EQ(TimesPlayed(r, kMenuTune), 1);
  // Counting every sound also rules out a beep or another tune for the refused key.
  EXPECT_EQ(r.sounds.size(), 1u);

  const screen::HeadlessResult then_letter = RunOsrinda(std::string(c.key) + " t");
  EXPECT_EQ(TextAt(then_letter, 4, 3, "Noordpool"), "Noordpool");
}

// The flood is 20 keys long and must leave out t, c, s, a and Space: one of those would open a
// screen and the page would rightly change.
INSTANTIATE_TEST_SUITE_P(
    Keys, SkyMenuUnknownKeyTest,
    ::testing::Values(UnknownKeyCase{"Letter", "x"}, UnknownKeyCase{"Digit", "1"},
                      UnknownKeyCase{"Enter", "Enter"}, UnknownKeyCase{"Escape", "Esc"},
                      UnknownKeyCase{"CursorUp", "Up"}, UnknownKeyCase{"FunctionKey", "F1"},
                      UnknownKeyCase{"KeyFlood", "x y z q w e r u i o p x y z q w e r u i"}),
    CaseName());

// Whenever the unknown key arrives, the prompt shows again in its first
// colour at once: a prompt that blinked on would show the other colour half
// of the time.
TEST(SkyMenuPromptTest, UnknownKeyRestartsTheBlinkingInTheFirstColour) {
  // The keys arrive half a second apart across two seconds, so a prompt that ignored them would be
  // caught in its second colour at some of these moments.
  for (const char* at : {"@2", "@2.5", "@3", "@3.5", "@4"}) {
    SCOPED_TRACE(at);
    const screen::HeadlessResult r = RunOsrinda(std::string(at) + " x");
    EXPECT_EQ(r.CellColour(5, 4), 11);
    EXPECT_EQ(r.CellColour(28, 1), 11);
  }
  // while no key comes the two colours take turns
  const screen::HeadlessResult blinking = RunOsrinda("@30 x", 1.2);
  // The run is cut off at 1.2 seconds, long before the key due at 30, which leaves the prompt in
  // its second colour, 5.
  EXPECT_EQ(blinking.CellColour(5, 4), 5);
}

// ---------------------------------------------------------- tilt prompt ---

struct TiltCase {
  const char* name;
  const char* typed;
  bool accepted;
};

class SkyTiltPromptTest : public ::testing::TestWithParam<TiltCase> {};

TEST_P(SkyTiltPromptTest, AcceptsZeroToNinetyAndAsksAgainOtherwise) {
  const TiltCase& c = GetParam();
  // An empty entry adds no keys, so Enter alone answers the prompt.
  const screen::HeadlessResult r = RunOsrinda("a " + Typed(c.typed) + "Enter");
  if (c.accepted) {
    EXPECT_TRUE(MenuShown(r));
    // Once at the start and once on the return from the prompt.
    EXPECT_EQ(TimesPlayed(r, kMenuTune), 2);
    // The prompt plays this tune each time it asks: once for an accepted entry, twice after a
    // refusal.
    EXPECT_EQ(TimesPlayed(r, "o4l12d"), 1);
  } else {
    // asked again from a cleared screen, with its tune
    EXPECT_EQ(r.TextRow(10), PaddedRow("         -> Hellingshoek evenaar-ecliptica (0-90)? "));
    EXPECT_EQ(r.CellColour(10, 10), 11);
    // A blank row below also shows that nothing of a long entry has spilled over.
    EXPECT_EQ(r.TextRow(11), PaddedRow(""));
    EXPECT_EQ(TimesPlayed(r, "o4l12d"), 2);
    EXPECT_EQ(TimesPlayed(r, kMenuTune), 1);
  }
}

// Both bounds are included: 0 and 90 pass, -0.5 and 90.5 do not. Refused letters leave the entry
// empty, which counts as 0 and is accepted. The 40 digits start at column 52 and cannot fit on an
// 80 column row, but the part that is kept is still far above 90.
INSTANTIATE_TEST_SUITE_P(
    Entries, SkyTiltPromptTest,
    ::testing::Values(TiltCase{"Zero", "0", true}, TiltCase{"Earth", "23.5", true},
                      TiltCase{"Ninety", "90", true}, TiltCase{"EnterAloneIsZero", "", true},
                      TiltCase{"LettersRefusedAsTyped", "abc", true},
                      TiltCase{"JustBelowZero", "-0.5", false},
                      TiltCase{"JustAboveNinety", "90.5", false},
                      TiltCase{"Huge", "1E30", false}, TiltCase{"HugeNegative", "-9E37", false},
                      TiltCase{"LongEntryCutAtTheRowEnd", "9999999999999999999999999999999999999999", false}),
    CaseName());

// ---------------------------------------------------- quit confirmation ---

TEST(SkyQuitConfirmTest, SecondSpaceEndsTheProgram) {
  const screen::HeadlessResult asked = RunOsrinda("Space");
  EXPECT_EQ(asked.TextRow(28), PaddedRow("     -> Zeker? (SPATIE=END)"));
  // Five blanks, the arrow and one more blank put the first letter of the question at column 9.
  EXPECT_EQ(asked.CellColour(28, 9), 11);
  EXPECT_EQ(TimesPlayed(asked, kEndCue), 1);

  // The x is left over on purpose: the program must end on the second Space without waiting for
  // another key.
  const screen::HeadlessResult ended = RunOsrinda("Space Space x");
  EXPECT_TRUE(ProgramEnded(ended));
  EXPECT_EQ(ended.exit_code, 0);
}

struct ResumeCase {
  const char* name;
  const char* key;
};

class SkyQuitResumeTest : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(SkyQuitResumeTest, AnyOtherKeyBringsBackTheWholeMenu) {
  const screen::HeadlessResult r = RunOsrinda(std::string("Space ") + GetParam().key);
  EXPECT_TRUE(MenuShown(r));
  // Unlike an unknown key at the menu, which leaves the count at 1, the answer here draws the page
  // again with its tune.
  EXPECT_EQ(TimesPlayed(r, kMenuTune), 2);
}

// None of these is a menu letter, so a key that slipped through to the menu could not open a view
// and hide the result.
INSTANTIATE_TEST_SUITE_P(
    Keys, SkyQuitResumeTest,
    ::testing::Values(ResumeCase{"Enter", "Enter"}, ResumeCase{"Escape", "Esc"},
                      ResumeCase{"Letter", "n"}, ResumeCase{"CursorKey", "Down"}),
    CaseName());

}  // namespace
}  // namespace celestial::testing
