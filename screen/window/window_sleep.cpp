/*
 * An eventfd polled beside the X connection lets another thread cut a wait short: Wake adds to its
 * counter, and Sleep polls and drains it.
 */
#include "screen/window/window_sleep.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <stdexcept>

namespace screen {

WindowSleep::WindowSleep(int x_connection)
    : x_connection_(x_connection), wake_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (wake_fd_ < 0) throw std::runtime_error("cannot create an event file descriptor");
}

WindowSleep::~WindowSleep() { close(wake_fd_); }

void WindowSleep::Wake() {
  const uint64_t one = 1;
  // Fails only when the counter is full, and then a wake is pending anyway.
  [[maybe_unused]] const ssize_t written = write(wake_fd_, &one, sizeof one);
}

bool WindowSleep::Sleep(double seconds) {
  pollfd fds[2] = {{x_connection_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  // The cap keeps an infinite wait convertible to time_t; a NaN fails the comparison and becomes
  // 0.
  const double wait = seconds > 0 ? std::fmin(seconds, 3600.0) : 0;
  timespec timeout{};
  timeout.tv_sec = static_cast<time_t>(wait);
  timeout.tv_nsec = static_cast<long>((wait - static_cast<double>(timeout.tv_sec)) * 1e9);
  // A timeout, an interrupting signal or X input alone all give false.
  if (ppoll(fds, 2, &timeout, nullptr) <= 0 || (fds[1].revents & POLLIN) == 0) return false;
  uint64_t count = 0;
  // The read zeroes the counter, so several wakes before it end only one Sleep.
  [[maybe_unused]] const ssize_t taken = read(wake_fd_, &count, sizeof count);
  return true;
}

}  // namespace screen
