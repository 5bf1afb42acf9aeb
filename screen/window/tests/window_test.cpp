// The window host under a real (virtual) X server: window-probe is started
// as a user would start it, typed at with xdotool, resized, closed like a
// window manager closes it, and its window's pixels are compared with the
// headless host's picture of the same program after the same keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>
#include <utility>

#include "screen/core/errors.h"
#include "screen/core/raster.h"
#include "screen/headless/headless.h"
#include "screen/sound/openal_output.h"
#include "screen/window/dialog_box.h"
#include "x_session.h"

namespace window_probe {
void Main();
}

namespace window_test {
namespace {

using namespace std::chrono_literals;

constexpr int kDisplayWidth = 1600;
constexpr int kDisplayHeight = 1000;
const screen::Program kProbe{"window-probe", &window_probe::Main, false};

Picture FromIndices(int width, int height, const std::vector<uint8_t>& indices) {
  Picture picture{width, height, {}};
  for (uint8_t index : indices) picture.rgb.push_back(screen::kDefaultPalette[index]);
  return picture;
}

// The probe's picture on the headless host after the keys (its key script).
Picture Headless(const std::string& keys, bool continue_on_error = false) {
  screen::HeadlessOptions options;
  options.keys = keys;
  options.continue_on_error = continue_on_error;
  const screen::HeadlessResult result = screen::RunHeadless(kProbe, options);
  return FromIndices(result.width, result.height, result.pixels);
}

// The text on a captured 640 x 480 picture, read as the headless host reads
// its own screen.
screen::HeadlessResult ReadBack(const Picture& picture) {
  screen::HeadlessResult result;
  result.width = picture.width;
  result.height = picture.height;
  for (uint32_t rgb : picture.rgb) {
    const auto& palette = screen::kDefaultPalette;
    const auto found = std::find(palette.begin(), palette.end(), rgb);
    result.pixels.push_back(found == palette.end() ? 0 : uint8_t(found - palette.begin()));
  }
  return result;
}

// What the probe printed last on a line that starts with `prefix`, with the
// number of such lines.
std::pair<std::string, int> LastLineStarting(const screen::HeadlessResult& shown,
                                             const std::string& prefix) {
  std::string last;
  int count = 0;
  for (int row = 1; row <= 30; ++row) {
    const std::string text = shown.TextRow(row);
    if (text.compare(0, prefix.size(), prefix) != 0) continue;
    last = text;
    ++count;
  }
  return {last, count};
}

// A close or Break ends a program at its next statement, or after the
// host's grace of one second at the most; the rest is room for a loaded
// machine.
constexpr std::chrono::milliseconds kEndsPromptly = std::chrono::seconds(3);

class WindowTest : public testing::Test {
 protected:
  void Start(const std::string& path = WINDOW_PROBE,
             const std::vector<std::string>& environment = {}) {
    probe_ = std::make_unique<ChildProcess>(path, environment);
    ASSERT_TRUE(WaitUntil([&] { return x_.FindWindow("Untitled").has_value(); }))
        << "no window; standard error: " << probe_->ErrorOutput();
    window_ = *x_.FindWindow("Untitled");
  }

  // Starts the probe and gets it past its first key into the 640 x 480 mode.
  void StartInGraphicsMode() {
    ASSERT_NO_FATAL_FAILURE(Start());
    Type({"space"});
    ASSERT_TRUE(Shows(Headless("Space")));
  }

  // A BusyDelay of some seconds, which reads neither keys nor the clock.
  void StartBusyLoop() {
    Type({"b"});
    ASSERT_TRUE(ShowsText("busy"));
  }

  void Type(const std::vector<std::string>& keys) {
    ASSERT_TRUE(TypeKeys(window_, keys));
  }

  // Waits until the window shows exactly `expected`.
  testing::AssertionResult Shows(const Picture& expected, Window window = 0) {
    Picture last;
    if (WaitUntil([&] {
          last = x_.Capture(window != 0 ? window : window_);
          return last == expected;
        })) {
      return testing::AssertionSuccess();
    }
    auto failure = testing::AssertionFailure();
    failure << "window " << last.width << " x " << last.height << ", expected "
            << expected.width << " x " << expected.height;
    if (last.width == expected.width && last.height == expected.height) {
      int differing = 0;
      for (size_t i = 0; i < last.rgb.size(); ++i) differing += last.rgb[i] != expected.rgb[i];
      failure << "; " << differing << " pixels differ";
    }
    return failure;
  }

  testing::AssertionResult ShowsText(const std::string& text) {
    const auto text_shown = [&] {
      return ReadBack(x_.Capture(window_)).Text().find(text) != std::string::npos;
    };
    if (WaitUntil(text_shown)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no \"" << text << "\" in\n"
                                       << ReadBack(x_.Capture(window_)).Text();
  }

  // Types `key` and waits for the line the probe prints for it: its
  // `count`-th line that starts with `prefix` (empty when none came).
  std::string LineForKey(const std::string& key, const std::string& prefix, int count) {
    Type({key});
    std::string line;
    WaitUntil([&] {
      const auto [last, lines] = LastLineStarting(ReadBack(x_.Capture(window_)), prefix);
      line = last;
      return lines == count;
    });
    return line;
  }

  testing::AssertionResult HasSize(int width, int height) {
    if (WaitUntil([&] {
          const Geometry g = x_.GetGeometry(window_);
          return g.width == width && g.height == height;
        })) {
      return testing::AssertionSuccess();
    }
    const Geometry g = x_.GetGeometry(window_);
    return testing::AssertionFailure() << "window is " << g.width << " x " << g.height;
  }

  std::optional<Window> WaitForBox(const std::string& title) {
    WaitUntil([&] { return x_.FindWindow(title).has_value(); });
    return x_.FindWindow(title);
  }

  XClient x_;
  std::unique_ptr<ChildProcess> probe_;
  Window window_ = 0;
};

TEST_F(WindowTest, OpensBlackAt640x400AndFollowsTheScreensSize) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const Geometry g = x_.GetGeometry(window_);
  EXPECT_EQ(g.x, 0);
  EXPECT_EQ(g.y, 0);
  EXPECT_TRUE(HasSize(640, 400));
  EXPECT_TRUE(Shows(Picture{640, 400, std::vector<uint32_t>(640 * 400, 0)}));

  Type({"space"});  // mode 12
  EXPECT_TRUE(HasSize(640, 480));
  EXPECT_TRUE(Shows(Headless("Space")));
  EXPECT_EQ(x_.Title(window_), "Untitled");

  Type({"r"});  // back to the opening text mode
  EXPECT_TRUE(HasSize(640, 400));
  EXPECT_TRUE(Shows(Headless("Space r")));
  Type({"space"});
  EXPECT_TRUE(HasSize(640, 480));
}

TEST_F(WindowTest, WindowClassIsTheProgramsNameAndTheTitleStaysUntitled) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const std::pair<std::string, std::string> expected{"window-probe", "window-probe"};
  EXPECT_TRUE(WaitUntil([&] { return x_.WindowClass(window_) == expected; }))
      << "class \"" << x_.WindowClass(window_).first << "\", \""
      << x_.WindowClass(window_).second << "\"";
  EXPECT_EQ(x_.Title(window_), "Untitled");
}

TEST_F(WindowTest, KeysReachTheProgramAsTheirKeyCodes) {
  ASSERT_NO_FATAL_FAILURE(StartInGraphicsMode());
  // Modifiers alone and Num Lock give nothing; keypad Delete is Del.
  Type({"a", "shift+a", "Return", "Escape", "BackSpace", "Tab", "space", "Shift_L",
        "Control_L", "Alt_L", "Up", "Down", "Left", "Right", "F1", "F5", "F6", "F9",
        "F10", "F11", "F12", "Home", "End", "Prior", "Next", "Insert", "Delete",
        "KP_Delete", "Num_Lock", "Num_Lock", "z"});
  EXPECT_TRUE(Shows(Headless("Space a A Enter Esc Backspace Tab Space Up Down Left Right "
                             "F1 F5 F6 F9 F10 F11 F12 Home End PgUp PgDn Ins Del Del z")));
}

TEST_F(WindowTest, TypedCharactersOutsideAsciiEnterInCodePage437OrAreDropped) {
  // Characters outside the keyboard map get key codes of their own first:
  // xdotool's remapping at the moment of the key races with the program
  // reading it. Each is typed alone and waited for on the screen. The Euro
  // sign, which code page 437 lacks, shows nothing: the "z" after it must
  // come next.
  x_.MapKeys({"eacute", "udiaeresis", "degree", "EuroSign"});
  ASSERT_NO_FATAL_FAILURE(StartInGraphicsMode());
  const struct {
    const char* key;
    const char* shown;  // the row the probe prints for it, or none
  } typed[] = {{"eacute", "key 130 "},
               {"udiaeresis", "key 129 "},
               {"degree", "key 248 "},
               {"EuroSign", nullptr},
               {"z", "key 122 "}};
  std::vector<std::string> expected, rows;
  for (const auto& character : typed) {
    Type({character.key});
    if (character.shown == nullptr) continue;
    expected.push_back(character.shown);
    WaitUntil([&] {
      const screen::HeadlessResult shown = ReadBack(x_.Capture(window_));
      rows.clear();
      for (int row = 2; row < 2 + int(expected.size()); ++row) {
        rows.push_back(shown.TextRow(row).substr(0, 8));
      }
      return rows == expected;
    });
    ASSERT_EQ(rows, expected) << "after " << character.key;
  }
}

TEST_F(WindowTest, ResizedWindowShowsThePictureScaledBetweenBlackBars) {
  ASSERT_NO_FATAL_FAILURE(StartInGraphicsMode());
  const Picture picture = Headless("Space");

  // Twice the size and 40 pixels taller: every screen pixel a 2 x 2 block,
  // 20 black rows above and below.
  ASSERT_TRUE(Xdotool({"windowsize", std::to_string(window_), "1280", "1000"}));
  Picture doubled{1280, 1000, std::vector<uint32_t>(1280 * 1000, 0)};
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 1280; ++x) doubled.rgb[(y + 20) * 1280 + x] = picture.At(x / 2, y / 2);
  }
  EXPECT_TRUE(Shows(doubled));

  // An odd size: bars left and right, and inside them each pixel is a
  // palette colour of the screen pixel under it or a neighbour (no blending).
  ASSERT_TRUE(Xdotool({"windowsize", std::to_string(window_), "1000", "500"}));
  ASSERT_TRUE(HasSize(1000, 500));
  Picture shown;
  const auto scaled_correctly = [&] {
    shown = x_.Capture(window_);
    if (shown.width != 1000 || shown.height != 500) return false;
    for (int y = 0; y < 500; ++y) {
      for (int x = 0; x < 1000; ++x) {
        if (x < 167 || x >= 167 + 666) {
          if (shown.At(x, y) != 0) return false;
          continue;
        }
        const int sx = (x - 167) * 640 / 666, sy = y * 480 / 500;
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy) {
          for (int dx = -1; dx <= 1 && !near; ++dx) {
            const int px = std::clamp(sx + dx, 0, 639), py = std::clamp(sy + dy, 0, 479);
            near = shown.At(x, y) == picture.At(px, py);
          }
        }
        if (!near) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(WaitUntil(scaled_correctly));

  // A mode change sets the window to the screen's size again.
  Type({"r"});
  EXPECT_TRUE(HasSize(640, 400));
}

TEST_F(WindowTest, AltEnterSwitchesToFullScreenAndBack) {
  ASSERT_NO_FATAL_FAILURE(StartInGraphicsMode());
  Type({"alt+Return"});
  ASSERT_TRUE(HasSize(kDisplayWidth, kDisplayHeight));
  // 1600 x 1000: a 1333 x 1000 picture between bars of 133 and 134 columns.
  // The window takes its new size before it is drawn at that size, so the
  // picture is awaited rather than captured once.
  const Picture picture = Headless("Space");
  Picture full;
  const bool letterboxed = WaitUntil([&] {
    full = x_.Capture(window_);
    return full.width == kDisplayWidth && full.height == kDisplayHeight &&
           full.At(133 + 1333 - 1, 999) == picture.At(639, 479) &&
           full.At(133, 999) == picture.At(0, 479);
  });
  EXPECT_TRUE(letterboxed);
  EXPECT_EQ(full.At(132, 500), 0u);
  EXPECT_EQ(full.At(133 + 1333, 500), 0u);
  EXPECT_EQ(full.At(133 + 1333 - 1, 999), picture.At(639, 479));
  EXPECT_EQ(full.At(133, 999), picture.At(0, 479));

  Type({"alt+KP_Enter"});
  EXPECT_TRUE(HasSize(640, 480));
  EXPECT_TRUE(Shows(picture));  // neither Alt+Enter reached the program

  // A mode change in full screen: the window comes back at the new size.
  Type({"alt+Return", "r"});
  ASSERT_TRUE(HasSize(kDisplayWidth, kDisplayHeight));
  Type({"alt+Return"});
  EXPECT_TRUE(HasSize(640, 400));
}

// The close button and Break, while the program waits for a key and while
// it is inside a long BusyDelay that reads no keys.
TEST_F(WindowTest, CloseButtonAndBreakEndTheProgramWithinASecond) {
  for (const bool close : {true, false}) {
    for (const bool busy : {false, true}) {
      SCOPED_TRACE(std::string(close ? "closed" : "Break") +
                   (busy ? " in BusyDelay" : " in WaitKey"));
      ASSERT_NO_FATAL_FAILURE(StartInGraphicsMode());
      if (busy) {
        ASSERT_NO_FATAL_FAILURE(StartBusyLoop());
      }
      if (close) {
        x_.RequestClose(window_);
      } else {
        Type({"ctrl+c"});
      }
      EXPECT_EQ(probe_->WaitForExit(kEndsPromptly), 0);
    }
  }
}

TEST_F(WindowTest, PauseHoldsTheProgramUntilAKeyThatIsNotQueued) {
  ASSERT_NO_FATAL_FAILURE(StartInGraphicsMode());
  Type({"ctrl+s", "x", "z"});
  EXPECT_TRUE(Shows(Headless("Space z")));

  // Held inside a BusyDelay of three seconds, the program uses no processor
  // time, and the delay's time does not run on: it ends only after the
  // Pause, having run its full length.
  Type({"s"});
  ASSERT_TRUE(ShowsText("busy"));
  Type({"ctrl+s"});
  std::this_thread::sleep_for(500ms);
  const double paused = probe_->ProcessorSeconds();
  std::this_thread::sleep_for(500ms);
  EXPECT_LT(probe_->ProcessorSeconds() - paused, 0.05);
  std::this_thread::sleep_for(2500ms);  // past the delay's end, had it run on
  EXPECT_EQ(ReadBack(x_.Capture(window_)).Text().find("done"), std::string::npos);
  Type({"x"});
  EXPECT_TRUE(ShowsText("done"));
  Type({"ctrl+c"});
  EXPECT_EQ(probe_->WaitForExit(kEndsPromptly), 0);
}

// BusyDelay (10000, 200) lasts 20 ms of real time and rests through it. The
// probe times ten of them itself; the median is held to 20 ms +- 25 % and
// the program thread's processor time to a tenth of the wall time. A
// machine busy with other work may stretch a delay (never shorten it), so a
// measure out of bounds is taken once more before it counts.
TEST_F(WindowTest, BusyDelayLastsItsPassesInRealTimeAtRest) {
  ASSERT_NO_FATAL_FAILURE(StartInGraphicsMode());
  double median = 0, shortest = 0, longest = 0, cpu = 100;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    const std::string line = LineForKey("d", "pace ", attempt);
    ASSERT_EQ(std::sscanf(line.c_str(), "pace %lf %lf %lf ms cpu %lf", &median, &shortest,
                          &longest, &cpu),
              4)
        << line;
    if (median >= 15 && median <= 25 && cpu < 10) break;
  }
  EXPECT_GE(shortest, 20.0) << "a delay was cut short";
  EXPECT_GE(median, 15.0);
  EXPECT_LE(median, 25.0);
  EXPECT_LT(cpu, 10.0);
}

// A thousand BusyDelays of 10000 x 1 passes in a row, 0.1 ms each: they add
// up and rest together, so they last their 0.1 s within 15 % and the
// program thread takes under 30 % of a core meanwhile. Taken up to twice
// more when out of bounds: on a loaded machine the program thread is also
// held up between its delays, which no delay makes good.
TEST_F(WindowTest, ShortBusyDelaysKeepTheirPaceAndRestTogether) {
  ASSERT_NO_FATAL_FAILURE(StartInGraphicsMode());
  double total = 0, cpu = 100;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    const std::string line = LineForKey("f", "fast ", attempt);
    ASSERT_EQ(std::sscanf(line.c_str(), "fast %lf ms cpu %lf", &total, &cpu), 2) << line;
    if (total >= 85 && total <= 115 && cpu < 30) break;
  }
  EXPECT_GE(total, 85.0);
  EXPECT_LE(total, 115.0);
  EXPECT_LT(cpu, 30.0);
}

// The probe draws on row 29 0.15 s after a key, while it waits with its
// screen shown and the window has nothing to tick for: the drawing reaches
// the window within 50 ms of its publication. The probe prints when it drew,
// on the system's monotonic clock; the test captures the window over and
// over and holds that no capture that began 50 ms or more after the drawing
// missed it. (A capture shows the window as it was at some moment after the
// capture began; how long captures take on a loaded machine, or under a
// sanitizer, does not count.) Taken once more when out of bounds, as a
// loaded machine may hold up the window thread.
TEST_F(WindowTest, ADrawingWhileTheWindowRestsShowsWithinAFrameOrTwo) {
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
  };
  constexpr int kRow = 29;
  const auto row_pixels = [](const Picture& picture) {
    const auto top = picture.rgb.begin() + (kRow - 1) * 16 * picture.width;
    return std::vector<uint32_t>(top, top + 16 * picture.width);
  };
  ASSERT_NO_FATAL_FAILURE(StartInGraphicsMode());
  std::vector<uint32_t> before = row_pixels(x_.Capture(window_));
  double missed_after = 1, seen_after = 1;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    Type({"w"});
    Picture shown;
    double last_missed = 0, seen = 0;
    const auto give_up = Clock::now() + 30s;
    while (Clock::now() < give_up) {
      const auto began = Clock::now();
      shown = x_.Capture(window_);
      if (shown.width == 640 && row_pixels(shown) != before) {
        seen = seconds(Clock::now());
        break;
      }
      last_missed = seconds(began);
    }
    const std::string line = ReadBack(shown).TextRow(kRow);
    double drawn = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "drawn %lf", &drawn), 1) << "no drawing: " << line;
    missed_after = last_missed - drawn;
    seen_after = seen - drawn;
    if (missed_after < 0.05) break;
    before = row_pixels(shown);
  }
  EXPECT_LT(missed_after, 0.05) << "a capture that began " << missed_after
                                << " s after the drawing missed it; it was seen by "
                                << seen_after << " s";
}

// A blinking prompt rests between its showings and still takes a key.
TEST_F(WindowTest, BlinkingPromptAtRestTakesAKey) {
  ASSERT_NO_FATAL_FAILURE(StartInGraphicsMode());
  Type({"k"});
  ASSERT_TRUE(ShowsText("-> key"));
  std::this_thread::sleep_for(1s);  // some blinks
  Type({"z"});
  EXPECT_TRUE(ShowsText("key 122"));
}

struct BoxAnswer {
  const char* name;
  std::vector<std::string> keys;  // typed into the box, or
  std::optional<screen::DialogChoice> click;  // a button clicked, or
  bool close = false;                         // its close button
  bool goes_on = false;
};

TEST_F(WindowTest, ErrorDialogGoesOnOrEndsTheProgram) {
  const screen::DialogBox box = screen::DialogBox::ForError(
      {5, 100, screen::ErrorDialogTitle(5), screen::ErrorDialogText(5, 100)});
  const Picture box_picture = [&] {
    Picture p{box.width(), box.height(), {}};
    for (uint32_t word : box.Render()) {  // RGBA bytes to 0xRRGGBB
      p.rgb.push_back(((word & 0xFF) << 16) | (word & 0xFF00) | ((word >> 16) & 0xFF));
    }
    return p;
  }();
  const BoxAnswer answers[] = {
      {"Y", {"y"}, {}, false, true},
      {"Enter", {"Return"}, {}, false, true},
      {"Yes clicked", {}, screen::DialogChoice::kYes, false, true},
      {"N", {"n"}, {}, false, false},
      {"Escape", {"Escape"}, {}, false, false},
      {"No clicked", {}, screen::DialogChoice::kNo, false, false},
      {"box closed", {}, {}, true, false},
  };
  for (const BoxAnswer& answer : answers) {
    SCOPED_TRACE(answer.name);
    ASSERT_NO_FATAL_FAILURE(StartInGraphicsMode());
    Type({"e"});
    const std::optional<Window> dialog = WaitForBox("Unhandled Error #5");
    ASSERT_TRUE(dialog.has_value());
    EXPECT_TRUE(Shows(box_picture, *dialog));
    Type({"a"});  // the program window takes no keys meanwhile

    if (!answer.keys.empty()) {
      ASSERT_TRUE(TypeKeys(*dialog, answer.keys));
    } else if (answer.click) {
      for (const auto& b : box.buttons()) {
        if (b.choice != *answer.click) continue;
        ASSERT_TRUE(Xdotool({"mousemove", "--window", std::to_string(*dialog),
                             std::to_string(b.x + b.width / 2),
                             std::to_string(b.y + b.height / 2), "click", "1"}));
      }
    } else {
      x_.RequestClose(*dialog);
    }

    if (answer.goes_on) {
      EXPECT_TRUE(Shows(Headless("Space e", true)));
      EXPECT_FALSE(x_.FindWindow("Unhandled Error #5").has_value());
      x_.RequestClose(window_);
    }
    EXPECT_EQ(probe_->WaitForExit(kEndsPromptly), 0);
  }
}

TEST_F(WindowTest, CriticalErrorBoxEndsTheProgram) {
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close ? "box closed" : "OK by Enter");
    ASSERT_NO_FATAL_FAILURE(StartInGraphicsMode());
    Type({"m"});
    const std::optional<Window> box = WaitForBox("Critical Error #3");
    ASSERT_TRUE(box.has_value());
    if (close) {
      x_.RequestClose(*box);
    } else {
      ASSERT_TRUE(TypeKeys(*box, {"Return"}));
    }
    EXPECT_EQ(probe_->WaitForExit(kEndsPromptly), 0);
  }
}

// A file of its own, removed again at the end of the test.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& stem)
      : path_(testing::TempDir() + stem + "-" + std::to_string(getpid())) {}
  ~ScratchFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST_F(WindowTest, SoundingProgramWithoutAudioOutputEndsAtStartWithoutAWindow) {
  x_.WatchNewWindows();
  ChildProcess probe(WINDOW_PROBE_SOUND, {"ALSOFT_DRIVERS=no-such-driver"});
  EXPECT_EQ(probe.WaitForExit(5s), screen::kExitNoAudioOutput);
  const std::string message = probe.ErrorOutput();
  EXPECT_FALSE(message.empty());
  EXPECT_EQ(message.find('\n'), message.size() - 1) << message;  // one line
  EXPECT_FALSE(x_.NewWindowSeen());
}

// The close button ends a program held by its tune, and the sound device is
// closed as it should be: OpenAL Soft's file writer completes the file's
// header only then.
TEST_F(WindowTest, CloseDuringATuneClosesTheSoundDevice) {
  ScratchFile wave("window-test.wav");
  ScratchFile configuration("window-test-openal.conf");
  std::ofstream(configuration.path()) << "[general]\ndrivers = wave\n[wave]\nfile = "
                                      << wave.path() << "\n";
  ASSERT_NO_FATAL_FAILURE(Start(WINDOW_PROBE_SOUND, {"ALSOFT_CONF=" + configuration.path()}));
  Type({"space"});
  ASSERT_TRUE(Shows(Headless("Space")));
  Type({"t"});  // a tune of 3.5 s that holds the program for about 3.25 s
  ASSERT_TRUE(ShowsText("key 116"));
  x_.RequestClose(window_);
  EXPECT_EQ(probe_->WaitForExit(kEndsPromptly), 0);

  std::ifstream in(wave.path(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 44u);
  ASSERT_EQ(bytes.substr(0, 4), "RIFF");
  uint32_t riff_size = 0;
  std::memcpy(&riff_size, bytes.data() + 4, 4);
  EXPECT_EQ(riff_size, bytes.size() - 8);
}

}  // namespace
}  // namespace window_test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  window_test::VirtualDisplay display(window_test::kDisplayWidth, window_test::kDisplayHeight);
  return RUN_ALL_TESTS();
}
