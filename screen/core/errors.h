// Error numbers, their messages and the way the core reports an error.
#pragma once

#include <string>
#include <string_view>

namespace screen {

inline constexpr int kErrorOutOfData = 4;
inline constexpr int kErrorIllegalFunctionCall = 5;
inline constexpr int kErrorOverflow = 6;
inline constexpr int kErrorSubscriptOutOfRange = 9;
inline constexpr int kErrorDivisionByZero = 11;
inline constexpr int kErrorTypeMismatch = 13;

// The message of the standard table ("Out of DATA", "Illegal function call",
// ...); an unknown number gives "Unprintable error".
std::string_view ErrorMessage(int code);
// "Unhandled Error #5"
std::string ErrorDialogTitle(int code);
// "Line: 120 (in main module)\nIllegal function call\nContinue?"
std::string ErrorDialogText(int code, int line);
// "Critical Error #3"
std::string CriticalErrorTitle(int number);
inline constexpr std::string_view kCriticalErrorText = "Out of memory";

// Where the core reports an error. Raise returns when the program goes on
// with its next statement (the failing operation then returns a defined
// value); otherwise it ends the program by throwing ProgramStop.
class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  virtual void Raise(int code) = 0;
};

// Thrown to unwind the main routine when the program ends. Program code never
// catches it.
struct ProgramStop {
  int exit_code = 0;
};

}  // namespace screen
