// The main routine of the programs' tests: GoogleTest's, and with
// SCREEN_REPLAY_RECORD set to a folder, a record of every run of a program
// the tests make (one file per process), which screen-replay --verify
// replays on another build of the runtime.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "screen/headless/headless.h"

namespace {

std::string g_record_file;

void RecordRun(const screen::Program& program, const screen::HeadlessOptions& options,
               const screen::HeadlessResult& result) {
  screen::RecordedRun run{std::string(program.name), program.plays_sound, options,
                          result.Digest()};
  FILE* file = std::fopen(g_record_file.c_str(), "a");
  if (file == nullptr) {
    std::fprintf(stderr, "cannot record the run in %s\n", g_record_file.c_str());
    std::abort();
  }
  std::fprintf(file, "%s\n", screen::RecordLine(run).c_str());
  std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (const char* folder = std::getenv("SCREEN_REPLAY_RECORD"); folder != nullptr && *folder) {
    g_record_file = std::string(folder) + "/runs-" + std::to_string(getpid()) + ".tsv";
    screen::ObserveProgramRuns(&RecordRun);
  }
  return RUN_ALL_TESTS();
}
