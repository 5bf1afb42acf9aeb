// The operations of screen.h on the current runtime. Each one that the
// programs' platform offers starts with the statement boundary.
#include <cstdio>

#include "screen/runtime/runtime.h"
#include "screen/screen.h"

namespace screen {

namespace {

// Passes the statement boundary before handing out the runtime, so whatever is chained onto the
// result happens after it. An operation calls this once and keeps the reference, since a second
// call would pass a second boundary for the same operation.
Runtime& Begin() {
  Runtime& runtime = CurrentRuntime();
  runtime.Statement();
  return runtime;
}

// Resolves kColorInForce to the screen's drawing colour at the moment of the call; any other
// number goes through unchecked.
int Ink(const Runtime& runtime, int colour) {
  return colour == kColorInForce ? runtime.screen().color() : colour;
}

}  // namespace

// ---------------------------------------------------------------- screen ---

void SetScreenMode(int mode) { Begin().SetScreenMode(mode); }
void ClearScreen() { Begin().screen().Clear(); }
void SetColor(int colour) { Begin().screen().SetColor(colour); }
int CurrentColor() { return Begin().screen().color(); }

// ------------------------------------------------------------------ text ---

void SetTextCursor(int row, int column) { Begin().screen().SetTextCursor(row, column); }

// Keeps the column by setting it again to where the cursor stands. The Screen reference is held so
// that reading the column passes no second boundary.
void SetTextCursor(int row) {
  Screen& screen = Begin().screen();
  screen.SetTextCursor(row, screen.cursor_column());
}

int CursorRow() { return Begin().screen().cursor_row(); }
int CursorColumn() { return Begin().screen().cursor_column(); }

// The whole list is one statement: a single boundary, then the items in order. An empty list with
// End::Line just ends the line.
void PrintText(std::initializer_list<PrintItem> items, End end) {
  Screen& screen = Begin().screen();
  for (const PrintItem& item : items) screen.PrintItem(item.text());
  if (end == End::Line) screen.EndLine();
}

void PrintText(const PrintItem& item, End end) {
  Screen& screen = Begin().screen();
  screen.PrintItem(item.text());
  if (end == End::Line) screen.EndLine();
}

void PrintText() { Begin().screen().EndLine(); }

// ------------------------------------------------------------ graphics ---

void SetPixel(float x, float y, int colour) {
  Runtime& runtime = Begin();
  runtime.screen().SetPixel(x, y, Ink(runtime, colour));
}

void DrawLine(float x1, float y1, float x2, float y2, int colour) {
  Runtime& runtime = Begin();
  runtime.screen().DrawLine(x1, y1, x2, y2, Ink(runtime, colour));
}

// The start is copied out of the graphics cursor before drawing, so it stays the old position
// whatever the draw does to the cursor.
void DrawLineTo(float x2, float y2, int colour) {
  Runtime& runtime = Begin();
  const Point from = runtime.screen().graphics_cursor();
  runtime.screen().DrawLine(from.x, from.y, x2, y2, Ink(runtime, colour));
}

void DrawBox(float x1, float y1, float x2, float y2, int colour) {
  Runtime& runtime = Begin();
  runtime.screen().DrawBox(x1, y1, x2, y2, Ink(runtime, colour), false);
}

void DrawFilledBox(float x1, float y1, float x2, float y2, int colour) {
  Runtime& runtime = Begin();
  runtime.screen().DrawBox(x1, y1, x2, y2, Ink(runtime, colour), true);
}

// Two empty angles ask for the whole circle. DrawArc passes both, so an angle of 0 there is a real
// angle and not a missing one.
void DrawCircle(float cx, float cy, float radius, int colour) {
  Runtime& runtime = Begin();
  runtime.screen().DrawCircle(cx, cy, radius, Ink(runtime, colour), std::nullopt, std::nullopt);
}

void DrawArc(float cx, float cy, float radius, int colour, double start, double end) {
  Runtime& runtime = Begin();
  runtime.screen().DrawCircle(cx, cy, radius, Ink(runtime, colour), start, end);
}

// Only the fill colour goes through Ink; the border colour reaches the screen as given.
void FloodFill(float x, float y, int fill_colour, int border_colour) {
  Runtime& runtime = Begin();
  runtime.screen().FloodFill(x, y, Ink(runtime, fill_colour), border_colour);
}

void SetWindowCoordinates(float x1, float y1, float x2, float y2) {
  Begin().screen().SetWindow(x1, y1, x2, y2);
}

// --------------------------------------------------------- keyboard ---

KeyCode PollKey() { return Begin().PollKey(); }

// Blocks until `count` keys have come, all within one statement. Each key adds exactly one
// character, so the result has `count` characters; a count of 0 or less returns an empty text
// without waiting.
TextValue InputChars(int count) {
  Runtime& runtime = Begin();
  TextValue keys;
  // A cursor or function key gives its zero character; the scan code goes.
  for (int i = 0; i < count; ++i) keys += runtime.WaitForKey().front();
  return keys;
}

// Waits for the time or a key, whichever comes first; zero or less means no deadline, so the time
// never ends it. The deadline is worked out after KeyboardLook because a host may rest in that
// call, and that rest must not shorten the sleep.
void SleepSeconds(double seconds) {
  Runtime& runtime = Begin();
  runtime.host().KeyboardLook(runtime);
  const double deadline = seconds > 0 ? runtime.host().Monotonic() + seconds : kNoDeadline;
  runtime.WaitUntil(deadline, true);
}

void SleepSeconds() { SleepSeconds(0); }

// Never returns to the caller: it leaves by an exception, so code after the call does not run.
void EndProgram() {
  Runtime& runtime = Begin();
  // Keys typed before the end would otherwise answer the prompt at once and the last screen would
  // be gone unread.
  runtime.keys().Clear();
  Screen& screen = runtime.screen();
  screen.SetTextCursor(screen.text_rows(), 1);
  screen.SetColor(15);
  screen.PrintItem("Press any key to continue");
  runtime.WaitForKey();
  throw ProgramStop{0};
}

void ResetForRestart() { Begin().ResetForRestart(); }

// -------------------------------------------------------------- sound ---

void PlayMusic(std::string_view music) {
  Runtime& runtime = Begin();
  const std::optional<Sound> sound = ParseMusic(music, runtime.music());
  // Raise can come back when the program carries on after the error, so the return is needed:
  // there is no sound to dereference, and nothing is played.
  if (!sound) {
    runtime.Raise(kErrorIllegalFunctionCall);
    return;
  }
  runtime.PlayHeld(*sound);
}

// Works like PlayMusic, with ToneSound deciding whether the frequency and length make a sound; if
// they do not, the error is raised and nothing plays.
void PlayTone(double frequency, double ticks) {
  Runtime& runtime = Begin();
  const std::optional<Sound> sound = ToneSound(frequency, ticks);
  if (!sound) {
    runtime.Raise(kErrorIllegalFunctionCall);
    return;
  }
  runtime.PlayHeld(*sound);
}

void AlertTone() { Begin().PlayHeld(AlertSound()); }

// --------------------------------------------------- time and numbers ---

float TimerSeconds() { return Begin().TimerSeconds(); }

// A negative difference means midnight has passed, so one day is added: from 86390 to 5 gives
// -86385, then 15. Only one day is ever added, so the span must be shorter than a day.
float SecondsSince(float earlier) {
  float elapsed = TimerSeconds() - earlier;
  if (elapsed < 0) elapsed += static_cast<float>(kSecondsPerDay);
  return elapsed;
}

// The fraction of a second is cut off, not rounded: 3725.9 becomes 3725 and prints as 01:02:05.
TextValue TimeText() {
  const int seconds = static_cast<int>(Begin().Clock().seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// Month, day and year come from a single clock reading, so they belong to the same moment even
// around midnight. 7 March 2024 gives 03-07-2024.
TextValue DateText() {
  const ClockReading clock = Begin().Clock();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", clock.month, clock.day, clock.year);
  return text;
}

float NextRandom() { return Begin().random().Next(); }
void SeedRandom(double v) { Begin().random().Seed(v); }

// --------------------------------------------------------------- errors ---

void AtLine(int line) { CurrentRuntime().set_line(line); }
// Goes to the runtime without Begin, as AtLine and CriticalError do, so the conversions below can
// raise an error in the middle of a statement without passing another boundary.
void RaiseError(int code) { CurrentRuntime().Raise(code); }
void CriticalError(int number) { CurrentRuntime().Critical(number); }

// A value that does not fit, such as 40000, raises the overflow error; 0 is what the caller gets
// if the program continues after it.
int16_t ToInteger16(double v) {
  const std::optional<int16_t> whole = CheckedInteger16(v);
  if (whole) return *whole;
  RaiseError(kErrorOverflow);
  return 0;
}

int32_t ToInteger32(double v) {
  const std::optional<int32_t> whole = CheckedInteger32(v);
  if (whole) return *whole;
  RaiseError(kErrorOverflow);
  return 0;
}

// The range checks come first, so an operand out of range reports overflow even when the divisor
// is 0. After either error the result is 0 if the program continues.
int32_t IntegerRemainder(double a, double b) {
  if (!CheckedInteger32(a) || !CheckedInteger32(b)) {
    RaiseError(kErrorOverflow);
    return 0;
  }
  // With both operands in range, nothing left means a divisor of 0.
  const std::optional<int32_t> remainder = RemainderOf(a, b);
  if (!remainder) {
    RaiseError(kErrorDivisionByZero);
    return 0;
  }
  return *remainder;
}

// ---------------------------------------------------------------- data ---

namespace {

// The value stays as it was when the list is used up.
template <class T>
void ReadDataInto(DataList& data, T& value, T (*convert)(std::string_view)) {
  Runtime& runtime = Begin();
  const std::optional<std::string_view> item = data.NextItem();
  if (!item) {
    runtime.Raise(kErrorOutOfData);
    return;
  }
  value = convert(*item);
}

}  // namespace

// T is deduced from both the variable and the converter, so pairing a single with the double
// converter would not compile.
void ReadDataValue(DataList& data, float& value) { ReadDataInto(data, value, DataItemToSingle); }
void ReadDataValue(DataList& data, double& value) { ReadDataInto(data, value, DataItemToDouble); }

}  // namespace screen
