// A keyboard program as a host runs it.
#pragma once

#include <string_view>

namespace screen {

struct Program {
  std::string_view name;  // the deliverable's name, e.g. "kelvaro"
  void (*main)();         // the main routine; it ends through EndProgram
  bool plays_sound;       // opens the sound output at start
};

}  // namespace screen
