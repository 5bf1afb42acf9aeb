// window-icon-probe: starts a program under a display without a window
// manager and stands in for one: it takes the program's request to map its
// first top-level window and, at that moment, before the window shows,
// reads what a window manager reads there: the window's class and its icon
// (_NET_WM_ICON). It writes the class to OUT_DIR/class and each size of the
// icon to OUT_DIR/WIDTHxHEIGHT.pam, maps the window, ends the program and
// exits 0; 1 when no window came within the time or the program ended
// first. A test tool.
// usage: window-icon-probe OUT_DIR SECONDS PROGRAM [ARGUMENT...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool redirect_refused = false;

int NoteRedirectRefused(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) redirect_refused = true;
  return 0;
}

// The window's whole _NET_WM_ICON, as cardinals.
std::vector<unsigned long> ReadIcon(Display* display, Window window) {
  const Atom icon_atom = XInternAtom(display, "_NET_WM_ICON", False);
  std::vector<unsigned long> cardinals;
  long offset = 0;
  for (;;) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, icon_atom, offset, 65536, False, XA_CARDINAL, &type,
                           &format, &count, &left, &data) != Success) {
      break;
    }
    if (type == XA_CARDINAL && format == 32) {
      const auto* longs = reinterpret_cast<const unsigned long*>(data);
      cardinals.insert(cardinals.end(), longs, longs + count);
    }
    if (data != nullptr) XFree(data);
    if (type != XA_CARDINAL || left == 0) break;
    offset += static_cast<long>(count);
  }
  return cardinals;
}

// Each size as a PAM image (RGB_ALPHA); false when the cardinals run short.
bool WriteIcons(const std::vector<unsigned long>& cardinals, const std::string& folder) {
  std::size_t at = 0;
  while (at < cardinals.size()) {
    if (cardinals.size() - at < 2) return false;
    const unsigned long width = cardinals[at];
    const unsigned long height = cardinals[at + 1];
    at += 2;
    if (width == 0 || height == 0 || (cardinals.size() - at) / width < height) return false;
    std::ofstream out(folder + "/" + std::to_string(width) + "x" + std::to_string(height) +
                      ".pam", std::ios::binary);
    out << "P7\nWIDTH " << width << "\nHEIGHT " << height
        << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    for (unsigned long i = 0; i < width * height; ++i) {
      const unsigned long argb = cardinals[at + i];
      const char pixel[4] = {char(argb >> 16), char(argb >> 8), char(argb), char(argb >> 24)};
      out.write(pixel, 4);
    }
    at += width * height;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: window-icon-probe OUT_DIR SECONDS PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const double seconds = std::atof(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window-icon-probe: cannot open the display\n");
    return 2;
  }
  // Only one client may take the map requests: a window manager would.
  XSetErrorHandler(NoteRedirectRefused);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(display, False);
  if (redirect_refused) {
    std::fprintf(stderr, "window-icon-probe: a window manager runs on this display\n");
    return 2;
  }

  const pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[3], argv + 3);
    std::perror("window-icon-probe: exec");
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  int result = 1;
  bool done = false;
  while (!done) {
    while (!done && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ConfigureRequest) {
        // Granted as asked, as with no window manager.
        const XConfigureRequestEvent& request = event.xconfigurerequest;
        XWindowChanges changes{request.x, request.y, request.width, request.height,
                               request.border_width, request.above, request.detail};
        XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask),
                         &changes);
      } else if (event.type == MapRequest) {
        const Window window = event.xmaprequest.window;
        XClassHint hint{};
        std::string window_class = "(none)";
        if (XGetClassHint(display, window, &hint) != 0) {
          window_class = std::string(hint.res_name) + " " + hint.res_class;
          XFree(hint.res_name);
          XFree(hint.res_class);
        }
        std::ofstream(folder + "/class") << window_class << "\n";
        const bool whole = WriteIcons(ReadIcon(display, window), folder);
        if (!whole) std::fprintf(stderr, "window-icon-probe: the icon's sizes run short\n");
        XMapWindow(display, window);
        XSync(display, False);
        result = whole ? 0 : 1;
        done = true;
      }
    }
    if (done) break;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "window-icon-probe: %s ended before it mapped a window\n", argv[3]);
      return 1;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      std::fprintf(stderr, "window-icon-probe: no window of %s within %s s\n", argv[3], argv[2]);
      break;
    }
    // Wake on the display's events, and now and then to see the program.
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(std::min<long>(left.count(), 100)));
  }
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  XCloseDisplay(display);
  return result;
}
