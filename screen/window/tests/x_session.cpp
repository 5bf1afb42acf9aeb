/*
 * Runs a private X server and the programs under test as child processes, and watches and drives
 * their windows over Xlib. The order matters: VirtualDisplay sets DISPLAY in this process's
 * environment, XClient connects to whatever DISPLAY names, and ChildProcess hands the same
 * environment on, so the server has to come first. FindWindow yields the window id that the calls
 * for pixels, keys and closing take. Requests to a window return without waiting for the program's
 * reaction, which a test polls for with WaitUntil; WaitForExit is built on that same loop.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace window_test {

VirtualDisplay::VirtualDisplay(int width, int height) {
  // -displayfd lets the server pick a free display number and say which
  // once it accepts connections, so parallel test runs never collide.
  int ready[2];
  if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
  // The pipe is not close-on-exec, so its write end has the same number in the server.
  const std::string fd = std::to_string(ready[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen,
                                   "-nolisten", "tcp", "-nolisten", "unix-abstract",
                                   // no reset between tests, when no client is left
                                   "-noreset"};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must stay unchanged until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, ready[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int rc = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this copy of the write end left open, the read below would block forever if the server
  // died without writing.
  close(ready[1]);
  if (rc != 0) {
    close(ready[0]);
    throw std::runtime_error("cannot start Xvfb");
  }
  // The server writes its number and a newline: "99\n" makes the name ":99". End of file before
  // any digit means that it exited early.
  std::string number;
  char c;
  while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  name_ = ":" + number;
  setenv("DISPLAY", name_.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
  if (server_ > 0) {
    kill(server_, SIGTERM);
    // Collects the ended server, so that no zombie stays behind and it is gone when the destructor
    // returns.
    waitpid(server_, nullptr, 0);
  }
}

XClient::XClient() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) throw std::runtime_error("cannot open the display");
}

XClient::~XClient() { XCloseDisplay(display_); }

std::string XClient::Title(Window window) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(display_, window, &name) && name != nullptr) title = name;
  if (name != nullptr) XFree(name);
  return title;
}

std::pair<std::string, std::string> XClient::WindowClass(Window window) {
  // Both start as null, so the frees below hold whether or not the call filled them in.
  XClassHint hint{nullptr, nullptr};
  std::pair<std::string, std::string> names;
  if (XGetClassHint(display_, window, &hint)) {
    if (hint.res_name != nullptr) names.first = hint.res_name;
    if (hint.res_class != nullptr) names.second = hint.res_class;
  }
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  return names;
}

// Looks only at direct children of the root, in stacking order from the bottom, so of two viewable
// windows with one title the lower is found.
std::optional<Window> XClient::FindWindow(const std::string& title) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  std::optional<Window> found;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
    return found;
  }
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, children[i], &attributes) &&
        attributes.map_state == IsViewable && Title(children[i]) == title) {
      found = children[i];
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

Geometry XClient::GetGeometry(Window window) {
  XWindowAttributes a;
  // A failed query gives all zeros; otherwise x and y are relative to the parent, which is the
  // root for a top-level window.
  if (!XGetWindowAttributes(display_, window, &a)) return {};
  return {a.x, a.y, a.width, a.height};
}

Picture XClient::Capture(Window window) {
  const Geometry g = GetGeometry(window);
  Picture picture;
  XImage* image = XGetImage(display_, window, 0, 0, g.width, g.height, AllPlanes, ZPixmap);
  if (image == nullptr) return picture;
  picture.width = g.width;
  picture.height = g.height;
  picture.rgb.resize(static_cast<size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      // Rows follow one another: at width 640, the pixel x=3, y=2 lands at 2 * 640 + 3 = 1283. The
      // mask clears the bits above the 24 of colour, which would otherwise count when pictures are
      // compared.
      picture.rgb[static_cast<size_t>(y) * g.width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    }
  }
  XDestroyImage(image);
  return picture;
}

void XClient::RequestClose(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  // Format 32 makes Xlib read the data as longs, the form in which atoms and times are sent.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events it selected.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

void XClient::WatchNewWindows() {
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  XSync(display_, True);  // drops what came before
}

bool XClient::NewWindowSeen() {
  // The round trip brings in every event the server has produced so far, so the check below need
  // not block.
  XSync(display_, False);
  XEvent event;
  // Takes the event off the queue: each creation is reported by one call.
  return XCheckTypedEvent(display_, CreateNotify, &event);
}

void XClient::MapKeys(const std::vector<std::string>& keysym_names) {
  int min_code = 0, max_code = 0;
  XDisplayKeycodes(display_, &min_code, &max_code);
  int per_code = 0;
  const int count = max_code - min_code + 1;
  KeySym* map = XGetKeyboardMapping(display_, KeyCode(min_code), count, &per_code);
  // The map holds per_code entries for each code: with min_code 8 and per_code 7, code 10 starts
  // at entry 14. A code is free only if its whole row is empty.
  const auto unused = [&](int code) {
    for (int i = 0; i < per_code; ++i) {
      if (map[(code - min_code) * per_code + i] != NoSymbol) return false;
    }
    return true;
  };
  // The search runs downwards and does not restart for each name, since the codes above were
  // already found taken.
  int code = max_code;
  for (const std::string& name : keysym_names) {
    KeySym symbol = XStringToKeysym(name.c_str());
    if (symbol == NoSymbol) throw std::runtime_error("no key symbol " + name);
    if (XKeysymToKeycode(display_, symbol) != 0) continue;
    while (code >= min_code && !unused(code)) --code;
    if (code < min_code) throw std::runtime_error("no free key code for " + name);
    XChangeKeyboardMapping(display_, code, 1, &symbol, 1);
    // Marks the code as taken in the local copy too, or the next name would overwrite it.
    map[(code - min_code) * per_code] = symbol;
  }
  XFree(map);
  XSync(display_, False);
}

bool XClient::PressKey(Window window, const std::string& keysym_name) {
  const KeySym symbol = XStringToKeysym(keysym_name.c_str());
  // Code 0 is no valid key code, so it stands for both an unknown name and a symbol no key has.
  const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
  if (code == 0) return false;
  // The server handles one connection's requests in order, so the focus is set before the key
  // arrives.
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XSync(display_, False);
  return true;
}

bool Xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = {"xdotool"};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  // An end by a signal counts as failure, like a nonzero exit code.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool TypeKeys(Window window, const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"windowfocus", "--sync", std::to_string(window),
                                   "key", "--delay", "30"};
  args.insert(args.end(), keys.begin(), keys.end());
  return Xdotool(args);
}

// The condition is tested before the clock, so it is called at least once even with a zero limit.
// The limit is not exact: a slow call or the last sleep can run past it.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& environment) {
  // Each given entry takes the place of the caller's variable of that name:
  // with both in the environment, which one counts is up to the child.
  const auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const bool replaced = std::any_of(environment.begin(), environment.end(),
                                      [&](const std::string& given) {
                                        return name_of(given) == name_of(entry);
                                      });
    if (!replaced) env.push_back(entry);
  }
  // A given "LANG=C" has displaced an inherited "LANG=en_US.UTF-8" by now and is added here.
  env.insert(env.end(), environment.begin(), environment.end());
  // Pointers are taken only once env is complete, as growing it could move the strings.
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  // A writable array, because mkstemp replaces the X characters with the name it chose.
  char name[] = "/tmp/window-test-stderr-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  error_file_ = name;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, error_file_.c_str(), O_WRONLY | O_TRUNC, 0);
  std::string program = path;
  char* argv[] = {program.data(), nullptr};
  const int rc = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + path);
}

ChildProcess::~ChildProcess() {
  // Running also collects a child that has ended, so the signal goes only to a process whose id is
  // still its own.
  if (Running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  std::remove(error_file_.c_str());
}

bool ChildProcess::Running() {
  // A child can be collected only once; a later waitpid would fail and be read below as still
  // running. The stored code prevents that.
  if (exit_code_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return false;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
  // The result can be dropped: Running stores the exit code, which stays empty if the time ran
  // out.
  WaitUntil([this] { return !Running(); }, limit);
  return exit_code_;
}

double ChildProcess::ProcessorSeconds() const {
  // The scheduler's own account of each thread's time on a processor, in
  // nanoseconds: exact, where the clock ticks of /proc/PID/stat charge a
  // whole tick to a thread that happens to run when the tick comes.
  double seconds = 0;
  const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
  // With an error code given, a missing directory yields an empty loop instead of an exception.
  // Once Running has collected the child the sum is therefore 0, so measure before that.
  std::error_code gone;
  for (const auto& task : std::filesystem::directory_iterator(tasks, gone)) {
    std::ifstream in(task.path() / "schedstat");
    // The first field is the time spent running: 2500000000 adds 2.5 seconds.
    double nanoseconds = 0;
    if (in >> nanoseconds) seconds += nanoseconds * 1e-9;
  }
  return seconds;
}

std::string ChildProcess::ErrorOutput() const {
  // Opened afresh on each call, so it also picks up what the program wrote since the last one.
  std::ifstream in(error_file_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace window_test
