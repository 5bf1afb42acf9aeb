// InputValues: typed keys per target type, the echo and the row's end.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "runtime_test_support.h"
#include "screen/screen.h"

namespace screen {
namespace {

using test_support::RunWithKeys;

// Types the keys into an entry of type T after the prompt "? " on row 5 and
// returns the value and the echo (row 5 from column 3, trailing blanks cut).
template <class T>
std::pair<T, std::string> Enter(const std::string& keys) {
  T value{};
  HeadlessResult result = RunWithKeys(
      [&] {
        SetScreenMode(12);
        SetTextCursor(5, 1);
        PrintText("? ", End::Stay);
        InputValues(value);
      },
      keys);
  // Row text counts from 0 and screen columns from 1, so dropping the two prompt characters starts
  // the echo at column 3.
  std::string echo = result.TextRow(5).substr(2);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole string is erased
  // and the echo is empty.
  echo.erase(echo.find_last_not_of(' ') + 1);
  return {value, echo};
}

// One entry: the keys in script form, the value they should leave, and what should stand on the
// screen after Enter.
template <class T>
struct EntryCase {
  const char* keys;
  T value;
  const char* echo;
};

// Every case runs in a program of its own, so nothing typed in one carries over to the next.
// Values are compared exactly, floating-point ones too.
template <class T, std::size_t N>
void ExpectEntries(const EntryCase<T> (&cases)[N]) {
  for (const auto& c : cases) {
    const auto [value, echo] = Enter<T>(c.keys);
    EXPECT_EQ(value, c.value) << c.keys;
    EXPECT_EQ(echo, c.echo) << c.keys;
  }
}

// A key that would make the entry unreadable is dropped without an echo, and typing goes on. For 3
// 2 7 6 8 the last 8 would pass 32767, so 3276 stays; after a minus sign the same digits fit.
TEST(InputValues, WholeNumbersRefuseWhatCannotBeRead) {
  const EntryCase<int16_t> cases[] = {
      {"Enter", 0, ""},
      {"4 2 Enter", 42, "42"},
      {"7 0 0 0 0 Enter", 7000, "7000"},  // 70000 is past a 16-bit number
      {"- 3 2 7 6 8 Enter", -32768, "-32768"},
      {"3 2 7 6 8 Enter", 3276, "3276"},
      {"+ 5 Enter", 5, "+5"},
      {"- Enter", 0, "-"},
      {"- - 5 Enter", -5, "-5"},
      {"5 - Enter", 5, "5"},
      {"1 . 5 Enter", 15, "15"},
      {"a 1 x Space 2 Enter", 12, "12"},
      {"1 E 2 Enter", 12, "12"},
      {"Esc Up F1 Tab 4 Enter", 4, "4"},
      {"1 2 Backspace 3 Enter", 13, "13"},
      {"Backspace Backspace 5 Enter", 5, "5"},
  };
  ExpectEntries(cases);
  // The range is that of the target type: the 70000 cut short for 16 bits fits here, while
  // 2147483648 is one too many and loses its last digit.
  EXPECT_EQ(Enter<int32_t>("7 0 0 0 0 Enter").first, 70000);
  EXPECT_EQ(Enter<int32_t>("- 2 1 4 7 4 8 3 6 4 8 Enter").first, -2147483648);
  EXPECT_EQ(Enter<int32_t>("2 1 4 7 4 8 3 6 4 8 Enter").first, 214748364);
}

// Too large and too small differ: a digit that would overflow is refused, but one that underflows
// is kept and the value becomes 0. An unfinished exponent such as 12E is allowed and reads as 12.
TEST(InputValues, SinglesAndDoubles) {
  const EntryCase<float> singles[] = {
      {"Enter", 0, ""},
      {"3 . 5 Enter", 3.5f, "3.5"},
      {"0 . 1 Enter", 0.1f, "0.1"},  // read straight into a single
      {". Enter", 0, "."},
      {"- . 5 Enter", -0.5f, "-.5"},
      {"1 . 2 . 3 Enter", 1.23f, "1.23"},
      {"1 E 4 0 Enter", 1e4f, "1E4"},  // 1E40 is past a single
      {"1 D 3 Enter", 1000, "1D3"},
      {"1 e - 2 Enter", 0.01f, "1e-2"},
      {"1 e - 5 0 Enter", 0, "1e-50"},  // too small for a single: it reads as 0
      {"E 5 Enter", 5, "5"},  // an exponent needs a digit before it
      {"1 2 E Enter", 12, "12E"},
      {"1 E 2 . Enter", 100, "1E2"},
  };
  ExpectEntries(singles);
  EXPECT_EQ(Enter<double>("1 E 4 0 Enter").first, 1e40);
  // 1E30 is in range, so only the 9 is refused.
  EXPECT_EQ(Enter<double>("1 E 3 0 9 Enter").first, 1e30);  // 1E309 is past a double
  EXPECT_EQ(Enter<double>("3 . 1 4 1 5 9 2 6 5 3 5 8 9 7 9 Enter").first, 3.14159265358979);
}

// Text keeps its leading blank and its comma, since neither separates values here. Cursor and
// control keys leave no trace.
TEST(InputValues, TextTakesPrintableKeysAsTyped) {
  const EntryCase<TextValue> cases[] = {
      {"Enter", "", ""},
      {"Space h i , Space . Enter", " hi, .", " hi, ."},
      {"a Backspace b Enter", "b", "b"},
      {"Esc Up x Tab Del Enter", "x", "x"},
      {"- Enter", "-", "-"},
  };
  ExpectEntries(cases);
}

TEST(InputValues, EchoesAfterThePromptAndEndsTheLine) {
  int row = 0, column = 0;
  const HeadlessResult result = RunWithKeys(
      [&] {
        SetScreenMode(12);
        SetColor(14);
        SetTextCursor(24, 1);
        PrintText("-> N? ", End::Stay);
        // No starting value is needed, because the entry zeroes its target first.
        int16_t n;
        InputValues(n);
        row = CursorRow();
        column = CursorColumn();
      },
      "1 2 Enter");
  EXPECT_EQ(result.TextRow(24).substr(0, 9), "-> N? 12 ");
  // The prompt takes columns 1 to 6, so column 7 holds the first typed digit, drawn in the colour
  // set before the entry.
  EXPECT_EQ(result.CellColour(24, 7), 14);
  EXPECT_EQ(row, 25);
  EXPECT_EQ(column, 1);
}

TEST(InputValues, EntryStopsAtTheEndOfItsRow) {
  TextValue typed;
  int row = 0;
  const HeadlessResult result = RunWithKeys(
      [&] {
        SetScreenMode(12);
        PrintText("top row stays");
        // Columns 75 to 80 leave six cells, so a to f are taken and g to j are dropped.
        SetTextCursor(28, 75);
        InputValues(typed);
        row = CursorRow();
      },
      "a b c d e f g h i j Enter");
  EXPECT_EQ(typed, "abcdef");
  EXPECT_EQ(result.TextRow(28).substr(74), "abcdef");
  // A blank row 29 and an unchanged row 1 show that the entry neither wrapped nor scrolled the
  // screen.
  EXPECT_EQ(result.TextRow(29), std::string(80, ' '));
  EXPECT_EQ(result.TextRow(1).substr(0, 13), "top row stays");
  EXPECT_EQ(row, 29);
}

TEST(InputValues, AfterAPromptThatFillsItsRowTheEntryTakesTheNextRow) {
  // 77 dots and three more characters make exactly 80, leaving no cell on row 5 for the entry.
  const std::string prompt = std::string(77, '.') + "N? ";
  int16_t n = 0;
  int row = 0;
  const HeadlessResult result = RunWithKeys(
      [&] {
        SetScreenMode(12);
        SetTextCursor(5, 1);
        PrintText(prompt, End::Stay);
        InputValues(n);
        row = CursorRow();
      },
      "1 2 3 Enter");
  EXPECT_EQ(n, 123);
  EXPECT_EQ(result.TextRow(5), prompt);
  EXPECT_EQ(result.TextRow(6).substr(0, 4), "123 ");
  // The entry was on row 6, so Enter moves on to row 7.
  EXPECT_EQ(row, 7);
}

TEST(InputValues, TargetIsEmptiedBeforeTheEntry) {
  int16_t number = 99;
  TextValue text = "old";
  RunWithKeys(
      [&] {
        // This entry uses up the script's single Enter.
        InputValues(text);
        InputValues(number);  // the script runs out here
      },
      "Enter");
  EXPECT_EQ(text, "");
  // No Enter ever ended this entry, so the 0 can only come from clearing the target before the
  // first key.
  EXPECT_EQ(number, 0);
}

}  // namespace
}  // namespace screen
