// The programs screen-replay knows, by deliverable name.
#pragma once

#include <span>

#include "screen/runtime/program.h"

namespace replay {
std::span<const screen::Program> Programs();
}
