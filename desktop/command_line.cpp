#include "desktop/command_line.h"

#include <string_view>

namespace desktop {
namespace {

// The usage in one language: what the program is, how it ends and pauses,
// the keys its window adds to the program's own, running it without sound
// and where its manual page is, which lists the program's own keys.
struct HelpWords {
  std::string_view usage;
  std::string_view keyboard_start;
  std::string_view full_screen;
  std::string_view pause;
  std::string_view end;
  std::string_view close;
  std::string_view form_start;
  std::string_view no_sound;
  std::string_view manual;
};

constexpr HelpWords kEnglish{
    "Usage",
    "Started without arguments it opens its window; its own keys, screen by\n"
    "screen, are in its manual page. The window also takes:\n",
    "full screen and back",
    "pause until the next key",
    "end the program at once",
    "Closing the window ends the program too.\n",
    "Started without arguments it opens its form, worked with the mouse: the\n"
    "scroll bars, option buttons and check boxes on its right set the picture,\n"
    "\"show Info\" shows the information text, and \"End\" or closing the form\n"
    "ends the program.\n",
    "Without a sound device it ends at once with exit code 111; to run it\n"
    "without sound:",
    "Manual page",
};

constexpr HelpWords kDutch{
    "Gebruik",
    "Zonder argumenten opent het zijn venster; zijn eigen toetsen, scherm voor\n"
    "scherm, staan in zijn handleiding. Het venster kent ook:\n",
    "volledig scherm en terug",
    "pauze tot de volgende toets",
    "het programma meteen be\xC3\xABindigen",
    "Het venster sluiten be\xC3\xABindigt het programma ook.\n",
    "Zonder argumenten opent het zijn formulier, met de muis te bedienen.\n",
    "Zonder geluidsapparaat eindigt het meteen met afsluitcode 111; zonder\n"
    "geluid starten:",
    "Handleiding",
};

void AppendHelp(std::string& text, const ProgramFacts& program, const HelpWords& words,
                std::string_view what) {
  const std::string name(program.name);
  text += name + " - " + std::string(what) + "\n";
  text += std::string(words.usage) + ": " + name + " [--help | --version]\n\n";
  if (program.kind == ProgramKind::kForm) {
    text += words.form_start;
  } else {
    text += words.keyboard_start;
    text += "  Alt+Enter   " + std::string(words.full_screen) + "\n";
    text += "  Ctrl+S      " + std::string(words.pause) + "\n";
    text += "  Ctrl+C      " + std::string(words.end) + "\n";
    text += words.close;
  }
  if (program.plays_sound) {
    text += "\n" + std::string(words.no_sound) + " ALSOFT_DRIVERS=null " + name + "\n";
  }
  text += "\n" + std::string(words.manual) + ": man " + name + "\n";
}

// An argument as one line can show it: control characters become "?".
std::string Printable(std::string_view argument) {
  std::string shown(argument);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown;
}

}  // namespace

std::string HelpText(const ProgramFacts& program) {
  std::string text;
  const bool dutch = program.texts.starts_with("nl") && !program.what_nl.empty();
  if (dutch) AppendHelp(text, program, kDutch, program.what_nl);
  // Texts in both languages: the help in both, Dutch first as on the screens.
  if (dutch && program.texts == "nl+en") text += "\n";
  if (!dutch || program.texts == "nl+en") AppendHelp(text, program, kEnglish, program.what);
  return text;
}

std::string VersionText(const ProgramFacts& program) {
  return std::string(program.name) + " (screen-programs) " SCREEN_PROGRAMS_VERSION "\n";
}

std::optional<int> ReadCommandLine(int argc, const char* const* argv, const ProgramFacts& program,
                                   std::FILE* out, std::FILE* err) {
  // Every argument is checked before any is answered: a mistyped one is
  // never passed over.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument != "--help" && argument != "--version") {
      const std::string name(program.name);
      std::fprintf(err, "%s: unknown argument '%s'; see %s --help\n", name.c_str(),
                   Printable(argument).c_str(), name.c_str());
      return kExitUsage;
    }
  }
  if (argc < 2) return std::nullopt;
  const std::string text =
      std::string_view(argv[1]) == "--help" ? HelpText(program) : VersionText(program);
  std::fputs(text.c_str(), out);
  return std::fflush(out) == 0 ? kExitAnswered : 1;
}

}  // namespace desktop
