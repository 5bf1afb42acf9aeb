#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
cd "${BUILD_DIR:-$top/build}"
ctest --output-on-failure -j "$(nproc)" --timeout 600

# The screen core, the runtime and the headless host once more under
# AddressSanitizer with UndefinedBehaviorSanitizer and once under
# ThreadSanitizer, each in a build folder of its own; the window and the
# programs' own tests are left out.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
for sanitize in address,undefined thread; do
  sanitized="${BUILD_DIR:-$top/build}-${sanitize%%,*}"
  echo "Sanitizer build ($sanitize) in $sanitized"
  cmake -S "$top" -B "$sanitized" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE="$sanitize" >/dev/null
  cmake --build "$sanitized" -j "$(nproc)" --target screen_core_test screen-replay
  "$sanitized/screen/tests/screen_core_test" --gtest_brief=1
  "$top/tools/screen-replay/replay_test.sh" "$sanitized/tools/screen-replay/screen-replay" \
    "$sanitized/tools/screen-replay/replay_test"
done
