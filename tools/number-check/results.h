// The results of one site's computation over its domain: how many cases and
// a digest of every result's bits, so that two builds can be compared line
// for line. With a dump, each case is also written out on a line of its own
// (its number, its inputs and its results), so that the dumps of two builds
// show which cases differ.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace number_check {

// std::bit_cast, which the browser build's C++ library lacks.
template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

class Results {
 public:
  explicit Results(std::FILE* dump = nullptr) : dump_(dump) {}

  // An input of the current case: written to the dump only.
  template <class T>
  void Input(const T& v) {
    if (dump_) Write(inputs_, v);
  }

  // A result of the current case.
  void Add(float v) {
    AddBytes(BitCast<uint32_t>(v), 4);
    if (dump_) Write(outputs_, v);
  }
  void Add(double v) {
    AddBytes(BitCast<uint64_t>(v), 8);
    if (dump_) Write(outputs_, v);
  }
  template <std::integral I>
  void Add(I v) {
    AddBytes(static_cast<uint64_t>(static_cast<int64_t>(v)), 8);
    if (dump_) Write(outputs_, v);
  }
  void Add(std::string_view text) {
    AddBytes(static_cast<uint64_t>(text.size()), 8);
    for (char c : text) AddBytes(static_cast<unsigned char>(c), 1);
    if (dump_) Write(outputs_, text);
  }

  // Ends the current case.
  void Case();

  long long cases() const { return cases_; }
  uint64_t digest() const { return digest_; }

 private:
  // 64-bit FNV-1a over the little-endian bytes.
  void AddBytes(uint64_t bits, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      digest_ = (digest_ ^ ((bits >> (8 * i)) & 0xff)) * 0x100000001b3ull;
    }
  }

  // Singles and doubles as their bits and their shortest decimal.
  static void Write(std::string& line, float v);
  static void Write(std::string& line, double v);
  template <std::integral I>
  static void Write(std::string& line, I v) {
    line += " " + std::to_string(static_cast<int64_t>(v));
  }
  static void Write(std::string& line, std::string_view text);

  long long cases_ = 0;
  uint64_t digest_ = 0xcbf29ce484222325ull;
  std::FILE* dump_;
  std::string inputs_;
  std::string outputs_;
};

}  // namespace number_check
