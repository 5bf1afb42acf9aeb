// Measuring what the sound output played: sounding stretches, their pitch by
// zero crossings, captured wave files and child processes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace screen::testing_support {

// Points OpenAL Soft at a configuration that leaves the samples as they are
// (no dither, no limiter) and plays into nothing in real time. Must run
// before the process's first OpenAL call.
void UseExactNullOutput();

// A configuration file in `folder` for OpenAL Soft's wave-writing backend,
// which captures the samples as they are into `wave_path`. Returns the
// environment entry that points OpenAL Soft at it ("ALSOFT_CONF=...").
std::string WaveCaptureEnvironment(const std::string& folder, const std::string& wave_path);

// A maximal stretch of frames that are not silent, split at gaps of at least
// 16 silent frames.
struct SoundingRun {
  int64_t begin = 0;
  int64_t end = 0;
  double frequency = 0;  // by zero crossings
  double Seconds() const;
  double BeginSeconds() const;
};
std::vector<SoundingRun> SoundingRuns(const std::vector<int16_t>& mono);

// The seven notes of "l21o4c+<b-a>ga-cd", the tune of the programs' help
// and intro screens, in Hz; each sounds 7/8 of 2/21 s.
inline constexpr double kIntroTuneHertz[] = {1108.731, 932.328, 880.000, 1567.982,
                                             1661.219, 1046.502, 1174.659};
inline constexpr double kIntroNoteSeconds = 2.0 / 21;

// Checks sounding runs against the intro tune: pitch within 0.1 %, sounding
// length and start within a millisecond of their places from the first
// run. Prints the largest errors it found under `title`.
void ExpectIntroTune(const std::vector<SoundingRun>& runs, const char* title);

// The frequency of a tone from the time between its first and last rising
// zero crossing, each placed between samples by linear interpolation.
double ZeroCrossingFrequency(const int16_t* samples, size_t count);

// The left and right channels of a 16-bit stereo wave file, with whether the
// file's RIFF and data sizes agree with its length.
struct WaveFile {
  bool read = false;
  bool sizes_set = false;
  int rate = 0;
  std::vector<int16_t> left;
  std::vector<int16_t> right;
};
WaveFile ReadWaveFile(const std::string& path);

struct ProcessResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};
// Runs `path` with `args` and exactly the environment `env` ("NAME=value").
ProcessResult RunProcess(const std::string& path, const std::vector<std::string>& args,
                         const std::vector<std::string>& env);

// A fresh folder under the system's temporary folder.
std::string TemporaryFolder();
void WriteTextFile(const std::string& path, const std::string& text);

}  // namespace screen::testing_support
