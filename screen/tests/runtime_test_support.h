// Helpers for the tests of the runtime: a host that runs in real time and
// records what the runtime asked of it, and short cuts to the headless host.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "screen/headless/headless.h"
#include "screen/runtime/runtime.h"

namespace screen::test_support {

class RecordingHost : public RealTimeHost {
 public:
  void ScreenSizeChanged(int width, int height) override { heights.push_back(height); }
  void PublishFrame(const Screen&) override { ++frames; }
  ErrorAnswer AnswerError(const ErrorReport& report) override {
    reports.push_back(report);
    return answer;
  }
  void ShowCriticalError(int number) override { critical = number; }
  SoundOutput* Sound() override { return nullptr; }

  std::vector<int> heights;
  std::atomic<int> frames{0};
  std::vector<ErrorReport> reports;
  ErrorAnswer answer = ErrorAnswer::kContinue;
  int critical = 0;
};

// Virtual seconds since the start of a headless run (no statement).
inline double Elapsed() { return CurrentRuntime().host().Monotonic(); }

inline HeadlessResult RunWithKeys(const std::function<void()>& main, const std::string& keys,
                                  double until = 3600) {
  HeadlessOptions options;
  options.keys = keys;
  options.until = until;
  return RunHeadless(main, options);
}

}  // namespace screen::test_support
