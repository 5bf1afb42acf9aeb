// The window host. The process's main thread runs the window: freeglut's
// events, the presenter and the message boxes. The main routine runs on the
// runtime's thread and meets this one only through the runtime's
// thread-safe entry points (keys, stop, pause, frame requests), the frame
// mailbox, a few atomics, the message-box hand-off and a wake.
//
// Pacing: while the program runs, the window ticks 60 times a second. Every
// second tick asks the program for a frame (it publishes one only if the
// screen changed). Between ticks the window thread sleeps on the X
// connection and on a wake: key presses are handled as soon as they arrive,
// and a frame the program publishes wakes the window, which shows it at
// once.
//
// A program that waits longer than a frame (for a key, a timed sleep, a
// tune, a long BusyDelay) first publishes its screen if it changed, and a
// program that waits with its screen shown already (a prompt resting
// between two blinks) has nothing new either: there is nothing to ask it
// for, so the window stops ticking. The program wakes it when it leaves
// that wait or publishes a frame, and so does the window's own next event;
// a slow tick is only a safety net.
#include "screen/window/window_host.h"

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <X11/Xlib.h>

#include <GL/glx.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "screen/core/raster.h"
#include "screen/runtime/runtime.h"
#include "screen/runtime/sound_output.h"
#include "screen/sound/openal_output.h"
#include "screen/window/dialog_window.h"
#include "screen/window/frame_mailbox.h"
#include "screen/runtime/key_mapping.h"
#include "screen/window/presenter.h"
#include "screen/window/window_naming.h"
#include "screen/window/window_sleep.h"

namespace screen {
namespace {

constexpr int kOpeningWidth = 640;
constexpr int kOpeningHeight = 400;
constexpr const char* kTitle = "Untitled";
constexpr double kTickSeconds = 1.0 / 60;
constexpr double kFrameSeconds = 1.0 / 30;
// The ticks while the program waits; a safety net only, since every way out
// of a wait wakes the window by itself.
constexpr double kIdleTickSeconds = 0.25;
// How long a closed program may take to reach its next statement before the
// process ends without it (a long computation that calls no operation).
constexpr double kStopGraceSeconds = 1.0;
// Exit code when the program cannot be shown at all.
constexpr int kExitNoDisplay = 1;

class WindowHost final : public RealTimeHost {
 public:
  WindowHost(const Program& program, std::span<const std::uint32_t> icon, SoundOutput* sound)
      : program_(program), icon_(icon), sound_(sound) {}

  // Runs the program to its end; closes the sound output on every way out.
  int Run();

  // ----- Host, on the program thread
  void Wait(Runtime& runtime, double deadline, bool wake_on_key) override;
  void ScreenSizeChanged(int width, int height) override;
  void PublishFrame(const Screen& screen) override;
  ErrorAnswer AnswerError(const ErrorReport& report) override;
  void ShowCriticalError(int number) override;
  SoundOutput* Sound() override { return sound_; }

 private:
  // ----- freeglut callbacks, on the window thread
  static void Display();
  static void Reshape(int width, int height);
  static void Keyboard(unsigned char character, int x, int y);
  static void Special(int key, int x, int y);
  static void Closed();

  bool OpenWindow();
  // The window thread's loop, until the program ends or the window closes.
  void RunWindow();
  void Tick(double now);
  // Stops ticking while the program waits with its screen shown, unless
  // something has come that needs a tick.
  void RestIfIdle(double now);
  void ResumeTicks();
  void Act(const KeyAction& action);
  bool MessageBoxShown();
  void ToggleFullScreen();
  // Each says whether it found something to do.
  bool ShowNewestFrame();
  bool FollowScreenSize();
  bool OpenRequestedDialog();
  DialogChoice AskOnWindowThread(DialogBox box);
  void EndWindowThread();

  // ----- program thread
  // Wakes the window thread if it has stopped ticking.
  void WakeIfResting();

  const Program& program_;
  const std::span<const std::uint32_t> icon_;
  SoundOutput* sound_;
  Runtime* runtime_ = nullptr;

  // Window thread only.
  int window_ = 0;
  int window_width_ = kOpeningWidth;
  int window_height_ = kOpeningHeight;
  bool full_screen_ = false;
  bool size_changed_in_full_screen_ = false;
  Presenter presenter_;
  std::unique_ptr<DialogWindow> dialog_;
  double next_tick_ = 0;
  double rest_until_ = 0;  // the safety net's tick while resting
  uint64_t ticks_ = 0;
  uint64_t resize_not_before_tick_ = 0;
  std::unique_ptr<WindowSleep> sleep_;

  // Program thread <-> window thread.
  FrameMailbox frames_;
  uint64_t published_version_ = 0;  // program thread only
  bool published_once_ = false;
  // The program waits on a published screen, until this Monotonic() time.
  std::atomic<bool> program_idle_{false};
  std::atomic<double> idle_until_{0};
  // The window has stopped ticking until it is woken.
  std::atomic<bool> resting_{false};
  std::atomic<bool> program_ended_{false};
  std::atomic<int> screen_width_{kOpeningWidth};
  std::atomic<int> screen_height_{kOpeningHeight};
  std::atomic<bool> screen_size_changed_{false};

  // The message-box hand-off: the program thread posts a box and waits for
  // its answer, or for the window thread to end.
  std::mutex dialog_mutex_;
  std::condition_variable dialog_answered_;
  std::optional<DialogBox> dialog_request_;
  std::optional<DialogChoice> dialog_answer_;
  bool dialog_closed_ = false;  // the answered box's window is still to go
  bool window_thread_ended_ = false;
};

// The key mapping names freeglut's codes itself; they must be these.
static_assert(kModifierShift == GLUT_ACTIVE_SHIFT && kModifierCtrl == GLUT_ACTIVE_CTRL &&
              kModifierAlt == GLUT_ACTIVE_ALT);
static_assert(kSpecialF1 == GLUT_KEY_F1 && kSpecialF12 == GLUT_KEY_F12 &&
              kSpecialLeft == GLUT_KEY_LEFT && kSpecialUp == GLUT_KEY_UP &&
              kSpecialRight == GLUT_KEY_RIGHT && kSpecialDown == GLUT_KEY_DOWN &&
              kSpecialPageUp == GLUT_KEY_PAGE_UP && kSpecialPageDown == GLUT_KEY_PAGE_DOWN &&
              kSpecialHome == GLUT_KEY_HOME && kSpecialEnd == GLUT_KEY_END &&
              kSpecialInsert == GLUT_KEY_INSERT && kSpecialBegin == GLUT_KEY_BEGIN &&
              kSpecialDelete == GLUT_KEY_DELETE);

// freeglut's callbacks carry no context: the one host of the process.
WindowHost* g_host = nullptr;

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

// freeglut ends the process when it cannot open the display; say why in one
// line and return nothing instead. The connection is kept open while the
// program runs: a virtual X server whose last client leaves resets itself,
// and a window opened during the reset would find no display.
DisplayConnection OpenDisplay(const char* program_name) {
  DisplayConnection display(XOpenDisplay(nullptr));
  if (display == nullptr) {
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: cannot open the display %s\n", program_name,
                 name != nullptr ? name : "(DISPLAY is not set)");
  }
  return display;
}

int WindowHost::Run() {
  const std::string name(program_.name);
  int exit_code = kExitNoDisplay;
  if (OpenWindow()) {
    Runtime runtime(*this);
    runtime_ = &runtime;
    g_host = this;
    runtime.Start([this] {
      // However the program ends, the window hears of it at once.
      struct EndNotice {
        WindowHost& host;
        ~EndNotice() {
          host.program_ended_ = true;
          host.sleep_->Wake();
        }
      } notice{*this};
      program_.main();
    });
    RunWindow();

    EndWindowThread();
    runtime.RequestStop();
    const double give_up = SteadySeconds() + kStopGraceSeconds;
    while (!runtime.Finished() && SteadySeconds() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!runtime.Finished()) {
      // The window is gone and the user asked to end: end without waiting
      // for a computation that reaches no statement boundary.
      if (sound_ != nullptr) sound_->Close();
      std::fflush(nullptr);
      std::_Exit(0);
    }
    exit_code = runtime.Join();
    dialog_.reset();
    g_host = nullptr;
    runtime_ = nullptr;
    glutExit();
  }
  if (sound_ != nullptr) sound_->Close();
  return exit_code;
}

bool WindowHost::OpenWindow() {
  std::string argv0(program_.name);
  char* argv[] = {argv0.data(), nullptr};
  int argc = 1;
  glutInit(&argc, argv);
  // The close button must not end the process inside freeglut: the program
  // thread has to be stopped and the sound device closed first.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
  // Without a window manager the default position cuts off a pixel.
  glutInitWindowPosition(0, 0);
  glutInitWindowSize(kOpeningWidth, kOpeningHeight);
  // Task bars and switchers tell a window's program, with its desktop
  // entry's name and icon, by the window's class, which freeglut leaves
  // unset; the icon itself is for those that do not read desktop entries.
  NameWindowsBeforeMapping(argv0, icon_);
  window_ = glutCreateWindow(kTitle);

  const GLenum glew = glewInit();
  if (glew != GLEW_OK) {
    std::fprintf(stderr, "%s: cannot load OpenGL: %s\n", argv0.c_str(),
                 reinterpret_cast<const char*>(glewGetErrorString(glew)));
    glutDestroyWindow(window_);
    glutExit();
    return false;
  }
  presenter_.Initialise(kScreenWidth, kScreenHeight);

  glutDisplayFunc(&WindowHost::Display);
  glutReshapeFunc(&WindowHost::Reshape);
  glutKeyboardFunc(&WindowHost::Keyboard);
  glutSpecialFunc(&WindowHost::Special);
  glutCloseFunc(&WindowHost::Closed);
  // freeglut's connection to the X server, which the window thread sleeps
  // on between its ticks.
  sleep_ = std::make_unique<WindowSleep>(ConnectionNumber(glXGetCurrentDisplay()));
  return true;
}

// ------------------------------------------------------ program thread ---

void WindowHost::ScreenSizeChanged(int width, int height) {
  screen_width_ = width;
  screen_height_ = height;
  screen_size_changed_ = true;
}

void WindowHost::Wait(Runtime& runtime, double deadline, bool wake_on_key) {
  const Screen& screen = runtime.screen();
  const bool shown = published_once_ && screen.version() == published_version_;
  // A short wait after a drawing is part of an animation: the frame
  // requests go on. A wait with nothing new to show needs none.
  if (!shown && !(deadline - Monotonic() > kFrameSeconds)) {
    RealTimeHost::Wait(runtime, deadline, wake_on_key);
    return;
  }
  if (!shown) PublishFrame(screen);
  idle_until_ = deadline;
  program_idle_ = true;
  RealTimeHost::Wait(runtime, deadline, wake_on_key);
  // Then whether the window rests: either it sees the program busy again
  // before it rests, or the program sees it resting and wakes it.
  program_idle_ = false;
  WakeIfResting();
}

void WindowHost::PublishFrame(const Screen& screen) {
  Frame& frame = frames_.StartFrame(screen.width(), screen.height());
  screen.ToRgba(frame.pixels.data());
  frames_.Publish();
  published_version_ = screen.version();
  published_once_ = true;
  // Shown at once rather than at the next tick.
  sleep_->Wake();
}

void WindowHost::WakeIfResting() {
  if (resting_) sleep_->Wake();
}

ErrorAnswer WindowHost::AnswerError(const ErrorReport& report) {
  return AskOnWindowThread(DialogBox::ForError(report)) == DialogChoice::kYes
             ? ErrorAnswer::kContinue
             : ErrorAnswer::kEnd;
}

void WindowHost::ShowCriticalError(int number) {
  AskOnWindowThread(DialogBox::ForCriticalError(number));
}

DialogChoice WindowHost::AskOnWindowThread(DialogBox box) {
  const DialogChoice on_close = box.ChoiceOnClose();
  std::unique_lock lock(dialog_mutex_);
  if (window_thread_ended_) return on_close;
  dialog_request_ = std::move(box);
  dialog_answer_.reset();
  WakeIfResting();
  dialog_answered_.wait(lock, [this] { return dialog_answer_ || window_thread_ended_; });
  dialog_request_.reset();
  return dialog_answer_.value_or(on_close);
}

// ------------------------------------------------------- window thread ---

void WindowHost::RunWindow() {
  ::Display* display = glXGetCurrentDisplay();
  next_tick_ = SteadySeconds();
  for (;;) {
    // X events, redisplays and closed windows.
    glutMainLoopEvent();
    // The window was closed, or the program ended (and the window heard).
    if (window_ == 0 || program_ended_) return;
    const bool shown = ShowNewestFrame();
    const double now = SteadySeconds();
    if (!resting_ && now >= next_tick_) {
      Tick(now);
      continue;
    }
    // A frame just uploaded is drawn, and events that came meanwhile are
    // handled, before the thread sleeps.
    if (shown || XPending(display) > 0) continue;
    const bool woken = sleep_->Sleep((resting_ ? rest_until_ : next_tick_) - now);
    // Whatever woke a resting window needs its ticks; the safety net too.
    if (resting_ && (woken || SteadySeconds() >= rest_until_)) ResumeTicks();
  }
}

void WindowHost::Tick(double now) {
  // Read before anything else: a frame published before the program went
  // idle is then certain to be taken below.
  const bool idle = program_idle_;
  bool busy = FollowScreenSize();
  busy |= OpenRequestedDialog();
  if (!idle && ticks_ % 2 == 0) runtime_->RequestFrame();
  busy |= ShowNewestFrame();
  ++ticks_;
  if (idle && !busy) RestIfIdle(now);
  if (resting_) return;
  // Ticks keep to a fixed schedule, so timer rounding does not slow the
  // frame rate; after a stall the schedule starts afresh.
  next_tick_ += kTickSeconds;
  if (next_tick_ < now) next_tick_ = now;
}

void WindowHost::RestIfIdle(double now) {
  // A wait that ends within a tick is part of an animation: keep ticking.
  if (!(idle_until_ > now + kTickSeconds)) return;
  rest_until_ = now + kIdleTickSeconds;
  resting_ = true;
  // Checked again after resting_ is set: whatever came before the program
  // could see it is seen here, and whatever comes after wakes the window.
  if (!program_idle_ || program_ended_ || screen_size_changed_ || MessageBoxShown()) {
    resting_ = false;
  }
}

void WindowHost::ResumeTicks() {
  if (!resting_) return;
  resting_ = false;
  next_tick_ = SteadySeconds();
}

bool WindowHost::ShowNewestFrame() {
  const Frame* frame = frames_.TakeNewest();
  if (frame == nullptr) return false;
  glutSetWindow(window_);
  presenter_.Upload(*frame);
  glutPostRedisplay();
  return true;
}

void WindowHost::Display() {
  WindowHost& host = *g_host;
  host.presenter_.Draw(host.window_width_, host.window_height_);
  glutSwapBuffers();
}

void WindowHost::Reshape(int width, int height) {
  g_host->window_width_ = width;
  g_host->window_height_ = height;
  glutPostRedisplay();
}

void WindowHost::Keyboard(unsigned char character, int, int) {
  g_host->Act(ActionForCharacter(character, glutGetModifiers()));
}

void WindowHost::Special(int key, int, int) { g_host->Act(ActionForSpecialKey(key)); }

bool WindowHost::MessageBoxShown() {
  std::lock_guard lock(dialog_mutex_);
  return dialog_ != nullptr || dialog_request_.has_value();
}

void WindowHost::Act(const KeyAction& action) {
  // A message box is modal: the program window takes no keys meanwhile.
  if (MessageBoxShown()) return;
  // A key the program takes wakes it, and it wakes the window; what the
  // window does itself (a change of size) needs its ticks.
  ResumeTicks();
  switch (action.kind) {
    case KeyAction::Kind::kNone: break;
    case KeyAction::Kind::kKey: runtime_->PushKey(action.key); break;
    case KeyAction::Kind::kPause: runtime_->RequestPause(); break;
    case KeyAction::Kind::kBreak: runtime_->RequestStop(); break;
    case KeyAction::Kind::kFullScreen: ToggleFullScreen(); break;
  }
}

void WindowHost::ToggleFullScreen() {
  glutSetWindow(window_);
  glutFullScreenToggle();
  full_screen_ = !full_screen_;
  // The screen changed size while the window filled the screen: the window
  // comes back at the new size rather than the one it had. freeglut restores
  // the old size when it works through this loop pass's window changes, so
  // the resize waits for a tick of a later pass.
  if (!full_screen_ && size_changed_in_full_screen_) {
    screen_size_changed_ = true;
    size_changed_in_full_screen_ = false;
    resize_not_before_tick_ = ticks_ + 1;
  }
}

bool WindowHost::FollowScreenSize() {
  if (ticks_ < resize_not_before_tick_) return true;
  if (!screen_size_changed_.exchange(false)) return false;
  // A mode change sets the window to the screen's size, also after the user
  // resized it; in full screen it waits for the return to the window.
  if (full_screen_) {
    size_changed_in_full_screen_ = true;
    return true;
  }
  glutSetWindow(window_);
  glutReshapeWindow(screen_width_, screen_height_);
  return true;
}

void WindowHost::Closed() {
  // The close button: freeglut destroys the window after this returns.
  if (g_host == nullptr) return;  // the host's own clean-up
  WindowHost& host = *g_host;
  host.window_ = 0;
  host.runtime_->RequestStop();
}

bool WindowHost::OpenRequestedDialog() {
  std::unique_lock lock(dialog_mutex_);
  if (dialog_closed_) {
    // Its window goes here rather than inside its own callback.
    dialog_.reset();
    dialog_closed_ = false;
  }
  if (!dialog_request_ || dialog_answer_ || dialog_ != nullptr) {
    return dialog_ != nullptr || dialog_request_.has_value();
  }
  DialogBox box = *dialog_request_;
  lock.unlock();

  glutSetWindow(window_);
  const int centre_x = glutGet(GLUT_WINDOW_X) + window_width_ / 2;
  const int centre_y = glutGet(GLUT_WINDOW_Y) + window_height_ / 2;
  dialog_ = std::make_unique<DialogWindow>(
      std::move(box), centre_x, centre_y, window_, [this](DialogChoice choice) {
        std::lock_guard answer_lock(dialog_mutex_);
        dialog_answer_ = choice;
        dialog_closed_ = true;
        dialog_answered_.notify_all();
      });
  return true;
}

void WindowHost::EndWindowThread() {
  std::lock_guard lock(dialog_mutex_);
  window_thread_ended_ = true;
  dialog_answered_.notify_all();
}

}  // namespace

int RunInWindow(const Program& program, std::span<const std::uint32_t> icon) {
  // The display first: without one, a missing sound device is beside the
  // point.
  const std::string name(program.name);
  const DisplayConnection display = OpenDisplay(name.c_str());
  if (display == nullptr) return kExitNoDisplay;
  std::unique_ptr<SoundOutput> sound;
  if (program.plays_sound) {
    SoundOpenResult opened = OpenSoundOutput();
    if (opened.output == nullptr) {
      if (opened.exit_code == kExitNoAudioOutput) {
        std::fprintf(stderr, "%s: %s (to run without sound: ALSOFT_DRIVERS=null %s)\n",
                     name.c_str(), opened.message.c_str(), name.c_str());
      } else {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), opened.message.c_str());
      }
      return opened.exit_code;
    }
    sound = std::move(opened.output);
  }
  WindowHost host(program, icon, sound.get());
  return host.Run();
}

}  // namespace screen
