#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: the desktop's, the browser
# edition's and the sanitizers'.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
cd "$build"
# The programs' tests record every run they make, for the browser edition's
# replayer to give again.
records="$build/replay-records"
rm -rf "$records"
mkdir -p "$records"
SCREEN_REPLAY_RECORD="$records" ctest --output-on-failure -j "$(nproc)" --timeout 600

# The browser edition: its site built, the recorded runs replayed under
# node, its numbers formed as the desktop's, its pages in headless Chromium.
SCREEN_REPLAY_RECORDS="$records" NUMBER_CHECK_DESKTOP="$build/tools/number-check/number-check" \
  "$top/scripts/web.sh" test

# Once more under AddressSanitizer with UndefinedBehaviorSanitizer, every
# target and every test, and the screen core, the runtime and the headless
# host under ThreadSanitizer, each in a build folder of its own. (The window
# programs turn leak checking off for themselves: see
# cmake/program_main.cpp.in.)
export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
sanitized="$build-address"
echo "Sanitizer build (address,undefined) in $sanitized"
cmake -S "$top" -B "$sanitized" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=address,undefined >/dev/null
cmake --build "$sanitized" -j "$(nproc)"
(cd "$sanitized" && ctest --output-on-failure -j "$(nproc)" --timeout 900)

sanitized="$build-thread"
echo "Sanitizer build (thread) in $sanitized"
cmake -S "$top" -B "$sanitized" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=thread >/dev/null
cmake --build "$sanitized" -j "$(nproc)" --target screen_core_test screen-replay
"$sanitized/screen/tests/screen_core_test" --gtest_brief=1
"$top/tools/screen-replay/replay_test.sh" "$sanitized/tools/screen-replay/screen-replay" \
  "$sanitized/tools/screen-replay/replay_test"
