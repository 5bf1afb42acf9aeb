// Runs a keyboard program in a web page: the browser host. The page
// (page/screen-page.js) owns the canvas, the keys, Web Audio and the boxes;
// this side runs the program and talks to it through a few calls each way.
//
// A page has one thread, and the program runs on it: every wait of the
// program (a timed sleep, a key wait, a tune's hold, the rests of BusyDelay)
// gives the thread back to the browser until the wait is over or a key, a
// stop or a Pause comes, and a long computation between waits gives it back
// for a moment every 1/60 s. The page is served as plain files; nothing in it
// needs a thread of its own or a header from the server.
#pragma once

#include <cstddef>

#include "screen/runtime/program.h"

namespace screen {

// Runs the program to its end in the page and returns its exit code. The
// page's calls below are valid while it runs.
int RunInPage(const Program& program);

}  // namespace screen

// What the page calls (exported from the module under these names).
extern "C" {
// A key as freeglut gives it: a character with the modifier bits
// (kModifier*), or a special key code (SpecialKey) when `special` is 1.
// Returns what the page has to do: 0 nothing more, 1 wake the program
// if it waits for a key, 2 wake it whatever it waits for, 3 switch to full
// screen or back.
int screen_page_key(int code, int modifiers, int special);
// Up to `frames` samples of the queued sound (44100 a second, in [-1, 1))
// into `out`; returns how many. 0: nothing queued.
int screen_page_render_sound(float* out, int frames);
}
