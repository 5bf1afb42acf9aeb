// Runs a program in a freeglut window with the screen presented through
// OpenGL and its sound through OpenAL Soft. Returns the exit code. The
// window bears the program's icon (_NET_WM_ICON's cardinals), if it has one.
#pragma once

#include <cstdint>
#include <span>

#include "screen/runtime/program.h"

namespace screen {

int RunInWindow(const Program& program, std::span<const std::uint32_t> icon = {});

}  // namespace screen
