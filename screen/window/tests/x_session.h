// What the window tests do to a real X server: start a virtual one, find a
// program's windows, read their pixels, type with xdotool and press the
// close button the way a window manager does.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace window_test {

// An Xvfb server of its own (24-bit colour, which GLX needs), on the first
// free display number; DISPLAY points to it while it lives.
class VirtualDisplay {
 public:
  VirtualDisplay(int width, int height);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  const std::string& name() const { return name_; }

 private:
  pid_t server_ = -1;
  std::string name_;
};

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, the top row first
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
  bool operator==(const Picture&) const = default;
};

// One connection to the display named by DISPLAY.
class XClient {
 public:
  XClient();
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // The mapped top-level window with this title, if any.
  std::optional<Window> FindWindow(const std::string& title);
  std::string Title(Window window);
  // The window's class (WM_CLASS): its instance and class names, empty when
  // it has none.
  std::pair<std::string, std::string> WindowClass(Window window);
  Geometry GetGeometry(Window window);
  Picture Capture(Window window);
  // Asks the window to close as a window manager's close button does
  // (WM_PROTOCOLS / WM_DELETE_WINDOW).
  void RequestClose(Window window);
  // From now on, notes every top-level window that is created.
  void WatchNewWindows();
  // Whether a top-level window was created since WatchNewWindows.
  bool NewWindowSeen();
  // Puts each named key symbol that the keyboard map lacks on a key code
  // that has none, so that typing it needs no remapping at the moment of
  // the key (xdotool's own remapping races with the program reading the
  // key). Do it before the program starts.
  void MapKeys(const std::vector<std::string>& keysym_names);
  // Focuses the window and presses and releases one key (an X key symbol
  // name, "a" or "Return") through the XTEST extension, as xdotool does,
  // returning once the server has taken both: the moment of the key is
  // known to within this call.
  bool PressKey(Window window, const std::string& keysym_name);

 private:
  Display* display_;
};

// Runs xdotool with the arguments; false when it failed.
bool Xdotool(const std::vector<std::string>& arguments);
// Focuses the window (without a window manager focus follows the pointer)
// and types the keys, xdotool's key names.
bool TypeKeys(Window window, const std::vector<std::string>& keys);

// Calls `done` every 20 ms until it holds or the time is up. The default
// limit is far above what anything takes on a quiet machine: a sanitized
// build on a loaded one can take seconds to open a window.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(30));

// A program started in the background.
class ChildProcess {
 public:
  // Extra environment entries as "NAME=value".
  explicit ChildProcess(const std::string& path,
                        const std::vector<std::string>& environment = {});
  ~ChildProcess();  // kills the program if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The exit code once it ended within the limit (-1 for a signal).
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  bool Running();
  pid_t pid() const { return pid_; }
  // Seconds of processor time it has used so far, all threads.
  double ProcessorSeconds() const;
  // What it wrote on standard error so far (after it ended: all of it).
  std::string ErrorOutput() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
  std::string error_file_;
};

}  // namespace window_test
