// Kept apart from the toolkit's headers: Xlib's macros clash with them.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "forms/display_check.h"

namespace forms {

namespace {

// Whether the toolkit will show its windows on an X display: the default,
// unless a platform is chosen by the environment or the command line.
bool UsesXDisplay(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0) return false;
  }
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return platform == nullptr || *platform == '\0' ||
         std::string_view(platform).starts_with("xcb");
}

}  // namespace

bool DisplayReachable(int argc, char** argv) {
  if (!UsesXDisplay(argc, argv)) return true;
  Display* display = XOpenDisplay(nullptr);
  if (display != nullptr) {
    XCloseDisplay(display);
    return true;
  }
  const char* name = std::getenv("DISPLAY");
  const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
  const char* program = argc > 0 ? (slash != nullptr ? slash + 1 : argv[0]) : "program";
  std::fprintf(stderr, "%s: cannot open the display %s\n", program,
               name != nullptr && *name != '\0' ? name : "(DISPLAY is not set)");
  return false;
}

}  // namespace forms
