#include "screen/window/dialog_window.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace screen {
namespace {

// freeglut's callbacks carry no context: the one box open at a time.
DialogWindow* g_open_dialog = nullptr;

// The X11 window behind the current freeglut window (its GLX drawable).
Window CurrentXWindow() { return static_cast<Window>(glXGetCurrentDrawable()); }

// Tells a window manager that the box belongs to the program window and is
// a fixed-size dialog, so that it stays above the program, also in full
// screen. Without a window manager these hints change nothing.
void MarkAsDialog(Window dialog, Window owner, int width, int height) {
  Display* display = glXGetCurrentDisplay();
  if (display == nullptr || dialog == 0) return;
  if (owner != 0) XSetTransientForHint(display, dialog, owner);
  const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom dialog_type = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(display, dialog, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog_type), 1);
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
  XChangeProperty(display, dialog, state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&modal), 1);
  XSizeHints* hints = XAllocSizeHints();
  if (hints != nullptr) {
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(display, dialog, hints);
    XFree(hints);
  }
  XFlush(display);
}

}  // namespace

DialogWindow::DialogWindow(DialogBox box, int centre_x, int centre_y, int owner,
                           AnswerFunction on_answer)
    : box_(std::move(box)), on_answer_(std::move(on_answer)) {
  // glDrawPixels starts at the bottom row.
  const std::vector<uint32_t> top_first = box_.Render();
  const int w = box_.width(), h = box_.height();
  picture_.resize(top_first.size());
  for (int row = 0; row < h; ++row) {
    std::copy_n(&top_first[static_cast<size_t>(row) * w], w,
                &picture_[static_cast<size_t>(h - 1 - row) * w]);
  }

  Window owner_window = 0;
  if (owner != 0 && glutGetWindow() != owner) glutSetWindow(owner);
  if (owner != 0) owner_window = CurrentXWindow();

  glutInitWindowPosition(std::max(0, centre_x - w / 2), std::max(0, centre_y - h / 2));
  glutInitWindowSize(w, h);
  window_ = glutCreateWindow(box_.title().c_str());
  MarkAsDialog(CurrentXWindow(), owner_window, w, h);
  g_open_dialog = this;
  glutDisplayFunc(&DialogWindow::Display);
  glutKeyboardFunc(&DialogWindow::Keyboard);
  glutMouseFunc(&DialogWindow::Mouse);
  glutCloseFunc(&DialogWindow::Closed);
}

DialogWindow::~DialogWindow() {
  if (g_open_dialog == this) g_open_dialog = nullptr;
  answered_ = true;  // destroying the window calls Closed; it must not answer
  if (window_ != 0) glutDestroyWindow(window_);
}

void DialogWindow::Display() {
  DialogWindow* self = g_open_dialog;
  if (self == nullptr) return;
  const int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The box keeps its size; a window made taller than it keeps it at the top.
  glRasterPos2i(0, std::max(0, h - self->box_.height()));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glDrawPixels(self->box_.width(), self->box_.height(), GL_RGBA, GL_UNSIGNED_BYTE,
               self->picture_.data());
  glutSwapBuffers();
}

void DialogWindow::Keyboard(unsigned char character, int, int) {
  DialogWindow* self = g_open_dialog;
  if (self == nullptr) return;
  if (auto choice = self->box_.ChoiceForKey(character)) self->Answer(*choice);
}

void DialogWindow::Mouse(int button, int state, int x, int y) {
  DialogWindow* self = g_open_dialog;
  if (self == nullptr || button != GLUT_LEFT_BUTTON) return;
  // A click counts where it is released on the button it was pressed on,
  // as with any push button.
  if (state == GLUT_DOWN) {
    self->pressed_ = self->box_.ChoiceAt(x, y);
  } else if (self->pressed_ && self->box_.ChoiceAt(x, y) == self->pressed_) {
    self->Answer(*self->pressed_);
  }
}

void DialogWindow::Closed() {
  // freeglut may destroy an earlier box's window only once a newer one is
  // open; it makes the window that goes the current one.
  DialogWindow* self = g_open_dialog;
  if (self == nullptr || glutGetWindow() != self->window_) return;
  self->window_ = 0;  // freeglut destroys it
  self->Answer(self->box_.ChoiceOnClose());
}

void DialogWindow::Answer(DialogChoice choice) {
  if (answered_) return;
  answered_ = true;
  on_answer_(choice);
}

}  // namespace screen
