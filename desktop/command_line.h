// The command line every program reads before it opens a window or a sound
// device: --help and --version answer and end; anything else is refused;
// no argument at all runs the program.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "desktop/program_facts.h"

namespace desktop {

// Exit codes of the command line.
constexpr int kExitAnswered = 0;
constexpr int kExitUsage = 2;

// Reads the arguments: an exit code when the program is to end at once,
// having printed its answer (--help, --version on standard output) or its
// refusal (one line on standard error); nothing when it is to run.
std::optional<int> ReadCommandLine(int argc, const char* const* argv, const ProgramFacts& program,
                                   std::FILE* out = stdout, std::FILE* err = stderr);

// The texts it prints.
std::string HelpText(const ProgramFacts& program);
std::string VersionText(const ProgramFacts& program);

}  // namespace desktop
