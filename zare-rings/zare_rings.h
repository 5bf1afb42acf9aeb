// The worm-ring animation: a worm of rings crawls over a coloured field by
// bounded random turns while keys change its rings, speed, turning freedom
// and colours. One program in an English and a Dutch edition, which differ
// only in the texts of their info screen and start prompt.
//
// The whole state lives in one ZareRings value that the main routine owns;
// the routines below work on it and are open to the tests.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "screen/screen.h"

namespace zare_rings {

// ------------------------------------------------------------ the texts ---

inline constexpr int kKeyLineCount = 13;

// What the two editions say differently: the key lines of the info screen
// (rows 10-22) and the start prompt (row 28, column 18).
struct ZareTexts {
  std::array<std::string_view, kKeyLineCount> key_lines;
  std::string_view start_prompt;
};

extern const ZareTexts kEnglishTexts;
extern const ZareTexts kDutchTexts;

// ------------------------------------------------------------ the state ---

// The newest position of the chain; index 0 is the oldest.
inline constexpr int kNewest = 50;

struct ZareRings {
  // The chain of positions: the shown worm runs from the tail at index 0 to
  // the head at RingCount; the positions beyond the head are already worked
  // out and come into view step by step.
  std::array<int16_t, kNewest + 1> X{};
  std::array<int16_t, kNewest + 1> Y{};
  float SpeedFactor = 1;

  int16_t RingCount = 10;
  int16_t RingRadius = 5;
  float HeadFactor = 1;
  int16_t RingSpacing = 8;
  float Heading = 0;  // radians, clockwise on the screen
  float TurnLimit = 1;
  int16_t RingColour = 11;
  int16_t HeadColour = 13;
  int16_t FieldColour = 4;
  int16_t DelayCount = 512;
  int16_t KeepRings = 0;
  int16_t CycleColours = 0;
  int16_t HideTrail = 0;

  float HeadRadius = 0;
  int16_t EraseColour = 0;

  // The key taken in this step, and the echo on text row 1.
  screen::KeyCode LastKey;
  int16_t EchoPending = 0;
  float EchoTime = 0;
};

// -------------------------------------------------------------- program ---

// The two editions' main routines.
void EnglishMain();
void DutchMain();
void ZareRingsMain(const ZareTexts& texts);

// The defaults of every parameter but the field colour, a cleared echo, and
// a fresh seed for the turns.
void ResetZareParameters(ZareRings& z);
// Positions 0..50 from (440, 240), one random turn each.
void BuildInitialChain(ZareRings& z);
// The field below text row 1.
void DrawField(const ZareRings& z);
// The first picture of a run: the field, "ZARE", the tune and the rings.
void OpenZareField(ZareRings& z);
// One step of the worm: erase the tail, move on, clamp, draw the head.
void StepZare(ZareRings& z);

// The info screen, shown at start and after ESC.
void ShowInfoScreen(const ZareTexts& texts);
// The blinking start prompt; its key stays as LastKey.
void WaitStartKey(const ZareTexts& texts, ZareRings& z);

enum class KeyOutcome { kGoOn, kBackToInfo };
// Acts on LastKey: a change with its echo, a new field, the way back to the
// info screen or the end of the program. With no key, the echo gives way to
// "ZARE" once it has shown for more than two seconds.
KeyOutcome HandleZareKey(ZareRings& z);

}  // namespace zare_rings
