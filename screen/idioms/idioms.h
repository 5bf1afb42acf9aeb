// The shared screen routines the programs build their pages from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screen/screen.h"

namespace screen {

// Takes the oldest queued key; with none queued, waits until one comes.
KeyCode WaitKey();

// An empty counting loop of `inner` passes run `outer` times. Each counter is
// a single: a fraction gives its whole part of passes, less than 1 none, and
// a count cannot pass 2^24. Every pass lasts kBusyPassSeconds (10 ns) in
// every host, on any machine: outer x inner passes take that many times
// 10 ns of real time in the window (resting rather than spinning when longer
// than a millisecond) and of virtual time on the headless host. It reads
// neither the clock nor the keyboard; a stop ends it within, a Pause holds
// it.
void BusyDelay(float outer, float inner);

// Waits until the seconds timer has moved on by `seconds` from `start` (an
// earlier TimerSeconds reading), reading no keys: keys pressed meanwhile stay
// queued. It ends at the same tick as a loop watching SecondsSince(start)
// would, but rests meanwhile instead of spinning. Right across midnight.
void WaitOnTimer(float start, float seconds);

// A delay calibrated to the machine: the passes of a loop that does nothing
// but read the seconds timer for one second (right across midnight), counted
// in a single, so that on a fast machine the count stops at 2^24. The
// factor is the whole count / 500, at least 1 (at most 33,554).
float LoopCalibrationFactor();
// The factor for a given count of passes.
float CalibrationFactorFor(float count);

struct PromptItem {
  int row;
  int column;
  TextValue text;
};

// What BlinkingKeyPrompt returns: the key (empty when the time ran out) and
// the colour the next showing would have used.
struct PromptResult {
  KeyCode key;
  int next_colour;
};

// Shows the items in colour_1 and colour_2 in turn, until a key comes (or,
// with a timeout, the time is up): sets the colour, prints each item at its
// row and column and ends its line, waits until the seconds timer has moved
// on by 0.5 s (10 ticks; it sleeps, reading no keys), takes the next key
// (so a key already queued ends the prompt after the first showing) and
// switches colour. With a timeout each item's text is a number template
// whose field shows the timeout minus the seconds passed; an empty key comes
// back when the time is up. Elapsed time is right across midnight.
PromptResult BlinkingKeyPrompt(const std::vector<PromptItem>& items, int colour_1, int colour_2);
PromptResult BlinkingKeyPrompt(const std::vector<PromptItem>& items, int colour_1, int colour_2,
                               float timeout_seconds);

struct TitleLine {
  TextValue text;
  int colour;
};

// The title lines from the cursor row, seven empty lines, "-> Toets/Key..."
// after `indent` blanks in colour 3, the cue "o4l24d", a key dropped, then the
// drawing colour set and the screen cleared.
void TitleBlock(const std::vector<TitleLine>& lines, int indent, int colour);

// Whether the ring's points are worked out in single precision, as most
// programs do, or in double.
enum class RingPrecision { kSingle, kDouble };

// 73 dots at 5-degree steps from 0 to 360 degrees at (cx + r cos a,
// cy + r sin a) in the colours 10, 13, 9, 12, 15, 11, 14, repeating.
void TitleDotRing(float cx, float cy, float r, RingPrecision precision = RingPrecision::kSingle);

struct Ring {
  float cx, cy, r;
  RingPrecision precision = RingPrecision::kSingle;
};

// The title at row 6 in colour 11, the description after one empty line in
// colour 3, the key lines in colour 7 from `key_row`, the ring, the jingle
// "l21o3cc+dd+ee-dd-c", then the blinking prompt at row 27 column 28 in
// colours 11 and 5.
PromptResult IntroScreen(const std::vector<TextValue>& title,
                         const std::vector<TextValue>& description,
                         const std::vector<TextValue>& key_lines, int key_row,
                         const std::optional<Ring>& ring, const TextValue& prompt);

}  // namespace screen
