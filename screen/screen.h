// The screen runtime as the keyboard programs see it.
//
// A program is one main routine (a plain function) that runs on a thread of its
// own while a host shows the screen and collects keys. Every operation below
// acts on the one runtime of the process. Each call is also a statement
// boundary: a stop request (window closed, Break, No in the error dialog) ends
// the program there by unwinding its stack, and a Pause holds it there.
// (AtLine, RaiseError, CriticalError and the number conversions below are
// bookkeeping, not statements.)
//
// Numbers follow the programs' own types: single is float, double is double,
// extended is long double; 16-bit and 32-bit whole numbers are int16_t and
// int32_t. Texts are byte strings in code page 437 (TextValue); key codes are
// texts, so they may hold a zero byte.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "screen/core/data.h"
#include "screen/core/errors.h"
#include "screen/core/format.h"
#include "screen/core/numbers.h"
#include "screen/core/text.h"

namespace screen {

// ---------------------------------------------------------------- screen ---

// Mode 12: 640 x 480, 16 colours, 80 x 30 text cells. Asking for the mode in
// force changes nothing.
void SetScreenMode(int mode);
// The whole screen black, text cursor to row 1 column 1; the colour in force
// and the window mapping stay.
void ClearScreen();
// The colour in force for text and for figures drawn without a colour.
void SetColor(int colour);
int CurrentColor();

// ------------------------------------------------------------------ text ---

// Row and column count from 1. The one-argument form keeps the column.
void SetTextCursor(int row, int column);
void SetTextCursor(int row);
int CursorRow();
int CursorColumn();

// One printed item: a text as it stands, or a number as its conversion gives
// it (a blank or "-", the digits) followed by one blank.
class PrintItem {
 public:
  PrintItem(const char* text) : text_(text) {}  // NOLINT: implicit by design
  PrintItem(std::string_view text) : text_(text) {}  // NOLINT
  PrintItem(const TextValue& text) : text_(text) {}  // NOLINT
  PrintItem(int16_t v) : text_(IntegerToText(v) + ' ') {}  // NOLINT
  PrintItem(int32_t v) : text_(IntegerToText(v) + ' ') {}  // NOLINT
  PrintItem(int64_t v) : text_(Integer64ToText(v) + ' ') {}  // NOLINT
  PrintItem(float v) : text_(SingleToText(v) + ' ') {}  // NOLINT
  PrintItem(double v) : text_(DoubleToText(v) + ' ') {}  // NOLINT
  const TextValue& text() const { return text_; }

 private:
  TextValue text_;
};

// Whether a print ends its line (the cursor goes to column 1 of the next row)
// or leaves the cursor after the text.
enum class End { Line, Stay };

// Prints the items one after the other at the text cursor in the colour in
// force, each placed by FitLine: an item that would cross column 80 starts on
// the next row unless the cursor stands in column 1. Text wraps at column 80;
// below row 29 rows 1-29 scroll up; row 30 never scrolls.
void PrintText(std::initializer_list<PrintItem> items, End end = End::Line);
void PrintText(const PrintItem& item, End end = End::Line);
// A bare line end.
void PrintText();

// ------------------------------------------------------------ graphics ---

// A colour argument left out means the colour in force. Coordinates are in
// pixels, or in user units once SetWindowCoordinates is in force.
inline constexpr int kColorInForce = -1;

void SetPixel(float x, float y, int colour = kColorInForce);
// A line between two points; the second form starts at the GraphicsCursor.
void DrawLine(float x1, float y1, float x2, float y2, int colour = kColorInForce);
void DrawLineTo(float x2, float y2, int colour = kColorInForce);
// Box outline or filled box covering every pixel from one corner to the
// other, both included after rounding; corners in either order.
void DrawBox(float x1, float y1, float x2, float y2, int colour = kColorInForce);
void DrawFilledBox(float x1, float y1, float x2, float y2, int colour = kColorInForce);
// A full circle, or the arc from start to end (radians, counter-clockwise on
// the screen from +x; an arc whose start is above its end runs through 0).
// A start or end of magnitude above 2 pi (compared in double) is error 5.
// The centre becomes the GraphicsCursor. A negative radius draws its size.
void DrawCircle(float cx, float cy, float radius, int colour = kColorInForce);
void DrawArc(float cx, float cy, float radius, int colour, double start, double end);
// Paints the 4-connected region around (x, y) up to the border colour.
void FloodFill(float x, float y, int fill_colour, int border_colour);
// User coordinates: the smaller x at the left edge, the larger at column 639,
// the smaller y at the bottom edge, the larger at the top (y grows upwards).
void SetWindowCoordinates(float x1, float y1, float x2, float y2);

// --------------------------------------------------------- keyboard ---

// The oldest queued key, or an empty text; never waits.
KeyCode PollKey();
// Waits for `count` keys (an already queued key is taken at once) and returns
// them; a cursor or function key gives only its zero character, and its scan
// code is dropped with it.
TextValue InputChars(int count);
// A typed line entry into one variable, set to 0 or empty first. The program
// prints its own prompt; the entry is echoed right after it in the colour in
// force. Keys that would make the entry unreadable for the variable's type,
// or put it outside the type's range (70000 for a 16-bit number, 1E40 for a
// single), are refused as they are typed, so nothing typed raises an error:
// numbers take an optional leading sign ("-" or "+"), digits and, for
// singles and doubles, one "." and an exponent ("E" or "D", a sign, digits)
// after a digit; an unfinished number ("", "-", ".", "12E") gives what it
// reads so far, or 0. A text takes every printable byte (32-126, 128-255) as
// typed. Backspace takes a character back; Escape, Tab, cursor and function
// keys are ignored; the entry stops at column 80 of its row. Enter ends the
// entry and the line (the cursor goes to column 1 of the next row).
void InputValues(int16_t& value);
void InputValues(int32_t& value);
void InputValues(float& value);
void InputValues(double& value);
void InputValues(TextValue& value);
// Waits the given seconds; a key ends the wait early and stays queued, and a
// key already queued ends it at once. Without a time, or with 0 or less,
// waits until a key is pressed.
void SleepSeconds(double seconds);
void SleepSeconds();
// Drops the queued keys, shows "Press any key to continue" on row 30 from
// column 1 in colour 15 (no line end), waits for a key and ends the program
// with exit code 0.
[[noreturn]] void EndProgram();
// Back to the opening text mode (80 x 25, colour 7 on 0, the default
// palette) with the RandomSeed back to 327680 and the tune player back to
// octave 4 and length 4; queued keys stay. It returns; the program then
// starts its main routine again from the top as a loop of its own, never as
// a nested call.
void ResetForRestart();

// -------------------------------------------------------------- sound ---

// Plays a MusicString in the foreground: it queues behind any sound still
// playing and the program is held (keys stay queued) until a quarter second
// of queued sound remains. A bad string is error 5.
void PlayMusic(std::string_view music);
// A tone of `frequency` Hz lasting `ticks` clock ticks of 1/18.2 s, held like
// a tune. Out of range is error 5.
void PlayTone(double frequency, double ticks);
// The alert tone; it queues like a tune and holds the program until a
// quarter second after it starts to sound.
void AlertTone();

// --------------------------------------------------- time and numbers ---

inline constexpr double kClockTick = 1.0 / 18.2;
// Seconds since local midnight, rounded to the nearest clock tick; the last
// half tick before midnight reads 0. Cheap: the wall clock is read about once
// a second and a steady clock in between.
float TimerSeconds();
// Seconds from an earlier TimerSeconds reading to now (in single precision),
// plus 86400 when the difference is negative: right across midnight, so a
// wait timed on it never hangs there. Every wait a program times itself on
// the timer uses it.
float SecondsSince(float earlier);
// "hh:mm:ss" and "mm-dd-yyyy" from the same clock as TimerSeconds (whole
// seconds, not rounded to ticks).
TextValue TimeText();
TextValue DateText();

// The 24-bit RandomSeed generator.
float NextRandom();
void SeedRandom(double v);

// --------------------------------------------------------------- errors ---

// The statement line that an ErrorDialog reports. Programs set it before a
// statement that can raise an error.
void AtLine(int line);
// Raises an error through the ErrorDialog. Returns when the user goes on with
// the next statement (the caller then skips the rest of the statement);
// ends the program otherwise.
void RaiseError(int code);
// The "Out of memory" box with its number; ends the program.
[[noreturn]] void CriticalError(int number);

// A 16- or 32-bit whole number from a float, ties to even; outside the range
// it is error 6 "Overflow" and gives 0 when the user goes on.
int16_t ToInteger16(double v);
int32_t ToInteger32(double v);
// Operands rounded to whole numbers, remainder with the dividend's sign.
// Division by zero is error 11.
int32_t IntegerRemainder(double a, double b);

// ---------------------------------------------------------------- data ---

// Reads the next item of a program's DataList into a single or a double;
// reading past the end is error 4 (the value stays as it was).
void ReadDataValue(DataList& data, float& value);
void ReadDataValue(DataList& data, double& value);

}  // namespace screen
