/*
 * Supports the sound tests from setup to measurement. It writes OpenAL Soft settings that fix the
 * output format, runs a program with its output collected, reads the captured wave file and
 * measures what sounds in it. A capture passes from settings file to child process to wave file,
 * then as one channel's samples into runs of sound whose pitch, length and start are compared with
 * the intro tune. Silence is recognised by samples of exactly 0, so the measurements depend on
 * settings that leave samples unaltered.
 */
#include "sound_test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "screen/sound/sound_renderer.h"

#include <gtest/gtest.h>

extern char** environ;

namespace screen::testing_support {

namespace {

// Removes the folder when the process ends.
class TemporaryFolderForProcess {
 public:
  TemporaryFolderForProcess() : path_(TemporaryFolder()) {}
  ~TemporaryFolderForProcess() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The output's own format, with nothing added to the samples.
std::string ExactSettings(const std::string& drivers) {
  // Dither would put noise into silent stretches, and SoundingRuns would then find no gaps between
  // notes.
  return "[general]\ndrivers = " + drivers +
         "\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
         "dither = false\noutput-limiter = false\n";
}

}  // namespace

void UseExactNullOutput() {
  // Made on the first call and shared by later ones; as a static it lasts until the process exits,
  // so the settings file stays in place between tests.
  static TemporaryFolderForProcess folder;
  std::string path = folder.path() + "/exact.conf";
  WriteTextFile(path, ExactSettings("null"));
  setenv("ALSOFT_CONF", path.c_str(), 1);
  // This variable takes precedence over the file's drivers line, so an inherited value could
  // select another backend.
  unsetenv("ALSOFT_DRIVERS");
}

// Returns a NAME=value entry for a child's environment and leaves this process's own settings
// alone. The folder must already exist.
std::string WaveCaptureEnvironment(const std::string& folder, const std::string& wave_path) {
  std::string path = folder + "/wave.conf";
  WriteTextFile(path, ExactSettings("wave") + "[wave]\nfile = " + wave_path + "\n");
  return "ALSOFT_CONF=" + path;
}

double SoundingRun::Seconds() const { return double(end - begin) / kOutputRate; }
double SoundingRun::BeginSeconds() const { return double(begin) / kOutputRate; }

// Splits samples into runs parted by at least kGap zeros; shorter stretches of zeros stay inside a
// run. With sound at 0 and zeros from 1 to 15, sound at 16 extends the run to end 17; one more
// zero and the sound at 17 opens a new run.
std::vector<SoundingRun> SoundingRuns(const std::vector<int16_t>& mono) {
  constexpr int64_t kGap = 16;
  std::vector<SoundingRun> runs;
  // Starting at kGap lets the first nonzero sample open a run even at index 0, so runs.back()
  // below always has an element.
  int64_t silent = kGap;
  for (int64_t i = 0; i < static_cast<int64_t>(mono.size()); ++i) {
    if (mono[i] == 0) {
      ++silent;
      continue;
    }
    if (silent >= kGap) runs.push_back({i, i + 1});
    runs.back().end = i + 1;
    silent = 0;
  }
  for (SoundingRun& run : runs) {
    run.frequency = ZeroCrossingFrequency(mono.data() + run.begin, run.end - run.begin);
  }
  return runs;
}

void ExpectIntroTune(const std::vector<SoundingRun>& runs, const char* title) {
  ASSERT_GE(runs.size(), std::size(kIntroTuneHertz));
  double worst_pitch = 0, worst_length = 0, worst_start = 0;
  for (size_t i = 0; i < std::size(kIntroTuneHertz); ++i) {
    SCOPED_TRACE(i);
    const double hertz = kIntroTuneHertz[i];
    const double sounding = 7.0 / 8 * kIntroNoteSeconds;
    // Starts are counted from the first run, so leading silence doesn't matter, while a small
    // error in each note adds up and shows in the later ones.
    const double start = runs[0].BeginSeconds() + i * kIntroNoteSeconds;
    EXPECT_NEAR(runs[i].frequency, hertz, hertz * 0.001);
    EXPECT_NEAR(runs[i].Seconds(), sounding, 0.001);
    EXPECT_NEAR(runs[i].BeginSeconds(), start, 0.001);
    worst_pitch = std::max(worst_pitch, std::abs(runs[i].frequency / hertz - 1));
    worst_length = std::max(worst_length, std::abs(runs[i].Seconds() - sounding));
    worst_start = std::max(worst_start, std::abs(runs[i].BeginSeconds() - start));
  }
  std::printf("%s: largest pitch error %.4f %%, sounding length error %.3f ms, "
              "start error %.3f ms\n",
              title, 100 * worst_pitch, 1000 * worst_length, 1000 * worst_start);
}

// Averages over the whole periods between the first and last rising crossing; fewer than two
// crossings give 0. Zeros are skipped, so a crossing that passes through them counts once.
double ZeroCrossingFrequency(const int16_t* samples, size_t count) {
  double first = -1, last = -1;
  int rising = 0;
  size_t previous = count;  // the last sample that was not 0
  for (size_t i = 0; i < count; ++i) {
    if (samples[i] == 0) continue;
    if (previous < count && samples[previous] < 0 && samples[i] > 0) {
      double a = samples[previous], b = samples[i];
      // Places the crossing between samples by a straight line: -100 at 10 and 300 at 11 give 10 +
      // 100 / 400 = 10.25.
      double at = previous + (i - previous) * (-a / (b - a));
      if (rising++ == 0) first = at;
      last = at;
    }
    previous = i;
  }
  return rising < 2 ? 0 : (rising - 1) * kOutputRate / (last - first);
}

namespace {

uint32_t Le32(const std::string& s, size_t at) {
  // Each byte goes through uint8_t because a signed char of 0x80 or more would spread its sign
  // over the higher bits.
  return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 |
         uint32_t(uint8_t(s[at + 2])) << 16 | uint32_t(uint8_t(s[at + 3])) << 24;
}
uint16_t Le16(const std::string& s, size_t at) {
  return uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Walks the chunks up to the first data chunk. A file still being written can be read too: its
// samples so far are returned, with sizes_set false while the header's sizes don't match.
WaveFile ReadWaveFile(const std::string& path) {
  WaveFile wave;
  std::string bytes = ReadAll(path);
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    return wave;
  }
  // The RIFF size leaves out its own eight-byte header.
  bool riff_size_set = Le32(bytes, 4) == bytes.size() - 8;
  int channels = 0, bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    std::string id = bytes.substr(at, 4);
    size_t size = Le32(bytes, at + 4);
    size_t body = at + 8;
    if (id == "fmt ") {
      channels = Le16(bytes, body + 2);
      wave.rate = static_cast<int>(Le32(bytes, body + 4));
      bits = Le16(bytes, body + 14);
    } else if (id == "data") {
      // Also rejects a data chunk that comes before any fmt chunk, since both values are then
      // still 0.
      if (channels != 2 || bits != 16) return wave;
      // An unfinished header leaves the size unset: take what is there.
      size_t available = bytes.size() - body;
      wave.sizes_set = riff_size_set && size == available;
      // A frame is two 16-bit samples, four bytes; an incomplete last frame is dropped, so 4002
      // bytes give 1000 frames.
      size_t frames = std::min(size, available) / 4;
      for (size_t f = 0; f < frames; ++f) {
        wave.left.push_back(static_cast<int16_t>(Le16(bytes, body + 4 * f)));
        wave.right.push_back(static_cast<int16_t>(Le16(bytes, body + 4 * f + 2)));
      }
      wave.read = true;
      return wave;
    }
    // Chunks are padded to an even length: a body of 5 bytes takes up 6.
    at = body + size + (size & 1);
  }
  return wave;
}

std::string TemporaryFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/screen-sound-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return "/tmp";
  return name.data();
}

void WriteTextFile(const std::string& path, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the text is written out before a
  // device or child opens the file.
  std::ofstream(path) << text;
}

// The child gets exactly the variables in env and inherits none from the test. Output goes to
// files, so a talkative child can't block on a full pipe while the test waits for it.
ProcessResult RunProcess(const std::string& path, const std::vector<std::string>& args,
                         const std::vector<std::string>& env) {
  std::string folder = TemporaryFolder();
  std::string out_path = folder + "/out.txt", err_path = folder + "/err.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int flags = O_WRONLY | O_CREAT | O_TRUNC;
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), flags, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), flags, 0644);

  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  ProcessResult result;
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and is reported as -1.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadAll(out_path);
  result.err = ReadAll(err_path);
  std::filesystem::remove_all(folder);
  return result;
}

}  // namespace screen::testing_support
