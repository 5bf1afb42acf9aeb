/*
 * Turns key names into key codes and carries key codes from the pushing threads to the main
 * routine through a ring of 16-bit slots. Push packs a key into a slot and then moves the tail;
 * Pop unpacks the oldest slot and then moves the head, while Clear moves only the head. Equal
 * indices mean empty, which is why one slot always stays free.
 */
#include "screen/runtime/key_queue.h"

#include <string>

namespace screen {

std::optional<KeyCode> NamedKey(std::string_view name) {
  struct Named {
    std::string_view name;
    KeyCode key;
  };
  static const Named kNamed[] = {
      {"Enter", kKeyEnter},       {"Esc", kKeyEscape},
      {"Space", kKeySpace},       {"Tab", "\t"},
      {"Backspace", "\b"},        {"Up", ExtendedKey(kScanUp)},
      {"Down", ExtendedKey(kScanDown)},       {"Left", ExtendedKey(kScanLeft)},
      {"Right", ExtendedKey(kScanRight)},     {"Home", ExtendedKey(kScanHome)},
      {"End", ExtendedKey(kScanEnd)},         {"PgUp", ExtendedKey(kScanPageUp)},
      {"PgDn", ExtendedKey(kScanPageDown)},   {"Ins", ExtendedKey(kScanInsert)},
      {"Del", ExtendedKey(kScanDelete)},
  };
  // The match is exact, upper and lower case included.
  for (const Named& n : kNamed) {
    if (n.name == name) return n.key;
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    // The test for a leading zero turns away names like F05, the range F0 and F13. F12 gives n =
    // 12 and scan code 133 + 12 - 11 = 134.
    if (n >= 1 && n <= 12 && name[1] != '0') return ExtendedKey(FunctionKeyScan(n));
  }
  return std::nullopt;
}

bool KeyQueue::Push(std::string_view key) {
  uint16_t slot;
  if (key.size() == 1 && key[0] != '\0') {
    slot = static_cast<uint8_t>(key[0]);
  } else if (key.size() == 2 && key[0] == '\0') {
    // The cast to unsigned comes before the shift so that scan codes above 127, such as F11's 133,
    // are not sign-extended.
    slot = static_cast<uint16_t>(static_cast<uint8_t>(key[1]) << 8);
  } else {
    return false;
  }
  std::lock_guard lock(push_mutex_);
  int tail = tail_.load(std::memory_order_relaxed);
  int next = (tail + 1) % kSlots;
  // Moving the tail onto the head would make a full ring look empty, so the key is refused
  // instead.
  if (next == head_.load(std::memory_order_acquire)) return false;
  slots_[tail] = slot;
  // Stored with release after the slot is written: a reader that sees the new tail also sees the
  // key.
  tail_.store(next, std::memory_order_release);
  return true;
}

KeyCode KeyQueue::Pop() {
  int head = head_.load(std::memory_order_relaxed);
  if (head == tail_.load(std::memory_order_acquire)) return {};
  uint16_t slot = slots_[head];
  // The head moves only after the slot is read, because from then on Push may reuse that slot.
  head_.store((head + 1) % kSlots, std::memory_order_release);
  uint8_t character = slot & 0xFF;
  if (character != 0) return KeyCode(1, static_cast<char>(character));
  return ExtendedKey(slot >> 8);
}

int KeyQueue::Size() const {
  int head = head_.load(std::memory_order_relaxed);
  int tail = tail_.load(std::memory_order_acquire);
  // Adding kSlots keeps the difference from going negative after a wrap: tail 2 and head 14 give
  // 4.
  return (tail - head + kSlots) % kSlots;
}

// Drops what was queued when the tail was read; a key pushed just after that stays.
void KeyQueue::Clear() { head_.store(tail_.load(std::memory_order_acquire), std::memory_order_release); }

}  // namespace screen
