/*
 * Wraps the toolkit's widgets in small control classes that take places in twips, text as Latin-1
 * strings and events as optional callbacks. An Application has to exist before any form or
 * control, because widgets and the screen's resolution depend on it. Each control makes its widget
 * inside its container's widget, and the form's window lays out the drawing area and the side
 * panel again at every resize. EndProgram sets a flag shared by the whole file, which Run,
 * DoEvents and the timers check so that work stops once the program is ending.
 */
#include "forms/forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdlib>

#include "forms/display_check.h"
#include "forms/forms_internal.h"

namespace forms {

namespace {

// Set by EndProgram; from then on no tick, no pass step and no drawing.
bool ending = false;

QScreen* Screen() { return QGuiApplication::primaryScreen(); }

// The toolkit's look, fitted to forms laid out for small controls.
class FormsStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      // A scroll bar's thumb keeps an ordinary size whatever its large
      // change: the toolkit's page step sizes the thumb, and on a short
      // track its least size (some 26 pixels) would fill most of it.
      case PM_ScrollBarSliderMin:
        return kThumbPixels;
      // Option buttons and check boxes have the small marks and the
      // caption close beside them that the forms' widths allow for.
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
        return kMarkPixels;
      case PM_RadioButtonLabelSpacing:
      case PM_CheckBoxLabelSpacing:
        return kMarkSpacingPixels;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }

  static constexpr int kThumbPixels = 8;
  static constexpr int kMarkPixels = 12;
  static constexpr int kMarkSpacingPixels = 2;
};

// Without a display the toolkit aborts with a page of advice; say what is
// wrong in one line and end as the keyboard programs do.
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv) {
  if (!DisplayReachable(argc, argv)) std::exit(1);
  auto application = std::make_unique<QApplication>(argc, argv);
  QApplication::setStyle(new FormsStyle);  // the application owns it
  return application;
}

// There are 1440 twips to an inch, so at 96 dots per inch a pixel is 15 twips.
double TwipsPerPixelX() { return 1440.0 / Screen()->logicalDotsPerInchX(); }
double TwipsPerPixelY() { return 1440.0 / Screen()->logicalDotsPerInchY(); }

}  // namespace

// Rounds to the nearest pixel, so a round trip is not exact: at 15 twips a pixel, 1000 twips
// become 67 pixels, which read back as 1005.
int PixelsX(int twips) { return int(std::lround(twips / TwipsPerPixelX())); }
int PixelsY(int twips) { return int(std::lround(twips / TwipsPerPixelY())); }
int TwipsX(int pixels) { return int(std::lround(pixels * TwipsPerPixelX())); }
int TwipsY(int pixels) { return int(std::lround(pixels * TwipsPerPixelY())); }

QString ToQt(const std::string& text) {
  // The length is passed along, so a zero byte inside the text does not end it.
  return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

std::string FromQt(const QString& text) {
  // Characters outside Latin-1 do not survive this conversion.
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), size_t(bytes.size()));
}

QColor ToQt(Colour colour) {
  return QColor(colour.red, colour.green, colour.blue);
}

// ----------------------------------------------------------------- program

namespace {

// The icon of every size the cardinals hold; a size that runs past their
// end is left out.
QIcon IconOf(std::span<const std::uint32_t> cardinals) {
  QIcon icon;
  std::size_t at = 0;
  // Each picture is a width, a height and then width times height pixels of 32 bits; at least the
  // two sizes must be left to go on.
  while (cardinals.size() - at >= 2) {
    const std::uint32_t width = cardinals[at];
    const std::uint32_t height = cardinals[at + 1];
    at += 2;
    // Dividing what is left by the width avoids a product that could overflow, and the zero test
    // before it keeps the division valid. For 16 by 16 with 255 values left, 255 / 16 = 15 is less
    // than 16, so the loop stops.
    if (width == 0 || height == 0 || (cardinals.size() - at) / width < height) break;
    const QImage image(reinterpret_cast<const uchar*>(cardinals.data() + at), int(width),
                       int(height), qsizetype(width) * 4, QImage::Format_ARGB32);
    // The image merely points into the caller's cardinals; the copy gives the pixmap pixels of its
    // own.
    icon.addPixmap(QPixmap::fromImage(image.copy()));
    at += std::size_t(width) * height;
  }
  return icon;
}

}  // namespace

Application::Application(int& argc, char** argv, const std::string& program_name,
                         std::span<const std::uint32_t> icon)
    : qt_(OpenApplication(argc, argv)) {
  if (!icon.empty()) QApplication::setWindowIcon(IconOf(icon));
  // Before the first window: the application's name becomes its windows'
  // class on X11 (WM_CLASS), the desktop file's name their application id
  // on Wayland.
  if (!program_name.empty()) {
    QGuiApplication::setApplicationName(ToQt(program_name));
    QGuiApplication::setDesktopFileName(ToQt(program_name));
  }
  // The program decides what closing a form means.
  QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() = default;

int Application::Run() {
  int code = 0;
  // If EndProgram was called before the loop started, its exit request reached no loop and exec
  // would wait on with every window hidden, so the loop is not entered at all.
  if (!ending) code = QApplication::exec();
  // Cleared so that a later Run can enter its loop again.
  ending = false;
  return code;
}

bool DoEvents() {
  if (!ending) QCoreApplication::processEvents();
  // Read again after the events, because a callback among them may have called EndProgram. A long
  // loop in the program can use a false result as its sign to stop.
  return !ending;
}

void EndProgram() {
  if (ending) return;
  // Set before the windows are hidden, so that whatever hiding them sets off already sees the
  // program ending. The windows are hidden and not deleted, which lets the callback that called
  // this return into a control that still exists.
  ending = true;
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QCoreApplication::exit(0);
}

int ScreenWidth() { return TwipsX(Screen()->geometry().width()); }
int ScreenHeight() { return TwipsY(Screen()->geometry().height()); }

Colour SystemColourOf(SystemColour which) {
  const QPalette palette = QApplication::palette();
  // Any value other than Menu gives the colour of highlighted text.
  const QColor colour = which == SystemColour::Menu
                            ? palette.color(QPalette::Window)
                            : palette.color(QPalette::HighlightedText);
  return Rgb(colour.red(), colour.green(), colour.blue());
}

// ---------------------------------------------------------------- controls

Control::Control(QWidget* widget) : widget_(widget) {
  // A container deletes its controls' widgets with its own.
  QObject::connect(widget_, &QObject::destroyed, [this] { widget_ = nullptr; });
}

// If the container has already deleted the widget, the pointer is null here and the delete does
// nothing. Otherwise the destroyed handler runs during the delete, while this object still exists.
Control::~Control() {
  QWidget* widget = widget_;
  widget_ = nullptr;
  delete widget;
}

void Control::Move(const Place& place) {
  widget_->setGeometry(PixelsX(place.left), PixelsY(place.top),
                       PixelsX(place.width), PixelsY(place.height));
}

void Control::SetVisible(bool visible) { widget_->setVisible(visible); }

// The toolkit counts a widget as visible only when its window is shown too, so this is false
// before the form is shown, even after SetVisible(true).
bool Control::Visible() const { return widget_->isVisible(); }

void Control::SetFont(const Font& font) {
  QFont qt_font;
  QStringList families;
  // The families are tried in order: the face asked for comes first and the general ones after it
  // are the fallback.
  if (font.face) families << QString::fromLatin1(font.face);
  if (font.family == Font::Family::FixedPitch) {
    families << QStringLiteral("monospace");
    qt_font.setStyleHint(QFont::TypeWriter);
    qt_font.setFixedPitch(true);
  } else {
    // Captions are laid out for a narrow face: take a condensed one where
    // it is installed.
    families << QStringLiteral("DejaVu Sans Condensed")
             << QStringLiteral("Liberation Sans Narrow")
             << QStringLiteral("sans-serif");
    qt_font.setStyleHint(QFont::SansSerif);
  }
  qt_font.setFamilies(families);
  qt_font.setPointSizeF(font.points);
  qt_font.setBold(font.bold);
  widget_->setFont(qt_font);
  // The new font may need more room than the one the label was sized for.
  FitCaption();
}

// A caption is never cut: a label grows to the right to hold all of it.
void Control::FitCaption() {
  if (auto* label = qobject_cast<QLabel*>(widget_)) {
    const int needed = label->sizeHint().width();
    // Labels grow but do not shrink here: one of 40 pixels that needs 55 becomes 55 wide and keeps
    // that width when a shorter caption follows. The height stays as placed.
    if (needed > label->width()) label->resize(needed, label->height());
  }
}

void Control::SetBackColour(Colour colour) {
  QPalette palette = widget_->palette();
  // Kinds of widget differ in the role they paint their background with, so the colour is set for
  // all three.
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base,
                                   QPalette::Button}) {
    palette.setColor(role, ToQt(colour));
  }
  widget_->setPalette(palette);
  // Without this a plain widget would leave its background unpainted and the colour would not
  // show.
  widget_->setAutoFillBackground(true);
}

void Control::SetForeColour(Colour colour) {
  QPalette palette = widget_->palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text,
                                   QPalette::ButtonText}) {
    palette.setColor(role, ToQt(colour));
  }
  widget_->setPalette(palette);
}

// -------------------------------------------------------------------- form

void Form::Window::Dock() {
  if (dock_fill) {
    // The drawing area covers the whole window, also beneath the panel, and is lowered so that the
    // form's controls stay above it.
    dock_fill->setGeometry(rect());
    dock_fill->lower();
  }
  if (dock_right) {
    const int width = dock_right->width();
    // The panel keeps its width and takes the full height: 150 pixels wide in a window of 600, it
    // starts at 450.
    dock_right->setGeometry(this->width() - width, 0, width, height());
    dock_right->raise();
  }
}

// The minimum is given for the outer size; the toolkit limits the inner.
void Form::Window::ApplyMinimum() {
  // An empty size means that no minimum was asked for.
  if (minimum_outer.isEmpty()) return;
  // The frame's size is not known until the window system has put one around the window, which is
  // why showing and resizing both come back here. With an outer minimum of 400 by 300 and a frame
  // taking 8 by 30, the inner minimum is 392 by 270.
  const QSize frame = frameGeometry().size() - size();
  const QSize inner = (minimum_outer - frame).expandedTo(QSize(0, 0));
  // Setting the minimum can itself resize the window and lead back here; the comparison ends that
  // circle.
  if (minimumSize() != inner) setMinimumSize(inner);
}

void Form::Window::resizeEvent(QResizeEvent*) {
  // Docking comes before the callback, so that the callback finds the drawing area and the panel
  // at their new sizes.
  Dock();
  ApplyMinimum();
  if (form_.on_resize) form_.on_resize();
}

void Form::Window::showEvent(QShowEvent*) { ApplyMinimum(); }

void Form::Window::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Minimizing or restoring need not change the window's size, so the callback is also run from
  // here. A change that does both can run it twice.
  if (event->type() == QEvent::WindowStateChange && form_.on_resize)
    form_.on_resize();
}

void Form::Window::closeEvent(QCloseEvent* event) {
  // Accepting the event hides the window without deleting it. The application does not quit with
  // its last window, so the program runs on unless the callback ends it.
  event->accept();
  if (form_.on_unload) form_.on_unload();
}

Form::Form(const std::string& caption, int inner_width, int inner_height)
    : Container(new Window(*this)), window_(static_cast<Window*>(widget_)) {
  window_->setWindowTitle(ToQt(caption));
  window_->resize(PixelsX(inner_width), PixelsY(inner_height));
}

Form::~Form() = default;

void Form::Load() {
  if (loaded_) return;
  // Set before the callback, so that an on_load which calls Show or Load does not start itself
  // again. Hiding the form and showing it later does not repeat on_load.
  loaded_ = true;
  if (on_load) on_load();
}

void Form::Show() {
  // Loading first lets on_load prepare the controls before the window appears.
  Load();
  window_->show();
}

void Form::Hide() { window_->hide(); }

void Form::MoveTo(int left, int top) {
  window_->move(PixelsX(left), PixelsY(top));
}

// Measured at the frame's corner, the same point that MoveTo places.
int Form::Left() const { return TwipsX(window_->frameGeometry().x()); }
int Form::Top() const { return TwipsY(window_->frameGeometry().y()); }
// The inner size without the frame, unlike the outer size that SetMinimumSize takes.
int Form::ScaleWidth() const { return TwipsX(window_->width()); }
int Form::ScaleHeight() const { return TwipsY(window_->height()); }

WindowState Form::State() const {
  const Qt::WindowStates state = window_->windowState();
  // Tested first because a maximized window that is then minimized carries both flags.
  if (state & Qt::WindowMinimized) return WindowState::Minimized;
  if (state & Qt::WindowMaximized) return WindowState::Maximized;
  return WindowState::Normal;
}

std::string Form::Caption() const { return FromQt(window_->windowTitle()); }

void Form::SetMinimumSize(int outer_width, int outer_height) {
  // The outer size is kept, so that the inner minimum can be worked out again when the frame is
  // known.
  window_->minimum_outer = QSize(PixelsX(outer_width), PixelsY(outer_height));
  window_->ApplyMinimum();
}

void Form::SetMaximizeButton(bool shown) {
  // This replaces all the flags, so every button to be kept is listed. The toolkit hides a visible
  // window when its flags change, so call this before Show.
  window_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint |
                          (shown ? Qt::WindowMaximizeButtonHint
                                 : Qt::WindowType(0)));
}

// ------------------------------------------------------------------- panel

Panel::Panel(Form& form, int width) : Container(new QWidget(form.Widget())) {
  // Only the width matters here; docking sets the height and the position.
  widget_->resize(PixelsX(width), widget_->height());
  SetBackColour(SystemColourOf(SystemColour::Menu));
  form.window_->dock_right = widget_;
  form.window_->Dock();
}

int Panel::Width() const { return TwipsX(widget_->width()); }

// -------------------------------------------------------------- scroll bar

namespace {

// Qt's scroll bars invert the controls so that Page Up and the up arrow
// move towards the minimum, which also turns the left and right arrows
// round on a horizontal bar; here the left arrow moves towards the minimum.
class HorizontalScrollBar : public QScrollBar {
 public:
  explicit HorizontalScrollBar(QWidget* parent)
      : QScrollBar(Qt::Horizontal, parent) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Left) {
      triggerAction(SliderSingleStepSub);
    } else if (event->key() == Qt::Key_Right) {
      triggerAction(SliderSingleStepAdd);
    } else {
      QScrollBar::keyPressEvent(event);
    }
  }
};

}  // namespace

ScrollBar::ScrollBar(Container& container, const Place& place,
                     const ScrollRange& range)
    : Control(new HorizontalScrollBar(container.Widget())) {
  auto* bar = static_cast<QScrollBar*>(widget_);
  Move(place);
  // The range comes before the value, since the bar limits a value to the range it has at that
  // moment.
  bar->setRange(range.minimum, range.maximum);
  bar->setSingleStep(range.small_change);
  bar->setPageStep(range.large_change);
  bar->setValue(range.value);
  // A drag changes the value once, on release.
  bar->setTracking(false);
  bar->setFocusPolicy(Qt::StrongFocus);
  // Connected after the starting value is set, so building the bar does not run the callback.
  QObject::connect(bar, &QScrollBar::valueChanged, [this] {
    if (on_change) on_change();
  });
}

int ScrollBar::Value() const {
  return static_cast<QScrollBar*>(widget_)->value();
}

void ScrollBar::SetValue(int value) {
  // A value that differs from the current one runs on_change just as the user's own change does;
  // setting the same value does not.
  static_cast<QScrollBar*>(widget_)->setValue(value);
}

// ------------------------------------------------------------------ labels

Label::Label(Container& container, const std::string& caption,
             const Place& place)
    : Control(new QLabel(ToQt(caption), container.Widget())) {
  auto* label = static_cast<QLabel*>(widget_);
  // Otherwise the toolkit would guess the format, and a caption that looks like markup would be
  // shown as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setAutoFillBackground(false);
  // Move sets the width given by the place, so fitting the caption has to come after it.
  Move(place);
  FitCaption();
}

void Label::SetCaption(const std::string& caption) {
  static_cast<QLabel*>(widget_)->setText(ToQt(caption));
  FitCaption();
}

std::string Label::Caption() const {
  return FromQt(static_cast<QLabel*>(widget_)->text());
}

// ---------------------------------------------------------- frames, options

Frame::Frame(Container& container, const std::string& caption,
             const Place& place)
    : Container(new QGroupBox(ToQt(caption), container.Widget())) {
  Move(place);
}

OptionButton::OptionButton(Frame& frame, const std::string& caption,
                           const Place& place, bool selected)
    : Control(new QRadioButton(ToQt(caption), frame.Widget())) {
  auto* button = static_cast<QRadioButton*>(widget_);
  Move(place);
  button->setChecked(selected);
  QObject::connect(button, &QRadioButton::toggled, [this](bool on) {
    // Choosing an option toggles two buttons, the old one off and the new one on; the test passes
    // on just the one that was turned on.
    if (on && on_click) on_click();
  });
}

bool OptionButton::Selected() const {
  return static_cast<QRadioButton*>(widget_)->isChecked();
}

CheckBox::CheckBox(Container& container, const std::string& caption,
                   const Place& place)
    : Control(new QCheckBox(ToQt(caption), container.Widget())) {
  Move(place);
  // Runs for checking and unchecking alike; the callback asks Checked for the new state.
  QObject::connect(static_cast<QCheckBox*>(widget_), &QCheckBox::toggled,
                   [this] {
                     if (on_click) on_click();
                   });
}

bool CheckBox::Checked() const {
  return static_cast<QCheckBox*>(widget_)->isChecked();
}

// ----------------------------------------------------------------- buttons

CommandButton::CommandButton(Container& container, const std::string& caption,
                             const Place& place)
    : Control(new QPushButton(ToQt(caption), container.Widget())) {
  Move(place);
  QObject::connect(static_cast<QPushButton*>(widget_), &QPushButton::clicked,
                   [this] {
                     if (on_click) on_click();
                   });
}

void CommandButton::SetCaption(const std::string& caption) {
  static_cast<QPushButton*>(widget_)->setText(ToQt(caption));
}

std::string CommandButton::Caption() const {
  return FromQt(static_cast<QPushButton*>(widget_)->text());
}

void CommandButton::SetToolTip(const std::string& tip) {
  widget_->setToolTip(ToQt(tip));
}

std::string CommandButton::ToolTip() const {
  return FromQt(widget_->toolTip());
}

// ---------------------------------------------------------------- text box

TextBox::TextBox(Container& container, const Place& place)
    : Control(new QPlainTextEdit(container.Widget())) {
  auto* edit = static_cast<QPlainTextEdit*>(widget_);
  edit->setReadOnly(true);
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Move(place);
}

void TextBox::SetText(const std::string& text) {
  QString lines = ToQt(text);
  // The editor works with single line feeds, so the pairs are reduced here and Text puts them
  // back. Text given with bare line feeds therefore comes back with pairs.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  static_cast<QPlainTextEdit*>(widget_)->setPlainText(lines);
}

std::string TextBox::Text() const {
  QString lines = static_cast<QPlainTextEdit*>(widget_)->toPlainText();
  lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return FromQt(lines);
}

// ------------------------------------------------------------------- timer

Timer::Timer(int interval_ms) : timer_(std::make_unique<QTimer>()) {
  timer_->setInterval(interval_ms);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] {
    // A tick that calls DoEvents can let the next timeout arrive while it is still running. That
    // timeout is dropped, not saved up, so on_tick never runs inside itself.
    if (ending || in_tick_ || !on_tick) return;
    in_tick_ = true;
    on_tick();
    in_tick_ = false;
  });
}

Timer::~Timer() = default;

void Timer::SetEnabled(bool enabled) {
  if (enabled) {
    // Starting a timer that already runs begins its interval anew, so enabling it again delays the
    // next tick.
    timer_->start();
  } else {
    timer_->stop();
  }
}

}  // namespace forms
