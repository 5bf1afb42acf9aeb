// The module of the browser edition: every keyboard program of the build,
// one of which the page runs by name.
#include <emscripten.h>

#include <cstdio>

#include "screen/runtime/program_registry.h"
#include "screen/web/page_host.h"

// Runs the program `name` to its end; returns its exit code, or -1 when the
// module has no program of that name. The page calls it asynchronously.
extern "C" EMSCRIPTEN_KEEPALIVE int screen_page_run(const char* name) {
  const screen::Program* program = screen::FindKeyboardProgram(name);
  if (program == nullptr) {
    std::fprintf(stderr, "no program named %s\n", name);
    return -1;
  }
  return screen::RunInPage(*program);
}

// The module has no main routine of its own: the page starts the program.
int main() { return 0; }
