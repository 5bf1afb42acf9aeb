/*
 * Exercises the main form and its information window with mouse clicks, key presses, resizes and
 * direct calls, then reads back captions, model values and pixels of the drawing. Apart from the
 * ending test, forms are shown with their timer stopped and scenes are run by calling
 * DrawClockScene. That call returns when its pass is over, so code that must act in the middle of
 * a pass is queued as a timer callback and runs when the pass handles pending events. The ending
 * test leaves the timer on and runs the event loop until the program ends, which is why it comes
 * last.
 */
#include <QFontInfo>
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "forms/forms.h"
#include "light-clock/brimvane/brimvane.h"

namespace {

using brimvane::Form2;
using forms::Colour;
using forms::Rgb;
using light_clock::Standpoint;
using light_clock::ViewMode;

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kYellow = Rgb(255, 255, 0);

// Drops the alpha part of the pixel, so that colours compare by red, green and blue.
Colour PixelColour(const QImage& image, int x, int y) {
  const QRgb rgb = image.pixel(x, y);
  return Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

int CountColour(const QImage& image, Colour colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += PixelColour(image, x, y) == colour;
  return count;
}

// The span of rows, first to last, whose pixels pass a test.
std::pair<int, int> RowsWhere(const QImage& image,
                              const std::function<bool(Colour)>& test) {
  // These start values make the result {height, -1} when no pixel passes, so an empty span shows
  // as first greater than last.
  int first = image.height(), last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (test(PixelColour(image, x, y))) {
        first = std::min(first, y);
        last = std::max(last, y);
      }
  return {first, last};
}

std::pair<int, int> RowsOf(const QImage& image, Colour colour) {
  return RowsWhere(image, [&](Colour c) { return c == colour; });
}

// The row that holds the most pixels of a colour: the x axis for grey.
int BusiestRow(const QImage& image, Colour colour) {
  // The strict comparison below keeps the uppermost row on a tie, and -1 comes back when the
  // colour is absent.
  int busiest = -1, most = 0;
  for (int y = 0; y < image.height(); ++y) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
      count += PixelColour(image, x, y) == colour;
    if (count > most) {
      most = count;
      busiest = y;
    }
  }
  return busiest;
}

// The main form on the screen with its timer stopped, so that a test runs
// each scene and pass itself by DrawClockScene.
std::unique_ptr<Form2> ShownForm() {
  auto form2 = std::make_unique<Form2>();
  form2->Show();
  // Comes after Show because Form_Load enables the timer; stopping it earlier would be undone.
  form2->Timer1.SetEnabled(false);
  [[maybe_unused]] bool exposed =
      QTest::qWaitForWindowExposed(form2->form.Widget());
  return form2;
}

// Runs fn inside the next pass, at its first let-pending-events step.
void AtFirstStep(std::function<void()> fn) { QTimer::singleShot(0, fn); }

std::string Caption(const forms::Label& label) { return label.Caption(); }

// Draws a scene and ends its pass after the first step: the pass time of
// that step, and T.
std::pair<double, double> FirstStepOfAScene(Form2& form2) {
  double first_step = 0, half_tick = 0;
  // The callback writes to locals of this function by reference. That works because DrawClockScene
  // handles events, and so runs it, before it returns.
  AtFirstStep([&] {
    first_step = form2.state.pass_time;
    half_tick = form2.model.HalfTick();
    // Makes the pass end after this one step. The flag stays raised, so the next scene starts on a
    // cleared drawing.
    form2.state.RedrawFlag = true;
  });
  form2.DrawClockScene();
  return {first_step, half_tick};
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data supplies the rows for the slot of the same name.
class BrimvaneTest : public QObject {
  Q_OBJECT

 private slots:
  void startsAtRestInSpacetime() {
    auto f = ShownForm();
    QCOMPARE(f->form.Caption(), std::string("Brimvane"));
    QCOMPARE(Caption(f->Label1), std::string("v/c : 0"));
    QCOMPARE(Caption(f->Label2), std::string("SloDwn : 0"));
    QCOMPARE(Caption(f->Label3), std::string("arg y : 300"));
    QCOMPARE(Caption(f->Label4), std::string("mod y : .45"));
    QVERIFY(f->Option1.Selected() && f->Option3.Selected());
    QVERIFY(!f->Check3.Checked() && !f->Check4.Checked());
    QCOMPARE(f->Command2.Caption(), std::string("show Info"));
    QCOMPARE(f->Command2.ToolTip(), std::string("read info"));
    QCOMPARE(f->form.Left(), forms::ScreenWidth() / 5);
    QCOMPARE(f->form.Top(), forms::ScreenHeight() / 10);
    QCOMPARE(f->model.Beta(), 0.0);
    QCOMPARE(f->model.standpoint, Standpoint::Rest);
    QCOMPARE(f->model.view, ViewMode::Xyt);
    QCOMPARE(f->state.SlowFactor, 1000.0);
    // The start projection is 0.45 at 300 degrees: 0.45 cos 300 = 0.225 and 0.45 sin 300 =
    // -0.38971.
    QVERIFY(std::abs(f->model.Projection().px - 0.225) < 1e-12);
    QVERIFY(std::abs(f->model.Projection().py + 0.38971) < 1e-5);

    // At speed zero T is 95, so with factor 1000 the first step lands on -95 + 0.095 = -94.905.
    const auto [first_step, half_tick] = FirstStepOfAScene(*f);
    QCOMPARE(half_tick, 95.0);
    QCOMPARE(first_step, -95 + 95 / 1000.0);
  }

  // Each value differs from its bar's start value, so setting it is a real change. The captions
  // drop the zero before the decimal point, and the playback speed is the one setting that asks
  // for no redraw.
  void captionsFollowTheScrollBars_data() {
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("redraw");
    QTest::newRow("v/c .35") << 1 << 7 << "v/c : .35" << true;
    QTest::newRow("v/c -.05") << 1 << -1 << "v/c : -.05" << true;
    QTest::newRow("v/c -.9") << 1 << -18 << "v/c : -.9" << true;
    QTest::newRow("v/c .9") << 1 << 18 << "v/c : .9" << true;
    QTest::newRow("slow-down -3") << 2 << -3 << "SloDwn : -3" << false;
    QTest::newRow("slow-down 6") << 2 << 6 << "SloDwn : 6" << false;
    QTest::newRow("angle 298") << 3 << 298 << "arg y : 298" << true;
    QTest::newRow("angle 0") << 3 << 0 << "arg y : 0" << true;
    QTest::newRow("length .35") << 4 << 35 << "mod y : .35" << true;
    QTest::newRow("length .1") << 4 << 10 << "mod y : .1" << true;
    QTest::newRow("length 1") << 4 << 100 << "mod y : 1" << true;
    QTest::newRow("length 1.2") << 4 << 120 << "mod y : 1.2" << true;
  }
  void captionsFollowTheScrollBars() {
    QFETCH(int, bar);
    QFETCH(int, value);
    QFETCH(QString, caption);
    QFETCH(bool, redraw);
    auto f = ShownForm();
    // Lowered here so that a raised flag at the end can be put down to the scroll bar and not to
    // showing the form.
    f->state.RedrawFlag = false;
    forms::ScrollBar* bars[] = {&f->HScroll1, &f->HScroll2, &f->HScroll3,
                                &f->HScroll4};
    forms::Label* labels[] = {&f->Label1, &f->Label2, &f->Label3, &f->Label4};
    const std::vector<std::string> before = {"v/c : 0", "SloDwn : 0",
                                             "arg y : 300", "mod y : .45"};
    bars[bar - 1]->SetValue(value);
    // All four captions are compared, so a bar wired to the wrong label fails as well as one that
    // does nothing.
    for (int i = 0; i < 4; ++i) {
      const std::string expected =
          i == bar - 1 ? caption.toStdString() : before[i];
      QCOMPARE(labels[i]->Caption(), expected);
    }
    QCOMPARE(f->state.RedrawFlag, redraw);
  }

  void scrollBarsAnswerTheirKeys() {
    auto f = ShownForm();
    // Key presses need the window active, and the click that follows gives the bar the focus.
    QVERIFY(QTest::qWaitForWindowActive(f->form.Widget()));
    QTest::mouseClick(f->HScroll3.Widget(), Qt::LeftButton, {},
                      f->HScroll3.Widget()->rect().center());
    // Read after the click and not before, because the click itself has already moved the bar.
    const int start = f->HScroll3.Value();  // a click in the trough pages
    QTest::keyClick(f->HScroll3.Widget(), Qt::Key_Left);
    // The left arrow takes the small change of 2; Page Down then adds the large change of 10,
    // which ends 8 above the start.
    QCOMPARE(f->HScroll3.Value(), start - 2);
    QTest::keyClick(f->HScroll3.Widget(), Qt::Key_PageDown);
    QCOMPARE(f->HScroll3.Value(), start + 8);
    QCOMPARE(Caption(f->Label3), "arg y : " + std::to_string(start + 8));
  }

  void everyCaptionIsWholeAtTheStartSize() {
    auto f = ShownForm();
    QWidget* panel = f->Picture1.Widget();
    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>()) {
      // A push button's own size hint asks for room around its caption;
      // the caption itself must fit.
      const bool push = qobject_cast<QPushButton*>(button) != nullptr;
      // Check boxes and option buttons are measured by their size hint, which includes the
      // indicator beside the text. For a push button the text width alone is taken, with the
      // mnemonic's ampersand not counted.
      const int wanted =
          push ? button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width()
               : button->sizeHint().width();
      QVERIFY2(wanted <= button->width(),
               qPrintable(QString("%1 is cut: %2 pixels wanted, %3 given")
                              .arg(button->text())
                              .arg(wanted)
                              .arg(button->width())));
      // The right edge of a QRect is its last pixel column, so it must be strictly less than the
      // panel's width.
      QVERIFY2(button->geometry().right() < panel->width(),
               qPrintable(button->text() + " is cut at the panel's edge"));
    }
    for (QLabel* label : panel->findChildren<QLabel*>()) {
      QVERIFY2(label->sizeHint().width() <= label->width(),
               qPrintable(label->text() + " is cut"));
    }
  }

  void scrollBarThumbsKeepAnOrdinarySize() {
    auto f = ShownForm();
    for (forms::ScrollBar* bar : {&f->HScroll1, &f->HScroll2, &f->HScroll3, &f->HScroll4}) {
      auto* qt_bar = static_cast<QScrollBar*>(bar->Widget());
      QStyleOptionSlider option;
      // The style option is filled in by hand from the bar's public values, because QScrollBar's
      // own function for it is protected. Range, position and page step together decide the
      // thumb's size.
      option.initFrom(qt_bar);
      option.orientation = Qt::Horizontal;
      option.minimum = qt_bar->minimum();
      option.maximum = qt_bar->maximum();
      option.sliderPosition = qt_bar->value();
      option.sliderValue = qt_bar->value();
      option.pageStep = qt_bar->pageStep();
      option.singleStep = qt_bar->singleStep();
      const QRect groove = qt_bar->style()->subControlRect(
          QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, qt_bar);
      const QRect thumb = qt_bar->style()->subControlRect(
          QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, qt_bar);
      // The thumb may take at most a third of the track, which leaves room to drag and to page.
      QVERIFY2(thumb.width() * 3 <= groove.width(),
               qPrintable(QString("thumb %1 of a track of %2")
                              .arg(thumb.width())
                              .arg(groove.width())));
    }
    // The large change still pages: Page Down moves by it.
    const int before = f->HScroll4.Value();
    // The length bar starts at 45 and its large change is 10, so this lands on 55.
    QTest::keyClick(f->HScroll4.Widget(), Qt::Key_PageDown);
    QCOMPARE(f->HScroll4.Value(), before + 10);
  }

  void controlsSetTheModel() {
    auto f = ShownForm();
    f->HScroll1.SetValue(18);
    // The values below are read from a prepared scene, and with the timer stopped nothing else
    // prepares one.
    f->model.PrepareScene();
    // At v/c = 0.9 gamma is 1 / sqrt(1 - 0.81) = 2.2942. T is 95 times that, 217.94, and the
    // centre shifts by 0.9 T = 196.15.
    QVERIFY(std::abs(f->model.Gamma() - 2.2942) < 1e-4);
    QVERIFY(std::abs(f->model.HalfTick() - 217.94) < 1e-2);
    QVERIFY(std::abs(f->model.CentreShift() - 196.15) < 1e-2);

    f->HScroll3.SetValue(270);
    f->HScroll4.SetValue(100);
    // At 270 degrees and length 1 the y unit points straight down: cos 270 = 0 and sin 270 = -1.
    QVERIFY(std::abs(f->model.Projection().px) < 1e-12);
    QVERIFY(std::abs(f->model.Projection().py + 1) < 1e-12);

    f->HScroll2.SetValue(-6);
    // 1000 * 1.5^-6 is 87.7915, and the other end of the bar gives 1000 * 1.5^6 = 11390.625.
    QVERIFY(std::abs(f->state.SlowFactor - 87.7915) < 1e-4);
    f->HScroll2.SetValue(6);
    QCOMPARE(f->state.SlowFactor, 11390.625);

    struct Click {
      forms::Control* control;
      std::function<bool()> applied;
    };
    // The order matters. The second option of each pair is clicked first, because the first one is
    // already selected, and Lorentz is clicked twice to see its flag go on and off again.
    const std::vector<Click> clicks = {
        {&f->Option2, [&] { return f->model.standpoint == Standpoint::Moving; }},
        {&f->Option1, [&] { return f->model.standpoint == Standpoint::Rest; }},
        {&f->Option4, [&] { return f->model.view == ViewMode::Xy; }},
        {&f->Option3, [&] { return f->model.view == ViewMode::Xyt; }},
        {&f->Check3, [&] { return f->model.lorentz; }},
        {&f->Check3, [&] { return !f->model.lorentz; }},
        {&f->Check4, [&] { return f->model.trace; }},
    };
    for (const Click& click : clicks) {
      // Lowered before each click, so that every control has to raise it by itself.
      f->state.RedrawFlag = false;
      // Six pixels from the left edge and at half height, the click falls near the indicator.
      QTest::mouseClick(click.control->Widget(), Qt::LeftButton, {},
                        QPoint(6, click.control->Widget()->height() / 2));
      QVERIFY(click.applied());
      QVERIFY(f->state.RedrawFlag);
    }
  }

  void aSpeedChangeEndsThePassAndClears() {
    auto f = ShownForm();
    double changed_at = 0;
    AtFirstStep([&] {
      changed_at = f->state.pass_time;
      // Runs inside the pass while it handles events. Value 10 is v/c = 0.5, and its handler
      // raises the redraw flag.
      f->HScroll1.SetValue(10);
    });
    f->DrawClockScene();
    QVERIFY(!f->state.pass_running);
    QCOMPARE(f->state.pass_time, changed_at);  // no step after the change
    const QImage& image = f->drawing.Image();
    // The pass clears the drawing when it sees the flag and then stops, so no front, axis or
    // mirror may be left.
    QCOMPARE(CountColour(image, kBlack), image.width() * image.height());

    // The next scene starts again at -T with the new speed.
    const auto [first_step, half_tick] = FirstStepOfAScene(*f);
    // At v/c = 0.5, T is 95 / sqrt(0.75), about 109.7. This shows that the new speed was taken up
    // and that the pass did not go on from the old time.
    QCOMPARE(half_tick, 95 / std::sqrt(1 - 0.5 * 0.5));
    QCOMPARE(first_step, -half_tick + half_tick / 1000);
  }

  void aPlaybackSpeedChangeOnlyChangesTheStep() {
    auto f = ShownForm();
    double changed_at = 0;
    AtFirstStep([&] {
      changed_at = f->state.pass_time;
      f->HScroll2.SetValue(-6);
    });
    f->DrawClockScene();
    // The pass ran on to T in steps of T / 87.79.
    const double T = 95, slow_factor = f->state.SlowFactor;
    // Repeats the pass's own additions from the step where the factor changed, so rounding builds
    // up in the same way. The loop stops at the last time that is not beyond T, which is what
    // pass_time holds.
    double t = changed_at;
    while (t + T / slow_factor <= T) t = t + T / slow_factor;
    QCOMPARE(f->state.pass_time, t);
    QVERIFY(!f->state.RedrawFlag);
    // The picture stays.
    QVERIFY(CountColour(f->drawing.Image(), forms::TableColour(5)) > 0);
  }

  void aChangeBetweenPassesClearsBeforeTheNextScene() {
    auto f = ShownForm();
    // At the fastest setting a pass has about 175 steps in place of 2000, which keeps the test
    // short.
    f->HScroll2.SetValue(-6);
    f->DrawClockScene();
    // The pass ran out and its spacetime picture stays, reaching a good
    // way above and below the x axis.
    QVERIFY(!f->state.RedrawFlag);
    // The x axis spans the drawing in this grey, so the row with the most grey pixels is its row.
    const int x_axis_row = BusiestRow(f->drawing.Image(), forms::TableColour(7));
    auto not_black = [](Colour c) { return !(c == kBlack); };
    // Row numbers grow downwards, so a smaller first row means that the picture reaches higher.
    QVERIFY(RowsWhere(f->drawing.Image(), not_black).first < x_axis_row - 80);

    QTest::mouseClick(f->Option4.Widget(), Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(f->model.view, ViewMode::Xy);
    QImage first_step;
    AtFirstStep([&] {
      // The copy is taken before the flag goes up, because the pass clears the drawing as soon as
      // it sees the flag.
      first_step = f->drawing.Image().copy();
      f->state.RedrawFlag = true;
    });
    f->DrawClockScene();
    // The flat scene keeps within R |py| (37 units) of the x axis; nothing
    // of the old scene is left beyond.
    const auto [top, bottom] = RowsWhere(first_step, not_black);
    // One unit is about one pixel at the designed size, so 45 rows leave a margin over the 37
    // units. The old spacetime picture reached more than 80 rows up and would be caught here.
    QVERIFY(top > x_axis_row - 45);
    QVERIFY(bottom < x_axis_row + 45);
  }

  void tracingRunsTheNineColourCycle() {
    auto f = ShownForm();
    f->HScroll2.SetValue(-6);
    QTest::mouseClick(f->Check4.Widget(), Qt::LeftButton, {}, QPoint(6, 10));
    QVERIFY(f->model.trace);
    const Colour green = forms::TableColour(2), red = forms::TableColour(4);
    struct Pass {
      Colour trace;
      // On a black pass this is the colour of the two passes before it, which the black points
      // must have wiped.
      Colour trail;   // a trail colour on the picture after the pass
      bool present;   // whether that trail is there
    };
    // The list begins at phase 1, as the phase moves on before its colour is looked up. The tenth
    // pass is phase 10 % 9 = 1 and so blue again.
    const std::vector<Pass> passes = {
        {kBlue, kBlue, true},   {kBlue, kBlue, true},  {kBlack, kBlue, false},
        {green, green, true},   {green, green, true},  {kBlack, green, false},
        {red, red, true},       {red, red, true},      {kBlack, red, false},
        {kBlue, kBlue, true},
    };
    for (size_t i = 0; i < passes.size(); ++i) {
      f->DrawClockScene();
      QCOMPARE(f->state.TraceColour, passes[i].trace);
      const int trail = CountColour(f->drawing.Image(), passes[i].trail);
      // Wiping has to be complete, so one leftover pixel fails. With Lorentz off, blue, green and
      // red are used by the trails alone.
      QVERIFY2(passes[i].present ? trail > 100 : trail == 0,
               qPrintable(QString("pass %1: %2 trail pixels")
                              .arg(i + 1)
                              .arg(trail)));
    }
    // Tracing off and on again goes on where the cycle stood.
    QTest::mouseClick(f->Check4.Widget(), Qt::LeftButton, {}, QPoint(6, 10));
    // The ten passes left the phase at 1, and this pass with tracing off does not move it. The
    // next two traced passes are therefore phase 2, blue, and phase 3, black.
    f->DrawClockScene();
    QCOMPARE(f->state.TraceColour, kBlack);
    QTest::mouseClick(f->Check4.Widget(), Qt::LeftButton, {}, QPoint(6, 10));
    f->DrawClockScene();
    QCOMPARE(f->state.TraceColour, kBlue);
    f->DrawClockScene();
    QCOMPARE(f->state.TraceColour, kBlack);
  }

  void infoFormShowsHidesAndCloses() {
    auto f = ShownForm();
    forms::Form& info = f->formHlp.form;
    auto click_info = [&] {
      QTest::mouseClick(f->Command2.Widget(), Qt::LeftButton);
    };
    auto expect_button = [&](const char* caption, const char* tip) {
      QCOMPARE(f->Command2.Caption(), std::string(caption));
      QCOMPARE(f->Command2.ToolTip(), std::string(tip));
    };

    click_info();
    QVERIFY(info.Visible());
    expect_button("hide Info", "close info");
    QCOMPARE(info.Caption(), std::string("Brimvane Info"));
    // The text is put into the box when the window is shown, so it is compared after the click.
    QCOMPARE(f->formHlp.Text1.Text(), f->state.InfoText);
    QVERIFY(QTest::qWaitForWindowExposed(info.Widget()));
    QCOMPARE(info.Left(), 0);
    QCOMPARE(info.Top(), 0);
    QCOMPARE(f->formHlp.Text1.Widget()->geometry(), info.Widget()->rect());
    QVERIFY(QFontInfo(f->formHlp.Text1.Widget()->font()).fixedPitch());
    QVERIFY(!(info.Widget()->windowFlags() & Qt::WindowMaximizeButtonHint));

    // The same button hides the window when it is open and takes back its first caption and tip.
    click_info();
    QVERIFY(!info.Visible());
    expect_button("show Info", "read info");

    click_info();
    QVERIFY(QTest::qWaitForWindowExposed(info.Widget()));
    // Closes the window without the button, so the caption has to be reset by the information
    // form's unload handler.
    info.Widget()->close();
    QVERIFY(!info.Visible());
    expect_button("show Info", "read info");
    QVERIFY(f->form.Visible());
    // DoEvents returns false once the program is ending; closing the information window must not
    // lead to that.
    QVERIFY(forms::DoEvents());  // the program goes on

    click_info();
    QVERIFY(info.Visible());
    QCOMPARE(f->formHlp.Text1.Text(), f->state.InfoText);
    info.Widget()->resize(500, 300);
    // The text box follows its window's inner size through Form_Resize.
    QCOMPARE(f->formHlp.Text1.Widget()->geometry(), QRect(0, 0, 500, 300));
  }

  void infoTextLinesUpItsControls() {
    const std::string text = brimvane::BuildInfoText();
    std::vector<std::string> lines;
    size_t start = 0;
    // Cuts the text at each line break; adding 2 skips both characters of it.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      lines.push_back(text.substr(start, end - start));
    }
    // No line break follows the last line, so the loop leaves it over and it is added here.
    lines.push_back(text.substr(start));
    QCOMPARE(lines.size(), size_t(27));
    QCOMPARE(lines[0], std::string("LIGHT CLOCKS AND -CONES 2D/3D:"));
    QCOMPARE(lines[6], std::string());
    for (int i = 13; i <= 20; ++i) QCOMPARE(lines[i].find(':'), size_t(31));
    QCOMPARE(lines[15],
             std::string("projection angle y-axis 'arg y':   0\xB0 -> 360\xB0"));
    QCOMPARE(lines[26], std::string("arrow keys and page up/down keys."));
  }

  // The three shapes change the width and the height separately, so a scale that followed the
  // wrong one would show.
  void theScaleFollowsTheForm_data() {
    QTest::addColumn<QSize>("inner");
    QTest::newRow("as designed") << QSize(665, 440);
    QTest::newRow("wide") << QSize(1000, 450);
    QTest::newRow("tall") << QSize(500, 700);
  }
  void theScaleFollowsTheForm() {
    QFETCH(QSize, inner);
    auto f = ShownForm();
    f->form.Widget()->resize(inner);
    QVERIFY(f->state.RedrawFlag);
    const QImage& image = f->drawing.Image();
    // The drawing is as large as the whole form, including the part that lies under the panel.
    QCOMPARE(image.size(), inner);
    const int panel = f->Picture1.Widget()->width();
    const double drawing_width = inner.width() - panel;
    // x = -288 at the left edge; 576 y units across the drawing area; the
    // drawing area ends under the panel's left edge at 288 + 64 Pw / SW.
    f->drawing.Clear();
    f->drawing.DrawPoint(-288, 0, kYellow);
    f->drawing.DrawPoint(0, 100, kYellow);
    // For a form 665 pixels wide with a panel of 81 this is 288 + 64 * 81 / 665, about 295.8.
    const double right_edge = 288 + 64.0 * panel / inner.width();
    f->drawing.DrawPoint(right_edge, 0, kYellow);
    // Two of the three points lie at y = 0 and one at y = 100 above them, so the last yellow row
    // is the x axis and the first is the upper point.
    const int centre_row = RowsOf(image, kYellow).second;
    QCOMPARE(PixelColour(image, 0, centre_row), kYellow);
    // At 665 pixels with a panel of 81, 100 units are 100 * 584 / 576, about 101 rows. One row is
    // allowed for rounding.
    QVERIFY(std::abs((centre_row - RowsOf(image, kYellow).first) -
                     100 * drawing_width / 576) <= 1);
    const int edge = inner.width() - panel;
    // The point falls on the boundary between two columns, and rounding may put it in either.
    QVERIFY(PixelColour(image, edge - 1, centre_row) == kYellow ||
            PixelColour(image, edge, centre_row) == kYellow);
    QVERIFY(std::abs(centre_row - inner.height() / 2) <= 1);
  }

  void theWindowSpringsBackToItsMinimum() {
    auto f = ShownForm();
    f->form.Widget()->resize(200, 150);
    // The smallest outer size is 6612 by 5880 twips. At 15 twips to the pixel that is 440.8,
    // rounded to 441, by 392.
    QCOMPARE(f->form.Widget()->frameGeometry().size(), QSize(441, 392));

    f->form.Widget()->showMaximized();
    // A window changes its state some time after the request, so these comparisons are retried
    // until they hold or time out.
    QTRY_COMPARE(f->form.State(), forms::WindowState::Maximized);
    QTRY_VERIFY(f->form.Widget()->width() > 441);

    // A minimised form does nothing: the picture and its flag stay.
    f->form.Widget()->showNormal();
    QTRY_COMPARE(f->form.State(), forms::WindowState::Normal);
    // Lets late resize events arrive and raise the flag before the next scene lowers it; one that
    // came later would spoil the checks below.
    QTest::qWait(50);
    f->DrawClockScene();
    QVERIFY(!f->state.RedrawFlag);
    f->form.Widget()->showMinimized();
    QTRY_COMPARE(f->form.State(), forms::WindowState::Minimized);
    QTest::qWait(50);
    // Form_Resize returns at once for a minimised form, so it neither raises the flag nor clears
    // the picture.
    QVERIFY(!f->state.RedrawFlag);
    QVERIFY(CountColour(f->drawing.Image(), forms::TableColour(5)) > 0);
  }

  // Ending runs the event loop to its end: these come last.
  void endingDuringAPassEndsTheProgram_data() {
    // Both rows reach EndProgram, one through the End button's click handler and the other through
    // the main form's unload handler.
    QTest::addColumn<bool>("by_button");
    QTest::newRow("End button") << true;
    QTest::newRow("closing the form") << false;
  }
  void endingDuringAPassEndsTheProgram() {
    QFETCH(bool, by_button);
    // Made directly and not by ShownForm, because here the timer must stay on to start the passes.
    Form2 f;
    f.Show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.Widget()));
    // The information window is opened first, so that the end of the program can be seen to close
    // both windows.
    QTest::mouseClick(f.Command2.Widget(), Qt::LeftButton);
    QVERIFY(f.formHlp.form.Visible());

    bool ended = false;
    double ended_at = 0;
    QTimer watch;
    watch.setInterval(2);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      // Waits for a pass that has got at least half-way, at time 0 or later. The ended flag keeps
      // later ticks of this timer from ending the program again.
      if (ended || !f.state.pass_running || f.state.pass_time < 0) return;
      ended = true;
      ended_at = f.state.pass_time;
      if (by_button) {
        QTest::mouseClick(f.Command1.Widget(), Qt::LeftButton);
      } else {
        f.form.Widget()->close();
      }
    });
    watch.start();
    QCOMPARE(forms::Application::Run(), 0);
    QVERIFY(ended);
    // DoEvents reports the end, and the pass stops before it takes another step, so the time has
    // not moved since the click or close.
    QCOMPARE(f.state.pass_time, ended_at);  // not one step more
    QVERIFY(!f.state.pass_running);
    QVERIFY(!f.form.Visible());
    QVERIFY(!f.formHlp.form.Visible());
  }
};

int main(int argc, char** argv) {
  // Qt needs its application object before the first widget is made, and the tests share this one.
  forms::Application application(argc, argv);
  BrimvaneTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "brimvane_test.moc"
