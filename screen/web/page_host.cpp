// The browser host: the program on the page's one thread, its waits given
// back to the browser through ASYNCIFY (see page_host.h).
#include "screen/web/page_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "screen/core/raster.h"
#include "screen/core/rgba.h"
#include "screen/runtime/key_mapping.h"
#include "screen/runtime/runtime.h"
#include "screen/runtime/sound_output.h"
#include "screen/sound/sound_renderer.h"

namespace screen {
namespace {

// The runtime turns the screen into a frame about 30 times a second, as in
// the window.
constexpr double kFrameSeconds = 1.0 / 30;
// A computation that does not wait gives the page its turn this often: the
// page shows the newest frame and takes the keys that came.
constexpr double kTurnSeconds = 1.0 / 60;
// How often, in statements, such a computation looks at the clock.
constexpr uint64_t kStatementsBetweenLooks = 4096;
// Every rest gives the page's one thread to the browser and back, which
// costs more than a wake-up in the window: the short stretches of the pace
// are gathered into rests of this much (what a rest oversleeps, the
// stretches after it make good), about two a frame. While nobody sees the
// page they are gathered into longer rests still: the program keeps its pace
// on average, and wakes the browser a sixth as often.
constexpr double kShortRestsAbove = 0.016;
constexpr double kHiddenShortRestsAbove = 0.1;
// A desktop reads the seconds timer in a few nanoseconds, so a loop that
// only reads it goes round more often in a second than a single counts
// (2^24); a read here is a call out of WebAssembly, several times slower.
// Counted here, the programs' delays would come out several times shorter
// than on the desktop, and their animations that much faster.
constexpr float kDesktopClockReadsInASecond = 16777216.0f;
// A loop that polls the keyboard and redraws what is already there (a clock
// that sets the pixel its sweep has reached again and again until the next
// tick of the seconds timer) changes the screen's version at every look, so
// the runtime's idle rest never comes; on the desktop its looks are cheap,
// in a page each costs several times as much. Once the looks of
// kStillPollGrace have found no key and the same picture, the page rests it
// to the next tick of the seconds timer or of the time of day, whichever
// comes first: nothing the loop reads changes sooner. Only a loop that
// reads the clock between its looks rests so (what it draws follows the
// clock), and never one with a BusyDelay between its looks (one that draws
// and wipes between its looks shows the same picture at each); a loop that
// draws over what is there without a look at the clock (a fractal's later
// passes) is at work. The loop looks without rest for the whole grace (and
// at least kStillPollLooks looks) each time its picture changes, as a
// clock's does every second, so the grace is kept short: a picture that a
// tick of the clock changes stays the same for 55 ms.
constexpr double kStillPollGrace = 0.005;
constexpr int kStillPollLooks = 100;

// Screens are compared a block of 64 bytes at a time: eight words loaded and
// one branch on all of them, where the C library's memcmp compares byte by
// byte. In WebAssembly that takes a quarter of the time of a branch on each
// word. A row of the screen is a whole number of blocks (ten).
constexpr std::size_t kBlockBytes = 64;
static_assert(kScreenWidth % kBlockBytes == 0);

// IndexedToRgba converts runs of this many pixels; a row is a whole number
// of them.
constexpr int kRgbaRun = 16;
static_assert(kScreenWidth % kRgbaRun == 0);

// Whether the blocks at `a` and `b` differ.
bool BlockDiffers(const uint8_t* a, const uint8_t* b) {
  uint64_t x[kBlockBytes / 8];
  uint64_t y[kBlockBytes / 8];
  std::memcpy(x, a, kBlockBytes);
  std::memcpy(y, b, kBlockBytes);
  uint64_t differ = 0;
  for (std::size_t k = 0; k < kBlockBytes / 8; ++k) differ |= x[k] ^ y[k];
  return differ != 0;
}

// Whether `count` bytes (whole blocks) are the same.
bool SameBytes(const uint8_t* a, const uint8_t* b, std::size_t count) {
  for (std::size_t i = 0; i < count; i += kBlockBytes) {
    if (BlockDiffers(a + i, b + i)) return false;
  }
  return true;
}

// The 8 bytes at `p` as one word.
uint64_t WordAt(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Where two rows first differ in [from, to), a word at a time and then byte
// by byte; `to` if nowhere.
int FirstDifference(const uint8_t* a, const uint8_t* b, int from, int to) {
  while (from + 8 <= to && WordAt(a + from) == WordAt(b + from)) from += 8;
  while (from < to && a[from] == b[from]) ++from;
  return from;
}

// One past where two rows last differ in [from, to); `from` if nowhere.
int LastDifference(const uint8_t* a, const uint8_t* b, int from, int to) {
  while (to - 8 >= from && WordAt(a + to - 8) == WordAt(b + to - 8)) to -= 8;
  while (to > from && a[to - 1] == b[to - 1]) --to;
  return to;
}

// Makes `to` the same as `from` (`count` bytes, whole blocks), writing only
// the blocks that differ; says whether they were all the same already.
bool CopyDifferentBytes(const uint8_t* from, uint8_t* to, std::size_t count) {
  bool same = true;
  for (std::size_t i = 0; i < count; i += kBlockBytes) {
    if (BlockDiffers(from + i, to + i)) {
      std::memcpy(to + i, from + i, kBlockBytes);
      same = false;
    }
  }
  return same;
}

// ------------------------------------------------------------ the page ---
// Module.page is the page's ScreenPage (page/screen-page.js).

// Gives the thread to the browser until `milliseconds` have passed (Infinity:
// until woken), or a key comes when `wake_on_key`, or a stop or Pause. It
// ends on the browser's timer, a millisecond or so late, or `on_time`.
EM_ASYNC_JS(void, PageSleep, (double milliseconds, int wake_on_key, int on_time), {
  await Module.page.sleep(milliseconds, wake_on_key !== 0, on_time !== 0);
});

// Shows a box and returns the answer: 1 Yes (or OK), 0 No.
EM_ASYNC_JS(int, PageAsk, (const char* title, const char* text, int only_ok), {
  return await Module.page.ask(UTF8ToString(title), UTF8ToString(text), only_ok !== 0);
});

// The program is paused until the next key (1), or goes on (0).
EM_JS(void, PagePaused, (int paused), { Module.page.paused(paused !== 0); });

EM_JS(void, PageScreenSize, (int width, int height), {
  Module.page.screenSize(width, height);
});

// A frame: the whole screen as RGBA, and the rectangle [left, right) x
// [top, bottom) in which it differs from the frame before (empty when the
// same).
EM_JS(void, PagePresent, (const uint8_t* rgba, int width, int height, int left, int top,
                          int right, int bottom), {
  Module.page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                      { left: left, top: top, right: right, bottom: bottom });
});

// Whether a sound played now will be heard: Web Audio runs, or is starting
// after the first key.
EM_JS(int, PageSoundAudible, (), { return Module.page.sound.audible() ? 1 : 0; });
// A sound of `seconds` was queued (to be rendered when audible).
EM_JS(void, PageSoundQueued, (double seconds), { Module.page.sound.queued(seconds); });
// Seconds of queued sound not yet heard, with `unrendered` seconds still to
// be handed to Web Audio.
EM_JS(double, PageSoundLeft, (double unrendered), {
  return Module.page.sound.left(unrendered);
});
EM_JS(void, PageSoundClose, (), { Module.page.sound.close(); });

// ------------------------------------------------------------ the sound ---

// Tunes and tones through Web Audio: the page asks for the samples as it
// schedules them (screen_page_render_sound), a little ahead of the sound it
// plays. A sound played before Web Audio may start (before the first key) is
// kept in time but not heard.
class PageSound final : public SoundOutput {
 public:
  void Play(const Sound& sound) override {
    if (PageSoundAudible() != 0) {
      pending_.emplace_back(sound);
      pending_frames_ += pending_.back().TotalFrames();
    }
    PageSoundQueued(sound.Seconds());
  }

  // Asked when the program holds until its sound has played: the wait that
  // follows ends on time (TakeHoldAsked), since nothing makes good what it
  // would oversleep.
  double QueuedSeconds() override {
    hold_asked_ = true;
    return PageSoundLeft(static_cast<double>(pending_frames_) / kOutputRate);
  }

  bool TakeHoldAsked() { return std::exchange(hold_asked_, false); }

  void Close() override {
    pending_.clear();
    pending_frames_ = 0;
    PageSoundClose();
  }

  int Render(float* out, int frames) {
    mono_.resize(static_cast<std::size_t>(std::max(frames, 0)));
    int written = 0;
    while (written < frames && !pending_.empty()) {
      const auto count = static_cast<int>(
          pending_.front().Render(mono_.data() + written, static_cast<std::size_t>(frames - written)));
      written += count;
      if (pending_.front().RemainingFrames() == 0) pending_.pop_front();
    }
    pending_frames_ -= written;
    for (int i = 0; i < written; ++i) out[i] = static_cast<float>(mono_[i]) / 32768.0f;
    return written;
  }

 private:
  std::deque<SoundRenderer> pending_;
  int64_t pending_frames_ = 0;
  bool hold_asked_ = false;
  std::vector<int16_t> mono_;
};

// ------------------------------------------------------------- the host ---

class PageHost final : public RealTimeHost {
 public:
  explicit PageHost(PageSound* sound) : RealTimeHost(kShortRestsAbove), sound_(sound) {}

  void Attach(Runtime& runtime) {
    runtime_ = &runtime;
    runtime.SetStatementAlarm(kStatementsBetweenLooks);
  }
  Runtime& runtime() { return *runtime_; }

  void Wait(Runtime& runtime, double deadline, bool wake_on_key) override {
    const double now = Seconds();
    // A wait longer than a frame shows what was drawn before it at once (a
    // prompt, a key wait). The short waits of an animation keep to the
    // frame rate. A frame due is shown before a wait that ends on time, in
    // the wait's time; after any other, once it is over: what the program
    // drew before a gathered rest is up to that rest ahead of the clock and
    // shows when the clock has come up to it, as in the window, and the
    // time the showing takes, the program's next rests make good. The first
    // frame after a lull (a key wait, say: the frame is due since more than
    // a frame) shows at once, before the rest: it answers the key.
    const bool at_once = deadline - now > kFrameSeconds;
    const bool hold = sound_ != nullptr && sound_->TakeHoldAsked();
    const bool on_time = (on_time_ || hold) && !wake_on_key;
    const bool lull = now - next_frame_at_ > kFrameSeconds;
    const bool frame_after = !at_once && !on_time && !lull;
    if (!frame_after) ShowScreen(runtime, now, at_once);
    PageSleep((deadline - Seconds()) * 1000, wake_on_key ? 1 : 0, on_time ? 1 : 0);
    if (frame_after) ShowScreen(runtime, Seconds(), false);
    turn_until_ = Seconds() + kTurnSeconds;
  }

  void HoldPaused(Runtime& runtime) override {
    ShowScreen(runtime, Seconds(), true);
    PagePaused(1);
    while (runtime.Paused()) PageSleep(kNoDeadline, 1, 0);
    PagePaused(0);
    turn_until_ = Seconds() + kTurnSeconds;
  }

  void Alarm(Runtime& runtime) override {
    runtime.SetStatementAlarm(runtime.statements() + kStatementsBetweenLooks);
    const double now = Seconds();
    if (now < turn_until_) return;
    ShowScreen(runtime, now, false);
    PageSleep(0, 0, 0);
    turn_until_ = Seconds() + kTurnSeconds;
  }

  std::optional<float> ClockReadsInASecond() override { return kDesktopClockReadsInASecond; }

  // The program's readings of the clock (its timer, its time of day, its
  // sleeps) come through here; the host's own through Seconds().
  double Monotonic() override {
    clock_read_ = true;
    return RealTimeHost::Monotonic();
  }

  void KeyboardLook(Runtime& runtime) override {
    if (!StillPollRest(runtime, clock_read_)) RealTimeHost::KeyboardLook(runtime);
    clock_read_ = false;
  }

  // Short delays add up into rests, whose oversleep the next delays make
  // good; a longer one ends on time (on_time_), as in the window.
  void BusyPasses(Runtime& runtime, double passes) override {
    still_.delayed = true;
    on_time_ = passes * kBusyPassSeconds > kPaceRestAbove;
    RealTimeHost::BusyPasses(runtime, passes);
    on_time_ = false;
  }

  // While nobody sees the page its short rests are gathered into longer
  // ones and no frame is due: the newest screen shows once it is seen.
  void SetVisible(bool visible) {
    SetShortRestsAbove(visible ? kShortRestsAbove : kHiddenShortRestsAbove);
    const bool shown_again = visible && !visible_;
    visible_ = visible;
    if (shown_again && runtime_ != nullptr) ShowScreen(*runtime_, Seconds(), true);
  }

  void ScreenSizeChanged(int width, int height) override { PageScreenSize(width, height); }

  // Only the rows that changed since the frame before are converted, and
  // the page is told the rectangle that changed: it uploads and scales that
  // alone.
  void PublishFrame(const Screen& screen) override {
    const int width = screen.width();
    const int height = screen.height();
    const auto size = static_cast<std::size_t>(width) * height;
    const uint8_t* pixels = screen.pixels();
    const auto row = [&](const uint8_t* from, int y) {
      return from + static_cast<std::size_t>(y) * width;
    };
    const auto same_row = [&](int y) {
      return SameBytes(row(pixels, y), row(shown_pixels_.data(), y), width);
    };
    int top = 0;
    int bottom = height;
    int left = 0;
    int right = width;
    if (shown_pixels_.size() == size) {
      while (top < bottom && same_row(top)) ++top;
      while (bottom > top && same_row(bottom - 1)) --bottom;
      left = width;
      right = 0;
      for (int y = top; y < bottom; ++y) {
        const uint8_t* now = row(pixels, y);
        const uint8_t* before = row(shown_pixels_.data(), y);
        const int first = FirstDifference(now, before, 0, left);
        left = std::min(left, first);
        right = std::max(right, LastDifference(now, before, std::max(right, first), width));
      }
      if (top == bottom) left = right = 0;
    } else {
      shown_pixels_.resize(size);
      rgba_.resize(size);
    }
    // Only the changed rectangle is converted and kept, widened to whole
    // runs of kRgbaRun pixels (what the conversion takes): the rest of its
    // rows is as shown already.
    const int from = left / kRgbaRun * kRgbaRun;
    const int to = std::min(width, (right + kRgbaRun - 1) / kRgbaRun * kRgbaRun);
    for (int y = top; y < bottom; ++y) {
      const auto first = static_cast<std::size_t>(y) * width + from;
      const auto count = static_cast<std::size_t>(to - from);
      IndexedToRgba(pixels + first, count, rgba_.data() + first);
      std::memcpy(shown_pixels_.data() + first, pixels + first, count);
    }
    PagePresent(reinterpret_cast<const uint8_t*>(rgba_.data()), width, height, left, top, right,
                bottom);
    shown_version_ = screen.version();
    shown_once_ = true;
  }

  ErrorAnswer AnswerError(const ErrorReport& report) override {
    ShowScreen(*runtime_, Seconds(), true);
    return PageAsk(report.title.c_str(), report.text.c_str(), 0) != 0 ? ErrorAnswer::kContinue
                                                                      : ErrorAnswer::kEnd;
  }

  void ShowCriticalError(int number) override {
    ShowScreen(*runtime_, Seconds(), true);
    const std::string title = "Critical Error #" + std::to_string(number);
    PageAsk(title.c_str(), "Out of memory", 1);
  }

  SoundOutput* Sound() override { return sound_; }

  double Seconds() { return RealTimeHost::Monotonic(); }

  // Rests a loop of looks that finds no key and keeps the same picture (see
  // kStillPollGrace), and reads the clock between its looks (`clock_read`);
  // says whether it did. Once resting, a look after which the picture
  // changed (what a new tick brings is drawn) looks on without a rest, and
  // a second such look in a row ends the resting: the loop animates.
  bool StillPollRest(Runtime& runtime, bool clock_read) {
    const double now = Seconds();
    const Screen& screen = runtime.screen();
    if (!runtime.keys().Empty() || still_.delayed || !clock_read) {
      still_.delayed = false;
      still_.looks = 0;
      still_.resting = false;
      still_.since = now;
      return false;
    }
    // The picture is compared with the one taken last (at the end of the
    // stretch before, or at the look before while resting) when the
    // version has changed since; the version changes with every pixel set,
    // also to its own colour.
    const uint64_t version = screen.version();
    bool same = version == still_.version;
    if (!same && (still_.resting || now - still_.since >= kStillPollGrace)) {
      same = KeepPicture(screen);
      still_.version = version;
    }
    if (still_.resting) {
      if (same) {
        still_.changed_looks = 0;
        RestToNextTick(runtime);
        return true;
      }
      if (++still_.changed_looks < 2) return false;
      still_.resting = false;
      still_.since = now;
      still_.looks = 0;
      return false;
    }
    ++still_.looks;
    if (now - still_.since < kStillPollGrace) return false;
    const bool still = same && still_.looks >= kStillPollLooks;
    still_.since = now;
    still_.looks = 0;
    if (!still) return false;
    still_.resting = true;
    still_.changed_looks = 0;
    RestToNextTick(runtime);
    return true;
  }

  // The newest screen, if the page does not show it yet: `at_once`, or when
  // the next frame is due; nothing while the page is hidden, unless
  // `even_hidden` (the program's last screen).
  void ShowScreen(Runtime& runtime, double now, bool at_once, bool even_hidden = false) {
    const Screen& screen = runtime.screen();
    if (!visible_ && !even_hidden) return;
    if (shown_once_ && screen.version() == shown_version_) return;
    if (!at_once && now < next_frame_at_) return;
    PublishFrame(screen);
    // Frames keep to a fixed schedule; after a pause it starts afresh.
    next_frame_at_ += kFrameSeconds;
    if (next_frame_at_ <= now) next_frame_at_ = now + kFrameSeconds;
  }

 private:
  PageSound* sound_;
  Runtime* runtime_ = nullptr;
  std::vector<uint32_t> rgba_;        // the frame shown last
  std::vector<uint8_t> shown_pixels_;  // its colour indices
  uint64_t shown_version_ = 0;
  bool shown_once_ = false;
  double next_frame_at_ = 0;
  double turn_until_ = 0;
  bool clock_read_ = false;  // since the last look
  bool visible_ = true;      // someone sees the page
  // The wait under way is a long delay's, which ends on time.
  bool on_time_ = false;
  // A loop of looks that keeps the same picture (StillPollRest).
  struct StillPoll {
    double since = 0;       // the stretch being measured began
    int looks = 0;          // looks in it
    uint64_t version = 0;   // the screen's when the picture was compared
    bool resting = false;
    int changed_looks = 0;  // looks in a row after which the picture changed
    // A BusyDelay came since the last look: the loop animates (one that
    // draws and wipes between its looks shows the same picture at each).
    bool delayed = false;
  } still_;
  std::vector<uint8_t> still_picture_;  // the picture the looks compare with

  // Whether the screen shows the picture taken last; if not, takes it. Only
  // what differs is copied (a clock's look changes a hand or two).
  bool KeepPicture(const Screen& screen) {
    const auto size = static_cast<std::size_t>(screen.width()) * screen.height();
    if (still_picture_.size() != size) {
      still_picture_.assign(screen.pixels(), screen.pixels() + size);
      return false;
    }
    return CopyDifferentBytes(screen.pixels(), still_picture_.data(), size);
  }

  // Until the seconds timer or the time of day moves on, or a key.
  void RestToNextTick(Runtime& runtime) {
    const double seconds = runtime.Clock().seconds;
    const double next_second = Seconds() + (std::floor(seconds) + 1 - seconds) + 1e-6;
    Wait(runtime, std::min(runtime.NextTickAt(), next_second), true);
  }
};

// The host and sound of the program the page runs.
PageHost* g_host = nullptr;
PageSound* g_sound = nullptr;

}  // namespace

int RunInPage(const Program& program) {
  PageSound sound;
  PageHost host(program.plays_sound ? &sound : nullptr);
  Runtime runtime(host);
  host.Attach(runtime);
  g_host = &host;
  g_sound = program.plays_sound ? &sound : nullptr;
  int exit_code = 0;
  try {
    exit_code = runtime.Run(program.main);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%.*s failed: %s\n", static_cast<int>(program.name.size()),
                 program.name.data(), failure.what());
    exit_code = 1;
  }
  // The last screen stays on the page.
  host.ShowScreen(runtime, host.Monotonic(), true, true);
  sound.Close();
  g_host = nullptr;
  g_sound = nullptr;
  return exit_code;
}

}  // namespace screen

using screen::KeyAction;

extern "C" {

EMSCRIPTEN_KEEPALIVE int screen_page_key(int code, int modifiers, int special) {
  if (screen::g_host == nullptr) return 0;
  const KeyAction action = special != 0
                               ? screen::ActionForSpecialKey(code)
                               : screen::ActionForCharacter(static_cast<unsigned char>(code),
                                                            modifiers);
  screen::Runtime& runtime = screen::g_host->runtime();
  switch (action.kind) {
    case KeyAction::Kind::kNone: return 0;
    case KeyAction::Kind::kKey: runtime.PushKey(action.key); return 1;
    case KeyAction::Kind::kPause: runtime.RequestPause(); return 2;
    case KeyAction::Kind::kBreak: runtime.RequestStop(); return 2;
    case KeyAction::Kind::kFullScreen: return 3;
  }
  return 0;
}

// The page is seen (1) or hidden (0).
EMSCRIPTEN_KEEPALIVE void screen_page_visible(int visible) {
  if (screen::g_host != nullptr) screen::g_host->SetVisible(visible != 0);
}

EMSCRIPTEN_KEEPALIVE int screen_page_render_sound(float* out, int frames) {
  return screen::g_sound != nullptr ? screen::g_sound->Render(out, frames) : 0;
}

}  // extern "C"
