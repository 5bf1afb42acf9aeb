/*
 * Checks a bounded first-in, first-out queue of key codes that one thread may fill while another
 * empties it. A push reports whether the key was taken; a pop from an empty queue gives an empty
 * string, so the empty string cannot itself be a key. The last test needs no queue: it maps key
 * names to the codes that a queue carries.
 */
#include "screen/runtime/key_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace screen {
namespace {

TEST(KeyQueue, HoldsFifteenKeysAndLosesTheRest) {
  KeyQueue queue;
  for (int i = 0; i < 20; ++i) {
    // Keys 0 to 14 ('a' to 'o') go in; from 15 on the push reports false and the older keys stay.
    EXPECT_EQ(queue.Push(std::string(1, static_cast<char>('a' + i))), i < KeyQueue::kCapacity) << i;
  }
  EXPECT_EQ(queue.Size(), 15);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(queue.Pop(), std::string(1, static_cast<char>('a' + i)));
  EXPECT_EQ(queue.Pop(), "");
  // Room again once keys are taken, also across the ring's wrap.
  EXPECT_TRUE(queue.Push("x"));
  EXPECT_EQ(queue.Pop(), "x");
}

TEST(KeyQueue, ExtendedKeyIsOneEntryWithItsScanCode) {
  KeyQueue queue;
  // Each of these keys is two bytes, so fifteen fitting shows that the capacity counts keys, not
  // bytes.
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(queue.Push(ExtendedKey(kScanRight)));
  EXPECT_FALSE(queue.Push(ExtendedKey(kScanUp)));
  const KeyCode key = queue.Pop();
  ASSERT_EQ(key.size(), 2u);
  EXPECT_EQ(key[0], '\0');
  EXPECT_EQ(key[1], 77);
  // Bytes above 127 come back as they went in.
  queue.Clear();
  ASSERT_TRUE(queue.Push("\x89"));
  ASSERT_TRUE(queue.Push(ExtendedKey(kScanF12)));
  EXPECT_EQ(queue.Pop(), "\x89");
  EXPECT_EQ(queue.Pop(), ExtendedKey(134));
}

TEST(KeyQueue, RefusesWhatIsNoKeyCode) {
  KeyQueue queue;
  // The lengths are given because a literal read as a C string would end at its zero byte.
  for (std::string_view bad : {std::string_view(""), std::string_view("ab"),
                               std::string_view("\0", 1), std::string_view("\0ab", 3)}) {
    EXPECT_FALSE(queue.Push(bad)) << bad.size();
  }
  EXPECT_TRUE(queue.Empty());
}

TEST(KeyQueue, ClearDropsEverything) {
  KeyQueue queue;
  queue.Push("a");
  queue.Push(ExtendedKey(kScanDown));
  queue.Clear();
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.Pop(), "");
}

// One thread types while the main routine takes keys: every key arrives once
// and in order (run under ThreadSanitizer in CI).
TEST(KeyQueue, KeysCrossThreadsInOrder) {
  KeyQueue queue;
  constexpr int kKeys = 20000;
  std::thread typist([&] {
    for (int i = 0; i < kKeys;) {
      // A full queue refuses the push, so i stays put and the same letter is tried again;
      // otherwise letters would be lost.
      if (queue.Push(std::string(1, static_cast<char>('A' + i % 26)))) ++i;
    }
  });
  int taken = 0;
  while (taken < kKeys) {
    const KeyCode key = queue.Pop();
    if (key.empty()) continue;
    ASSERT_EQ(key, std::string(1, static_cast<char>('A' + taken % 26))) << taken;
    ++taken;
  }
  typist.join();
  EXPECT_TRUE(queue.Empty());
}

TEST(NamedKeys, NamesOfTheKeyScript) {
  const std::pair<std::string_view, KeyCode> table[] = {
      {"Enter", "\r"},   {"Esc", "\x1b"},   {"Space", " "},          {"Tab", "\t"},
      {"Backspace", "\b"}, {"Up", ExtendedKey(72)}, {"Down", ExtendedKey(80)},
      {"Left", ExtendedKey(75)}, {"Right", ExtendedKey(77)}, {"Home", ExtendedKey(71)},
      {"End", ExtendedKey(79)}, {"PgUp", ExtendedKey(73)}, {"PgDn", ExtendedKey(81)},
      {"Ins", ExtendedKey(82)}, {"Del", ExtendedKey(83)}, {"F1", ExtendedKey(59)},
      {"F9", ExtendedKey(67)}, {"F10", ExtendedKey(68)}, {"F11", ExtendedKey(133)},
      {"F12", ExtendedKey(134)},
  };
  for (const auto& [name, key] : table) EXPECT_EQ(NamedKey(name), key) << name;
  // Names match exactly: case counts, and so does a leading zero.
  for (std::string_view bad : {"F0", "F13", "F01", "enter", "Fx", ""}) {
    EXPECT_FALSE(NamedKey(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace screen
