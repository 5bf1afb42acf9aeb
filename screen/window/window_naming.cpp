// freeglut maps a window inside glutCreateWindow and offers no call between
// creating and mapping it, nor a way to set an icon. Its calls to Xlib go
// through the dynamic linker, which finds a definition in the executable
// before the library's: this file's XMapWindow names the window and then
// maps it with Xlib's own. The property changes and the map go down the
// same connection in this order, so the server holds them before the map,
// as a window manager reading them at the map request needs.
#include "screen/window/window_naming.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace screen {
namespace {

struct Naming {
  std::string name;
  // Format 32 properties travel as longs on the client side.
  std::vector<long> icon;
};

Naming* g_naming = nullptr;

bool IsTopLevel(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return false;
  if (children != nullptr) XFree(children);
  return parent == root;
}

void Name(Display* display, Window window, const Naming& naming) {
  std::string instance = naming.name;
  std::string window_class = naming.name;
  XClassHint hint{instance.data(), window_class.data()};
  XSetClassHint(display, window, &hint);
  if (!naming.icon.empty()) {
    const Atom icon_atom = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, window, icon_atom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(naming.icon.data()),
                    static_cast<int>(naming.icon.size()));
  }
}

}  // namespace

void NameWindowsBeforeMapping(const std::string& name, std::span<const std::uint32_t> icon) {
  static Naming naming;
  naming.name = name;
  naming.icon.assign(icon.begin(), icon.end());
  g_naming = &naming;
}

}  // namespace screen

// Exported from the executable (see screen/CMakeLists.txt), so that
// freeglut's calls come here.
extern "C" int XMapWindow(Display* display, Window window) {
  using MapWindow = int (*)(Display*, Window);
  static const auto xlib_map_window = reinterpret_cast<MapWindow>(dlsym(RTLD_NEXT, "XMapWindow"));
  if (xlib_map_window == nullptr) {
    std::fprintf(stderr, "cannot find Xlib's XMapWindow: %s\n", dlerror());
    std::abort();
  }
  if (screen::g_naming != nullptr && screen::IsTopLevel(display, window)) {
    screen::Name(display, window, *screen::g_naming);
  }
  return xlib_map_window(display, window);
}
