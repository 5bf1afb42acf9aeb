/*
 * Pins the exact wording of the error messages, of the dialog built around them and of the
 * critical error box, so that a change to a single character fails here.
 */
#include "screen/core/errors.h"

#include <gtest/gtest.h>

namespace screen {
namespace {

TEST(ErrorTexts, MessagesOfTheStandardTable) {
  const std::pair<int, std::string_view> table[] = {
      {4, "Out of DATA"},       {5, "Illegal function call"},  {6, "Overflow"},
      {9, "Subscript out of range"}, {11, "Division by zero"}, {13, "Type mismatch"},
      {99, "Unprintable error"},
  };
  for (const auto& [code, message] : table) EXPECT_EQ(ErrorMessage(code), message) << code;
}

TEST(ErrorTexts, DialogPutsMessageAndQuestionOnLinesOfTheirOwn) {
  EXPECT_EQ(ErrorDialogTitle(9), "Unhandled Error #9");
  // The middle line is the text ErrorMessage gives for code 9, and no newline follows the
  // question.
  EXPECT_EQ(ErrorDialogText(kErrorSubscriptOutOfRange, 1234),
            "Line: 1234 (in main module)\nSubscript out of range\nContinue?");
  EXPECT_EQ(ErrorDialogText(kErrorOutOfData, 7), "Line: 7 (in main module)\nOut of DATA\nContinue?");
}

TEST(ErrorTexts, CriticalBox) {
  EXPECT_EQ(CriticalErrorTitle(3), "Critical Error #3");
  EXPECT_EQ(kCriticalErrorText, "Out of memory");
}

}  // namespace
}  // namespace screen
