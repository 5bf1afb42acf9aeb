// The forms layer: resizable forms with controls, a timer and a drawing
// area, on Qt Widgets. It offers what the windowed programs use and no more.
//
// Sizes and places are in twips (1440 to the inch at the screen's logical
// resolution), relative to the control's container; a form's place is on
// the screen. Texts are Latin-1 byte strings (the degree sign is "\xB0").
// Everything runs on the one event thread. Events of the controls reach the
// program through the std::function members named on_...; a control raises
// no event while it is being built.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

class QApplication;
class QImage;
class QWidget;
class QTimer;

namespace forms {

// ----------------------------------------------------------------- colours

struct Colour {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  bool operator==(const Colour&) const = default;
};

constexpr Colour Rgb(int red, int green, int blue) {
  return {uint8_t(red), uint8_t(green), uint8_t(blue)};
}

// The 16-colour table, numbered 0 (black) to 15 (white).
Colour TableColour(int number);

enum class SystemColour { Menu, HighlightText };
Colour SystemColourOf(SystemColour which);

// ------------------------------------------------------------------- texts

// A number as a caption shows it: at most 15 significant digits, no
// trailing zeros and no "0" before the decimal point (.45, -.9, 1.2, -3).
std::string NumberText(double value);

// ----------------------------------------------------------------- program

// The program's one application object: create it first, build the forms,
// show the first one, then Run. The program's name is also its windows'
// class and the name of its desktop entry, by which task bars and switchers
// show the program's own name and icon; without one, the executable's name
// stands in. The icon, if given, is every window's (_NET_WM_ICON's
// cardinals: for each size its width, height and 0xAARRGGBB pixels), for
// the desktops that do not read desktop entries.
class Application {
 public:
  Application(int& argc, char** argv, const std::string& program_name = "",
              std::span<const std::uint32_t> icon = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs the event loop until EndProgram; returns the exit code, 0.
  static int Run();

 private:
  std::unique_ptr<QApplication> qt_;
};

// Lets the pending events run (clicks, keys, resizing, painting). Returns
// false once the program is ending: the caller then stops drawing and
// returns to the event loop at once.
bool DoEvents();

// Ends the program: every form disappears, no timer fires again and Run
// returns 0 as soon as control is back in the event loop.
void EndProgram();

// Screen size in twips.
int ScreenWidth();
int ScreenHeight();

// ---------------------------------------------------------------- controls

// A place in twips: left and top edge, width and height.
struct Place {
  int left;
  int top;
  int width;
  int height;
};

struct Font {
  enum class Family { SansSerif, FixedPitch };
  Family family;
  double points;
  bool bold = false;
  // A preferred face; the family decides when it is missing.
  const char* face = nullptr;
};

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  void Move(const Place& place);
  void SetVisible(bool visible);
  bool Visible() const;
  void SetFont(const Font& font);
  void SetBackColour(Colour colour);
  void SetForeColour(Colour colour);

  // The Qt widget behind the control, for tests.
  QWidget* Widget() const { return widget_; }

 protected:
  explicit Control(QWidget* widget);
  void FitCaption();
  QWidget* widget_;
};

// A control that holds other controls.
class Container : public Control {
 protected:
  using Control::Control;
};

enum class WindowState { Normal, Minimized, Maximized };

class Form : public Container {
 public:
  // inner_width and inner_height: the designed client area in twips.
  Form(const std::string& caption, int inner_width, int inner_height);
  ~Form() override;

  std::function<void()> on_load;
  std::function<void()> on_resize;
  // The user closed the form; it is gone from the screen afterwards.
  std::function<void()> on_unload;

  // Runs on_load the first time; Show loads the form first.
  void Load();
  void Show();
  void Hide();

  // The outer top-left corner on the screen.
  void MoveTo(int left, int top);
  int Left() const;
  int Top() const;
  // Inner size, the client area.
  int ScaleWidth() const;
  int ScaleHeight() const;
  WindowState State() const;
  std::string Caption() const;

  // The smallest outer size the user can give the form.
  void SetMinimumSize(int outer_width, int outer_height);
  void SetMaximizeButton(bool shown);

 private:
  friend class Panel;
  friend class DrawingArea;
  class Window;
  Window* window_;
  bool loaded_ = false;
};

// A panel along the whole right edge of its form.
class Panel : public Container {
 public:
  Panel(Form& form, int width);
  int Width() const;
};

struct ScrollRange {
  int minimum;
  int maximum;
  int small_change;
  int large_change;
  int value;
};

// A horizontal scroll bar. Once it has the focus, the arrow keys move it by
// the small change and the page keys by the large change.
class ScrollBar : public Control {
 public:
  ScrollBar(Container& container, const Place& place, const ScrollRange& range);
  std::function<void()> on_change;
  int Value() const;
  void SetValue(int value);
};

class Label : public Control {
 public:
  // A label with a transparent background.
  Label(Container& container, const std::string& caption, const Place& place);
  void SetCaption(const std::string& caption);
  std::string Caption() const;
};

class Frame : public Container {
 public:
  Frame(Container& container, const std::string& caption, const Place& place);
};

// Option buttons of one frame exclude each other.
class OptionButton : public Control {
 public:
  OptionButton(Frame& frame, const std::string& caption, const Place& place,
               bool selected);
  // Raised when the button becomes the selected one.
  std::function<void()> on_click;
  bool Selected() const;
};

// Captions of check boxes and buttons mark their access key with "&".
class CheckBox : public Control {
 public:
  CheckBox(Container& container, const std::string& caption,
           const Place& place);
  std::function<void()> on_click;
  bool Checked() const;
};

class CommandButton : public Control {
 public:
  CommandButton(Container& container, const std::string& caption,
                const Place& place);
  std::function<void()> on_click;
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  void SetToolTip(const std::string& tip);
  std::string ToolTip() const;
};

// A locked multi-line text box with both scroll bars: the user can read,
// select and scroll, not edit.
class TextBox : public Control {
 public:
  TextBox(Container& container, const Place& place);
  // Lines are separated by CR LF.
  void SetText(const std::string& text);
  std::string Text() const;
};

// A timer whose tick never starts while its previous tick still runs (a
// tick that falls due meanwhile is dropped).
class Timer {
 public:
  explicit Timer(int interval_ms);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  std::function<void()> on_tick;
  void SetEnabled(bool enabled);

 private:
  std::unique_ptr<QTimer> timer_;
  bool in_tick_ = false;
};

// The client area of a form as a drawing surface: user units set by
// SetScale (y may grow upwards), figures drawn without antialiasing into a
// backing image that keeps them until they are drawn over or cleared.
// Labels placed on it show over the drawing.
class DrawingArea : public Container {
 public:
  explicit DrawingArea(Form& form);

  // (left, top) is the client area's top-left corner, (right, bottom) its
  // bottom-right corner, in user units.
  void SetScale(double left, double top, double right, double bottom);
  void SetPenWidth(int pixels);
  void Clear();
  void DrawLine(float x1, float y1, float x2, float y2, Colour colour);
  // A point of the pen's width.
  void DrawPoint(float x, float y, Colour colour);
  // The radius is counted in horizontal user units.
  void DrawCircle(float x, float y, float radius, Colour colour);
  // Moves a control's top-left corner to a point in user units.
  void PlaceAt(Control& control, float left, float top);

  // The drawing, for tests.
  const QImage& Image() const;

 private:
  class Surface;
  Surface* surface_;
};

}  // namespace forms
