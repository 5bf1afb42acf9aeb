// What a deliverable knows about itself beside its code: its name, what it
// is, the language of its texts, whether it sounds, and its window icon.
// Each program's facts are generated at build time from the catalogue
// (cmake/catalogue.tsv) by add_program_facts, its icon from the pictures of
// its installed icons.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace desktop {

enum class ProgramKind { kKeyboard, kForm };

struct ProgramFacts {
  std::string_view name;     // the deliverable, e.g. "kelvaro"
  std::string_view what;     // what it is, in English ("two-worm simulation game")
  std::string_view what_nl;  // the same in Dutch; empty when its texts have no Dutch
  std::string_view texts;    // the language of its texts: "en", "nl", "nl+en" or empty
  bool plays_sound;          // ends with exit code 111 without a sound device
  ProgramKind kind;
};

// The program this executable is.
extern const ProgramFacts kThisProgram;

// Its window icon as the property _NET_WM_ICON holds it: for each size the
// width, the height and then its pixels row by row as 0xAARRGGBB (alpha
// not premultiplied). Empty for a program without icons (a test program).
extern const std::span<const std::uint32_t> kThisProgramIcon;

}  // namespace desktop
