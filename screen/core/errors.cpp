#include "screen/core/errors.h"

#include <cstdio>

namespace screen {

std::string_view ErrorMessage(int code) {
  switch (code) {
    case kErrorOutOfData: return "Out of DATA";
    case kErrorIllegalFunctionCall: return "Illegal function call";
    case kErrorOverflow: return "Overflow";
    case kErrorSubscriptOutOfRange: return "Subscript out of range";
    case kErrorDivisionByZero: return "Division by zero";
    case kErrorTypeMismatch: return "Type mismatch";
    default: return "Unprintable error";
  }
}

std::string ErrorDialogTitle(int code) { return "Unhandled Error #" + std::to_string(code); }

std::string ErrorDialogText(int code, int line) {
  // The dialog's own format: the line, the module, the message and the
  // question, each of the last two on a line of its own.
  static constexpr const char* kFormat = "Line: %u (in %s)\n%s%s";
  std::string message(ErrorMessage(code));
  auto print = [&](char* out, std::size_t size) {
    return std::snprintf(out, size, kFormat, static_cast<unsigned>(line), "main module",
                         message.c_str(), "\nContinue?");
  };
  std::string text(static_cast<std::size_t>(print(nullptr, 0)), '\0');
  print(text.data(), text.size() + 1);
  return text;
}

std::string CriticalErrorTitle(int number) { return "Critical Error #" + std::to_string(number); }

}  // namespace screen
