// screen-replay: runs a keyboard program on the headless host and writes
// what it showed and sounded. A test tool; see --help.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "png_file.h"
#include "screen/headless/headless.h"
#include "screen/runtime/program_registry.h"
#include "screen/sound/sound_renderer.h"

namespace {

// Kept apart from the 1 that Verify returns when digests differ, so a caller can tell a changed
// result from a run that could not be made.
constexpr int kToolFailed = 2;

const char kUsage[] =
    "usage: screen-replay PROGRAM [--time HH:MM:SS] [--date MM-DD-YYYY] [--keys SCRIPT]\n"
    "                     [--until SECONDS] [--png FILE] [--text FILE] [--sound FILE]\n"
    "                     [--errors yes|no] [--screen FILE] [--samples FILE]\n"
    "       screen-replay --verify RECORD...\n";

// The usage goes through "%s", but the long help text is itself the format string. Its two %g take
// the values after it in order, scaled to microseconds and nanoseconds, so a literal percent sign
// added to the text has to be doubled.
void PrintHelp() {
  std::printf("%s", kUsage);
  std::printf(
      "\n"
      "Runs the keyboard program PROGRAM on a virtual clock with scripted keys. The\n"
      "same arguments always give the same output, byte for byte.\n"
      "\n"
      "  --time HH:MM:SS      the clock's start time of day (default 00:00:00)\n"
      "  --date MM-DD-YYYY    the clock's start date (default 01-01-2000)\n"
      "  --keys SCRIPT        keys, separated by blanks: a single character is that\n"
      "                       key; Enter Esc Space Tab Backspace Up Down Left Right\n"
      "                       Home End PgUp PgDn Ins Del F1 ... F12 name keys. Each key\n"
      "                       enters the queue when the program next looks at the\n"
      "                       keyboard (a poll, a wait or an entry) and finds it empty.\n"
      "                       @S makes the keys after it, up to the next @, wait until\n"
      "                       virtual second S and then enter the queue at once (with\n"
      "                       any earlier keys still waiting; beyond 15 keys are lost)\n"
      "  --until SECONDS      stop when virtual time passes this (default 3600)\n"
      "  --png FILE           the final screen as a PNG in the palette's colours,\n"
      "                       640 x 480 (640 x 400 in the opening text mode)\n"
      "  --text FILE          the final screen's text rows (30, or 25 in the text\n"
      "                       mode), 80 characters each, read back from the pixels\n"
      "                       in UTF-8: a cell showing one glyph in one colour on\n"
      "                       black gives its code page 437 character, a black cell\n"
      "                       a blank, any other cell U+FFFD\n"
      "  --sound FILE         one line per sound: its virtual start time (when it\n"
      "                       starts to sound, behind any sound before it) in seconds,\n"
      "                       then music \"<string>\", tone <hz> <ticks> or alert\n"
      "  --errors yes|no      the answer to every error dialog (default no); each\n"
      "                       error is logged on standard error\n"
      "  --screen FILE        the final screen's colour numbers (0-15), one byte a\n"
      "                       pixel, row by row from the top\n"
      "  --samples FILE       the sounds' samples as the sound output plays them,\n"
      "                       one sound after the other without the silences\n"
      "                       between them: 44100 a second, 16-bit little-endian\n"
      "\n"
      "The virtual clock moves only through the runtime; no real time is spent:\n"
      "  every runtime call                %g microseconds\n"
      "  a BusyDelay pass                  %g nanoseconds\n"
      "  a wait or sleep                   its length, or up to the scripted key that\n"
      "                                    ends it\n"
      "  a tune or tone                    until a quarter second of it is left\n"
      "                                    (the alert tone: until it has sounded)\n"
      "\n"
      "--verify replays every run of the RECORD files (as the programs' tests write\n"
      "them with SCREEN_REPLAY_RECORD set to a folder) and checks that each gives\n"
      "the same digest of its outcome, screen, sound and errors; it lists those that\n"
      "do not and exits with 1 if there are any.\n"
      "\n"
      "The run stops when the program ends, when it waits for a key and the script\n"
      "has none left, or when virtual time passes --until. The last line on\n"
      "standard output says which: \"ended N\" with the exit code, \"waiting\" or\n"
      "\"until\". The exit status is 0 unless the tool itself failed.\n"
      "\n"
      "Programs:",
      screen::kStatementSeconds * 1e6, screen::kBusyPassSeconds * 1e9);
  for (const screen::Program& program : screen::KeyboardPrograms()) {
    // The precision limits the read to the name's own length, so the name needs no terminating
    // null.
    std::printf(" %.*s", static_cast<int>(program.name.size()), program.name.data());
  }
  std::printf("\n");
}

// Gives back the exit status so that a caller can write "return Fail(...)". The message goes to
// standard error, which leaves standard output to the outcome line.
int Fail(const std::string& message) {
  std::fprintf(stderr, "screen-replay: %s\n", message.c_str());
  return kToolFailed;
}

bool WriteText(const std::string& path, const std::string& text) {
  // Binary mode keeps line ends and raw bytes as they are on every platform; the screen numbers
  // and the samples are written through here too.
  std::ofstream file(path, std::ios::binary);
  file << text;
  // Closing flushes the buffer, so the stream is tested only afterwards and a full disk shows up
  // in the result. A file that could not be opened gives false as well.
  file.close();
  return static_cast<bool>(file);
}

// The last line gets its newline too, and an empty list gives an empty text.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The sounds' samples back to back, 16-bit little-endian.
std::string Samples(const std::vector<screen::Sound>& sounds) {
  std::string bytes;
  std::vector<int16_t> samples(4096);
  for (const screen::Sound& sound : sounds) {
    // A renderer serves one sound and is drained in blocks of up to 4096 samples; a count of 0
    // ends the sound.
    screen::SoundRenderer renderer(sound);
    while (const std::size_t count = renderer.Render(samples.data(), samples.size())) {
      for (std::size_t i = 0; i < count; ++i) {
        // Going through the unsigned type makes the shift bring down plain bits whatever the sign:
        // -2 becomes 0xFFFE and is written as FE, then FF. The order does not depend on the
        // machine.
        const auto sample = static_cast<uint16_t>(samples[i]);
        bytes += static_cast<char>(sample & 0xFF);
        bytes += static_cast<char>(sample >> 8);
      }
    }
  }
  return bytes;
}

// Replays the recorded runs; 0 when all give their digests again.
int Verify(int count, char** paths) {
  // An unreadable file, a malformed line or an unknown program stops the whole check with
  // kToolFailed, while a differing run is only counted and the replay goes on.
  int runs = 0;
  int differ = 0;
  for (int i = 0; i < count; ++i) {
    std::ifstream file(paths[i]);
    if (!file) return Fail(std::string("cannot read ") + paths[i]);
    std::string line;
    // Counting from 1 makes `where` read as path:line, the way an editor numbers the record's
    // lines.
    for (int number = 1; std::getline(file, line); ++number) {
      const std::optional<screen::RecordedRun> run = screen::ReadRecordLine(line);
      const std::string where = std::string(paths[i]) + ":" + std::to_string(number);
      if (!run) return Fail(where + ": not a recorded run");
      const screen::Program* registered = screen::FindKeyboardProgram(run->program);
      if (registered == nullptr) return Fail(where + ": no program named " + run->program);
      // Name and entry point come from the registry, but plays_sound comes from the record, so the
      // run is repeated with the setting it was recorded with.
      const screen::Program program{registered->name, registered->main, run->plays_sound};
      std::string digest;
      try {
        digest = screen::RunHeadless(program, run->options).Digest();
      } catch (const std::exception& failure) {
        // The failure text takes the digest's place, so a run that throws is compared and reported
        // like the others and does not end the check.
        digest = std::string("failed: ") + failure.what();
      }
      ++runs;
      if (digest != run->digest) {
        ++differ;
        std::printf("differs: %s (replayed: %s)\n", where.c_str(), digest.c_str());
      }
    }
  }
  std::printf("%d runs replayed, %d differ\n", runs, differ);
  return differ == 0 ? 0 : 1;
}

}  // namespace

// Reads all arguments before anything runs, then runs the program and writes the files asked for.
// The first failed write ends the tool, and files written before it stay.
int main(int argc, char** argv) {
  // Recognised only as the first argument; everything after it is taken as a record path.
  if (argc >= 2 && std::strcmp(argv[1], "--verify") == 0) return Verify(argc - 2, argv + 2);
  std::string program_name, png_path, text_path, sound_path, screen_path, samples_path;
  screen::HeadlessOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // Acts as soon as it is reached, even if a later argument is wrong. In "--keys --help" it is
    // the value of --keys and is not seen here.
    if (argument == "--help" || argument == "-h") {
      PrintHelp();
      return 0;
    }
    // Searching at position 0 only tests for a leading "--", so an argument with a single dash,
    // other than -h, counts as the program's name.
    if (argument.rfind("--", 0) != 0) {
      if (!program_name.empty()) return Fail("one program only\n" + std::string(kUsage));
      program_name = argument;
      continue;
    }
    // Each option from here on takes a value, so an unknown option at the very end is reported as
    // lacking one.
    if (i + 1 == argc) return Fail(argument + " needs a value");
    const std::string value = argv[++i];
    if (argument == "--time") {
      options.time = value;
    } else if (argument == "--date") {
      options.date = value;
    } else if (argument == "--keys") {
      options.keys = value;
    } else if (argument == "--until") {
      // `used` receives the number of characters read, and the whole value has to be used up: "5s"
      // reads 1 of 2 and is refused. An empty value also has size 0, so the check for 0 is needed
      // beside the comparison.
      std::size_t used = 0;
      try {
        options.until = std::stod(value, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used == 0 || used != value.size()) return Fail("--until needs seconds: " + value);
    } else if (argument == "--png") {
      png_path = value;
    } else if (argument == "--text") {
      text_path = value;
    } else if (argument == "--sound") {
      sound_path = value;
    } else if (argument == "--screen") {
      screen_path = value;
    } else if (argument == "--samples") {
      samples_path = value;
    } else if (argument == "--errors") {
      if (value != "yes" && value != "no") return Fail("--errors takes yes or no");
      options.continue_on_error = value == "yes";
    } else {
      return Fail("unknown option " + argument + "\n" + kUsage);
    }
  }
  if (program_name.empty()) return Fail(std::string("no program named\n") + kUsage);

  const screen::Program* program = screen::FindKeyboardProgram(program_name);
  if (program == nullptr) return Fail("no program named " + program_name + " (see --help)");

  screen::HeadlessResult result;
  try {
    // Bad option values come back as std::invalid_argument and are shown by their message alone.
    // That handler has to stand before the one for its base class std::exception, which would
    // otherwise take them too.
    result = screen::RunHeadless(*program, options);
  } catch (const std::invalid_argument& bad) {
    return Fail(bad.what());
  } catch (const std::exception& failure) {
    return Fail(program_name + " failed: " + failure.what());
  }

  // Logged before any file is written, so a failed write does not hide the program's errors.
  std::fputs(Lines(result.errors).c_str(), stderr);
  std::string error;
  // An empty path means the output was not asked for, and the test in front keeps the work from
  // being done at all.
  if (!png_path.empty() && !replay::WritePng(result, png_path, error)) return Fail(error);
  if (!text_path.empty() && !WriteText(text_path, result.Text())) {
    return Fail("cannot write " + text_path);
  }
  if (!sound_path.empty() && !WriteText(sound_path, Lines(result.sounds))) {
    return Fail("cannot write " + sound_path);
  }
  // Built from iterators, the string keeps its length across zero bytes, so pixels of colour 0
  // reach the file.
  if (!screen_path.empty() &&
      !WriteText(screen_path, std::string(result.pixels.begin(), result.pixels.end()))) {
    return Fail("cannot write " + screen_path);
  }
  // Rendered from result.played, while --sound writes the text lines of result.sounds.
  if (!samples_path.empty() && !WriteText(samples_path, Samples(result.played))) {
    return Fail("cannot write " + samples_path);
  }
  // Reached only when each requested file has been written, so the outcome line also tells that
  // the outputs are complete.
  std::printf("%s\n", result.OutcomeLine().c_str());
  return 0;
}
