// Runs a program in a freeglut window with the screen presented through
// OpenGL and its sound through OpenAL Soft. Returns the exit code.
#pragma once

#include "screen/runtime/program.h"

namespace screen {

int RunInWindow(const Program& program);

}  // namespace screen
