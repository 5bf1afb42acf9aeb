// How the window thread waits between its ticks: until the X connection has
// something to read, another thread wakes it, or the time is up. freeglut's
// own loop can only wait for X events and its timers, so a frame published
// by the program thread would otherwise wait for the next timer.
#pragma once

namespace screen {

class WindowSleep {
 public:
  // `x_connection`: the X connection's file descriptor.
  explicit WindowSleep(int x_connection);
  ~WindowSleep();
  WindowSleep(const WindowSleep&) = delete;
  WindowSleep& operator=(const WindowSleep&) = delete;

  // Any thread: ends the current or the next Sleep at once.
  void Wake();
  // Sleeps for at most `seconds` (none when not above zero). Says whether
  // it was woken by Wake; a wake that came before the call counts too.
  bool Sleep(double seconds);

 private:
  int x_connection_;
  int wake_fd_;
};

}  // namespace screen
