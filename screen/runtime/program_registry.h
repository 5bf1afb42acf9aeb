// The keyboard programs of the build, by deliverable name: the registry the
// build generates (library screen_program_registry), for the tools and
// hosts that run any of them.
#pragma once

#include <span>
#include <string_view>

#include "screen/runtime/program.h"

namespace screen {

std::span<const Program> KeyboardPrograms();
// The program of that name, or null.
const Program* FindKeyboardProgram(std::string_view name);

}  // namespace screen
