#include "screen/idioms/idioms.h"

#include <cmath>
#include <optional>

#include "screen/runtime/runtime.h"

namespace screen {

namespace {

// A loop counter is a single: it cannot count past 2^24, and a fraction
// gives its whole part of passes.
constexpr float kLargestSingleCount = 16777216.0f;

double PassCount(float count) {
  if (!(count >= 1)) return 0;  // NaN too
  return std::floor(std::fmin(count, kLargestSingleCount));
}

// Waits, without reading keys, until the seconds timer has moved on by
// `seconds` from `start`, a reading that had shown `passed` seconds gone just
// now; it sleeps from tick to tick. Up to two ticks before the end no reading
// can show the time up (a reading is off by half a tick at most), so it
// sleeps through that stretch in one: the wait ends at the same tick, and the
// program wakes a few times rather than at every tick.
void RestOnTimer(Runtime& runtime, float start, float seconds, float passed) {
  const double unseen = static_cast<double>(seconds) - passed - 2 * kClockTick;
  if (unseen > 0) runtime.WaitUntil(runtime.host().Monotonic() + unseen, false);
  while (SecondsSince(start) < seconds) runtime.SleepToNextTick();
}

}  // namespace

KeyCode WaitKey() {
  Runtime& runtime = CurrentRuntime();
  runtime.Statement();
  return runtime.WaitForKey();
}

void BusyDelay(float outer, float inner) {
  Runtime& runtime = CurrentRuntime();
  runtime.Statement();
  runtime.host().BusyPasses(runtime, PassCount(outer) * PassCount(inner));
}

void WaitOnTimer(float start, float seconds) {
  Runtime& runtime = CurrentRuntime();
  runtime.Statement();
  RestOnTimer(runtime, start, seconds, SecondsSince(start));
}

float CalibrationFactorFor(float count) {
  const float factor = std::floor(count / 500);
  return factor < 1 ? 1 : factor;
}

float LoopCalibrationFactor() {
  const float t0 = TimerSeconds();
  Runtime& runtime = CurrentRuntime();
  if (const std::optional<float> reads = runtime.host().ClockReadsInASecond()) {
    RestOnTimer(runtime, t0, 1, SecondsSince(t0));
    return CalibrationFactorFor(*reads);
  }
  float count = 0;
  while (SecondsSince(t0) < 1) count = count + 1;
  return CalibrationFactorFor(count);
}

namespace {

// The blinking prompt, with or without a timeout.
PromptResult BlinkUntilKey(const std::vector<PromptItem>& items, int colour_1, int colour_2,
                           std::optional<float> timeout) {
  Runtime& runtime = CurrentRuntime();
  // Without a timeout only a key ends the prompt.
  std::optional<Runtime::AwaitingKey> awaiting;
  if (!timeout) awaiting.emplace(runtime);
  int colour = colour_1;
  KeyCode key;
  const float start = TimerSeconds();
  for (;;) {
    const float passed = SecondsSince(start);
    if (!key.empty() || (timeout && !(passed < *timeout))) break;
    SetColor(colour);
    for (const PromptItem& item : items) {
      SetTextCursor(item.row, item.column);
      PrintText(timeout ? Using(item.text, *timeout - passed) : item.text);
    }
    RestOnTimer(runtime, TimerSeconds(), 0.5f, 0);
    key = PollKey();
    colour = colour == colour_1 ? colour_2 : colour_1;
  }
  return {key, colour};
}

}  // namespace

PromptResult BlinkingKeyPrompt(const std::vector<PromptItem>& items, int colour_1, int colour_2) {
  return BlinkUntilKey(items, colour_1, colour_2, std::nullopt);
}

PromptResult BlinkingKeyPrompt(const std::vector<PromptItem>& items, int colour_1, int colour_2,
                               float timeout_seconds) {
  return BlinkUntilKey(items, colour_1, colour_2, timeout_seconds);
}

void TitleBlock(const std::vector<TitleLine>& lines, int indent, int colour) {
  for (const TitleLine& line : lines) {
    SetColor(line.colour);
    PrintText(line.text);
  }
  for (int i = 0; i < 7; ++i) PrintText();
  SetColor(3);
  PrintText(TextValue(indent, ' ') + "-> Toets/Key...");
  PlayMusic("o4l24d");
  WaitKey();
  SetColor(colour);
  ClearScreen();
}

void TitleDotRing(float cx, float cy, float r, RingPrecision precision) {
  int colour = 0;
  if (precision == RingPrecision::kDouble) {
    const double pi = 4 * std::atan(1.0);
    for (int degrees = 0; degrees <= 360; degrees += 5) {
      colour = (colour + 1) % 7 + 9;
      const double a = degrees * pi / 180;
      SetPixel(static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a)),
               colour);
    }
    return;
  }
  const float pi = 4 * std::atan(1.0f);
  for (int degrees = 0; degrees <= 360; degrees += 5) {
    colour = (colour + 1) % 7 + 9;
    const float a = static_cast<float>(degrees) * pi / 180.0f;
    const float x = cx + r * std::cos(a);
    const float y = cy + r * std::sin(a);
    SetPixel(x, y, colour);
  }
}

PromptResult IntroScreen(const std::vector<TextValue>& title,
                         const std::vector<TextValue>& description,
                         const std::vector<TextValue>& key_lines, int key_row,
                         const std::optional<Ring>& ring, const TextValue& prompt) {
  SetColor(11);
  SetTextCursor(6, 1);
  for (const TextValue& line : title) PrintText(line);
  if (!description.empty()) {
    PrintText();
    SetColor(3);
    for (const TextValue& line : description) PrintText(line);
  }
  SetColor(7);
  SetTextCursor(key_row, 1);
  for (const TextValue& line : key_lines) PrintText(line);
  if (ring) TitleDotRing(ring->cx, ring->cy, ring->r, ring->precision);
  PlayMusic("l21o3cc+dd+ee-dd-c");
  return BlinkingKeyPrompt({{27, 28, prompt}}, 11, 5);
}

}  // namespace screen
