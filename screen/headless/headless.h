// Runs a program deterministically on a virtual clock with scripted keys and
// returns what it showed and sounded. The tests of every program use this;
// the screen-replay tool is a command line around it.
//
// The virtual clock starts at `time` on `date` and moves only through the
// runtime: a wait or sleep by its length (or to the moment a scripted key
// arrives), a tune or tone by its hold, BusyDelay by kBusyPassSeconds a pass
// (host.h; the window host spends the same in real time), and every other
// runtime call by kStatementSeconds. No real time is spent.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screen/core/music.h"
#include "screen/runtime/host.h"
#include "screen/runtime/program.h"

namespace screen {

inline constexpr double kStatementSeconds = 10e-6;  // 10 microseconds

struct HeadlessOptions {
  std::string time = "00:00:00";    // HH:MM:SS, the virtual clock's start
  std::string date = "01-01-2000";  // MM-DD-YYYY
  // Whitespace-separated keys: a single character is that key; Enter Esc
  // Space Tab Backspace Up Down Left Right Home End PgUp PgDn Ins Del F1..F12
  // name keys. Each key enters the queue when the program next looks at the
  // keyboard and finds the queue empty. @S makes the keys after it (up to the
  // next @) wait until virtual second S after the start and then enter the
  // queue at once, one after the other (with any earlier keys not yet taken;
  // keys beyond the 15 the queue holds are lost).
  std::string keys;
  // The run stops when virtual time passes this many seconds after the start.
  double until = 3600;
  bool continue_on_error = false;  // the answer to every ErrorDialog
};

struct HeadlessResult {
  enum class Outcome { kEnded, kWaiting, kUntil };
  Outcome outcome = Outcome::kEnded;
  int exit_code = 0;
  double seconds = 0;  // virtual seconds run
  int width = 640;
  int height = 480;
  std::vector<uint8_t> pixels;  // the final screen, width x height indices
  // One line per sound: "12.345 music \"o4l12d\"", "1.000 tone 640 1", ...
  std::vector<std::string> sounds;
  // The same sounds as the sound output plays them.
  std::vector<Sound> played;
  // One line per error: "error 5 line 120", or "critical error 3".
  std::vector<std::string> errors;

  uint8_t PixelAt(int x, int y) const { return pixels[y * width + x]; }
  // Text row 1-30 read back from the pixels as 80 UTF-8 characters (a blank
  // for a black cell, U+FFFD for a cell that shows no single glyph).
  std::string TextRow(int row) const;
  // The colour of the glyph in a cell (0 for a black cell, -1 for a mixed one).
  int CellColour(int row, int column) const;
  // All rows, each ended by "\n".
  std::string Text() const;
  // The last line of screen-replay: "ended N", "waiting" or "until".
  std::string OutcomeLine() const;
  // Sixteen hex digits that change with anything above: the outcome, the
  // exit code, the virtual seconds, the screen and the sound and error logs.
  // Equal digests mean equal runs, on any machine the tool runs on.
  std::string Digest() const;
};

// A script or option that cannot be read throws std::invalid_argument
// before the program starts.
HeadlessResult RunHeadless(const Program& program, const HeadlessOptions& options);
// The same for a routine of a program's own, as if it were its main routine.
HeadlessResult RunHeadless(const std::function<void()>& main, const HeadlessOptions& options,
                           bool plays_sound = true);

// Sees every run of a program by RunHeadless(Program, ...) in this process,
// once it has ended (null: none). For the tests' record of their runs, which
// other builds of the runtime replay (screen-replay --verify).
using ProgramRunObserver = void (*)(const Program& program, const HeadlessOptions& options,
                                    const HeadlessResult& result);
void ObserveProgramRuns(ProgramRunObserver observer);

// A run as one line of tab-separated fields, and back: the program's name,
// whether it plays sound, the options, then the run's digest. Keys are
// written one blank apart (a script means the same however it is spaced).
struct RecordedRun {
  std::string program;
  bool plays_sound = true;
  HeadlessOptions options;
  std::string digest;
};
std::string RecordLine(const RecordedRun& run);
// Nothing when the line is not such a record.
std::optional<RecordedRun> ReadRecordLine(const std::string& line);

}  // namespace screen
