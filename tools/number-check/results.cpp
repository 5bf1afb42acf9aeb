/*
 * Writes the dump side of Results. The Write overloads append each value to the pending input or
 * output text, and Case puts both on one line and empties them for the next case.
 */
#include "tools/number-check/results.h"

#include <cinttypes>

#include "screen/core/floating_charconv.h"

namespace number_check {

namespace {

std::string Decimal(double v) {
  char text[64];
  return std::string(text, screen::FloatingToChars(text, text + sizeof text, v).ptr);
}

std::string Hex(uint64_t bits, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*" PRIx64, digits, bits);
  return text;
}

}  // namespace

void Results::Case() {
  if (dump_) {
    std::fprintf(dump_, "%lld:%s ->%s\n", cases_, inputs_.c_str(), outputs_.c_str());
    inputs_.clear();
    outputs_.clear();
  }
  // Counted with or without a dump, and after printing, so the first dump line is number 0.
  ++cases_;
}

void Results::Write(std::string& line, float v) {
  line += " " + Decimal(v) + "f(" + Hex(BitCast<uint32_t>(v), 8) + ")";
}

void Results::Write(std::string& line, double v) {
  line += " " + Decimal(v) + "(" + Hex(BitCast<uint64_t>(v), 16) + ")";
}

void Results::Write(std::string& line, std::string_view text) {
  line += " \"";
  line += text;
  line += "\"";
}

}  // namespace number_check
