// The final screen as a PNG in the exact palette colours.
#pragma once

#include <string>

#include "screen/headless/headless.h"

namespace replay {

// Writes the screen as an 8-bit RGB PNG; false (with `error` set) when the
// file cannot be written.
bool WritePng(const screen::HeadlessResult& result, const std::string& path, std::string& error);

}  // namespace replay
