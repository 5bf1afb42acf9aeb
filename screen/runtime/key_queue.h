// The KeyQueue: key presses in arrival order in a ring of 16 slots that holds
// at most 15 keys; a key that arrives while it is full is lost. A cursor or
// function key is one entry (a zero character and its scan code).
//
// Any thread may push; only the main routine takes keys out (Pop, Clear), so
// taking needs no lock and an empty poll costs one atomic load.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

#include "screen/core/text.h"

namespace screen {

// Scan codes of the cursor, editing and function keys (F1-F10 are 59-68).
inline constexpr int kScanHome = 71;
inline constexpr int kScanPageUp = 73;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanPageDown = 81;
inline constexpr int kScanInsert = 82;
inline constexpr int kScanDelete = 83;
inline constexpr int kScanF11 = 133;
inline constexpr int kScanF12 = 134;
// The scan code of function key n (1-12).
constexpr int FunctionKeyScan(int n) { return n <= 10 ? kScanF1 + n - 1 : kScanF11 + n - 11; }

// The key code of a named key: Enter Esc Space Tab Backspace Up Down Left
// Right Home End PgUp PgDn Ins Del F1 ... F12; nothing for another name.
std::optional<KeyCode> NamedKey(std::string_view name);

class KeyQueue {
 public:
  static constexpr int kSlots = 16;
  static constexpr int kCapacity = kSlots - 1;

  // A one-byte key, or a zero byte and a scan code. False when the queue is
  // full (the key is lost) or `key` is no key code.
  bool Push(std::string_view key);
  // The oldest key, or an empty text.
  KeyCode Pop();
  bool Empty() const {
    return head_.load(std::memory_order_relaxed) == tail_.load(std::memory_order_acquire);
  }
  int Size() const;
  // Drops every queued key.
  void Clear();

 private:
  // A slot holds the character, and for a zero character the scan code in
  // the high byte.
  std::array<uint16_t, kSlots> slots_{};
  std::atomic<int> head_{0};  // next slot to take; moved by the main routine
  std::atomic<int> tail_{0};  // next slot to fill; moved under push_mutex_
  std::mutex push_mutex_;
};

}  // namespace screen
