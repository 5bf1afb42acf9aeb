/*
 * Exercises the forms layer from outside: builds real windows, sends keys and mouse clicks to the
 * Qt widgets behind the controls, and checks the values, callback counts and pixels that result.
 * Each test makes its own forms, but they all share the one application object created in main.
 * Expected pixel numbers assume a screen of 96 dpi, where 15 twips make a pixel. Drawings are read
 * back from the backing image, or from a grab of the widget where labels or on-screen painting
 * matter. Ending the program affects the whole process, so the test that does it has to run last.
 */
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "forms/forms.h"

namespace {

using forms::Colour;
using forms::Rgb;

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kRed = Rgb(255, 0, 0);

// Drops the alpha byte, so comparisons look at red, green and blue alone.
Colour PixelColour(const QImage& image, int x, int y) {
  const QRgb rgb = image.pixel(x, y);
  return Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Counts exact matches, so a blended edge pixel matches neither of the colours it lies between.
// Without an area the whole image is searched; a given area must lie inside the image, as the
// pixels are read without clipping.
int CountColour(const QImage& image, Colour colour, QRect area = {}) {
  if (area.isNull()) area = image.rect();
  int count = 0;
  // QRect's bottom and right are the last row and column inside it (top + height - 1), hence <= in
  // both loops.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      count += PixelColour(image, x, y) == colour;
  return count;
}

// A form of 200 x 200 pixels at 96 dpi with a drawing area whose user units
// run from -10 to 10 both ways, y upwards.
struct DrawingFixture {
  // The order of these members matters: the drawing area is constructed from the form, so the form
  // must come first; it is then also destroyed last.
  forms::Form form{"drawing", 3000, 3000};
  forms::DrawingArea drawing{form};

  DrawingFixture() {
    // The colour is set before Clear below, so that a cleared drawing is black; the tests count
    // black pixels as untouched background.
    form.SetBackColour(kBlack);
    form.Show();
    [[maybe_unused]] bool exposed = QTest::qWaitForWindowExposed(form.Widget());
    // Top is 10 and bottom -10, which turns the y axis upwards. With 200 pixels for 20 units, one
    // unit is 10 pixels.
    drawing.SetScale(-10, 10, 10, -10);
    drawing.Clear();
  }
  int Width() const { return drawing.Image().width(); }
  int Height() const { return drawing.Image().height(); }
};

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is no test itself: it fills the table of rows for the slot of the same name, which then runs
// once per row.
class FormsTest : public QObject {
  Q_OBJECT

 private slots:
  void numberTextShowsCaptionNumbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("whole") << 298.0 << "298";
    QTest::newRow("negative whole") << -3.0 << "-3";
    // 7 * 0.05 is 0.35000000000000003 as a double; rounding to 15 significant digits removes the
    // tail.
    QTest::newRow("fraction with a binary tail") << 7 * 0.05 << ".35";
    QTest::newRow("negative fraction") << -18 * 0.05 << "-.9";
    QTest::newRow("above one") << 120 * 0.01 << "1.2";
    QTest::newRow("one") << 100 * 0.01 << "1";
    QTest::newRow("fifteen digits") << 2.0 / 3 << ".666666666666667";
    QTest::newRow("large") << 11390.625 << "11390.625";
  }
  void numberTextShowsCaptionNumbers() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(forms::NumberText(value)), text);
  }

  void sizesAndPlacesAreInTwips() {
    // 96 dpi: 15 twips to the pixel.
    forms::Form form("twips", 9975, 6600);
    // 1212 twips are 80.8 pixels, which must round to 81 rather than be cut to 80. The label's
    // place counts from the panel: 120 and 360 twips give 8 and 24 pixels.
    forms::Panel panel(form, 1212);
    forms::Label label(panel, "v/c : 0", {120, 360, 972, 252});
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.Widget()));
    QCOMPARE(form.Widget()->size(), QSize(665, 440));
    QCOMPARE(form.ScaleWidth(), 9975);
    QCOMPARE(form.ScaleHeight(), 6600);
    // The panel runs down the right edge.
    QCOMPARE(panel.Widget()->geometry(), QRect(665 - 81, 0, 81, 440));
    QCOMPARE(label.Widget()->pos(), QPoint(8, 24));
    // Resizing the window directly must dock the panel again: its width stays at 81 pixels while
    // its left edge and height follow the form.
    form.Widget()->resize(700, 500);
    QCOMPARE(panel.Widget()->geometry(), QRect(700 - 81, 0, 81, 500));
  }

  void scrollBarMovesByItsChanges_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("left arrow") << int(Qt::Key_Left) << 298;
    QTest::newRow("right arrow") << int(Qt::Key_Right) << 302;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 290;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 310;
  }
  void scrollBarMovesByItsChanges() {
    QFETCH(int, key);
    QFETCH(int, expected);
    forms::Form form("bars", 3000, 1000);
    int changes = 0;
    // Range 0 to 360, small change 2, large change 10, start at 300: arrows lead to 298 or 302,
    // page keys to 290 or 310.
    forms::ScrollBar bar(form, {120, 120, 972, 252}, {0, 360, 2, 10, 300});
    bar.on_change = [&] { ++changes; };
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.Widget()));
    QCOMPARE(bar.Value(), 300);
    QCOMPARE(changes, 0);  // the start value raised nothing
    bar.Widget()->setFocus();
    QTest::keyClick(bar.Widget(), Qt::Key(key));
    QCOMPARE(bar.Value(), expected);
    QCOMPARE(changes, 1);
  }

  void scrollBarStopsAtItsEnds() {
    forms::Form form("bars", 3000, 1000);
    forms::ScrollBar bar(form, {120, 120, 972, 252}, {-6, 6, 1, 1, 5});
    int changes = 0;
    bar.on_change = [&] { ++changes; };
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.Widget()));
    bar.Widget()->setFocus();
    // The first press goes from 5 to the maximum 6; the other two leave the value alone and so
    // must not raise on_change.
    for (int i = 0; i < 3; ++i) QTest::keyClick(bar.Widget(), Qt::Key_Right);
    QCOMPARE(bar.Value(), 6);
    QCOMPARE(changes, 1);
  }

  void optionButtonsOfAFrameExcludeEachOther() {
    forms::Form form("options", 3000, 3000);
    forms::Frame frame(form, "Standpoint", {0, 0, 1212, 855});
    forms::OptionButton first(frame, "Rest system", {0, 240, 1212, 252}, true);
    forms::OptionButton second(frame, "Mov. system", {0, 480, 1212, 252},
                               false);
    QStringList clicks;
    first.on_click = [&] { clicks << "first"; };
    second.on_click = [&] { clicks << "second"; };
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.Widget()));
    // Clicks near the left edge, where the button's mark and caption begin, instead of the
    // widget's centre, which mouseClick takes by default.
    QTest::mouseClick(second.Widget(), Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(second.Selected());
    QVERIFY(!first.Selected());
    // Clicking the selected button again changes nothing.
    QTest::mouseClick(second.Widget(), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(first.Widget(), Qt::LeftButton, {}, QPoint(6, 8));
    // Three clicks give two entries: the repeated click on the selected button raises nothing, and
    // neither does the button that loses the selection.
    QCOMPARE(clicks, QStringList({"second", "first"}));
  }

  void checkBoxAndButtonAnswerClicksAndAccessKeys() {
    forms::Form form("buttons", 3000, 3000);
    forms::CheckBox check(form, "&Tracing", {0, 0, 1212, 372});
    forms::CommandButton button(form, "&End", {120, 600, 975, 375});
    int check_clicks = 0, button_clicks = 0;
    check.on_click = [&] { ++check_clicks; };
    button.on_click = [&] { ++button_clicks; };
    button.SetToolTip("read info");
    form.Show();
    // Waits for an active window, not just an exposed one, because access keys work as shortcuts
    // of the active window.
    QVERIFY(QTest::qWaitForWindowActive(form.Widget()));
    QTest::mouseClick(check.Widget(), Qt::LeftButton);
    QTest::mouseClick(check.Widget(), Qt::LeftButton);
    // on_click is raised for checking and for unchecking alike, so two clicks count 2 and leave
    // the box clear.
    QCOMPARE(check_clicks, 2);
    QVERIFY(!check.Checked());
    // An access key clicks its control (after the press is shown).
    QTest::keyClick(form.Widget(), Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE(check_clicks, 3);
    QTest::keyClick(form.Widget(), Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(button_clicks, 1);
    QCOMPARE(button.Caption(), std::string("&End"));
    QCOMPARE(button.ToolTip(), std::string("read info"));
  }

  void timerNeverStartsATickInsideATick() {
    forms::Timer timer(1);
    int ticks = 0, depth = 0, deepest = 0;
    // Each tick lasts 30 ms against an interval of 1 ms and keeps running events, so further ticks
    // fall due inside it. A nested tick would raise depth to 2, and deepest would keep that value.
    timer.on_tick = [&] {
      ++ticks;
      deepest = std::max(deepest, ++depth);
      QElapsedTimer elapsed;
      elapsed.start();
      while (elapsed.elapsed() < 30) forms::DoEvents();
      --depth;
    };
    timer.SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 2000);
    timer.SetEnabled(false);
    QCOMPARE(deepest, 1);
  }

  void drawingUsesUserUnitsWithYUp() {
    DrawingFixture f;
    const int w = f.Width(), h = f.Height();
    QCOMPARE(QSize(w, h), QSize(200, 200));
    const Colour magenta = forms::TableColour(5);
    QCOMPARE(magenta, Rgb(0xAA, 0x00, 0xAA));
    f.drawing.DrawLine(-10, 0, 10, 0, magenta);
    // The line must cover the full width, both end columns included. Equal counts for the whole
    // image and for row 100 show that no other row was touched.
    QCOMPARE(CountColour(f.drawing.Image(), magenta), w);
    QCOMPARE(CountColour(f.drawing.Image(), magenta, QRect(0, h / 2, w, 1)), w);

    // y grows upwards: (5, 5) lies in the top-right quarter.
    f.drawing.DrawPoint(5, 5, kRed);
    // x is (5 + 10) * 10 = 150 and y is (10 - 5) * 10 = 50.
    QCOMPARE(PixelColour(f.drawing.Image(), 150, 50), kRed);
    QCOMPARE(CountColour(f.drawing.Image(), kRed), 1);

    // A wide pen makes a dot of its width.
    f.drawing.Clear();
    f.drawing.SetPenWidth(3);
    f.drawing.DrawPoint(-5, -5, kRed);
    f.drawing.SetPenWidth(1);
    QCOMPARE(CountColour(f.drawing.Image(), kRed), 9);
    // The centre (-5, -5) is pixel (50, 150), so the 3 x 3 dot spans columns 49 to 51 and rows 149
    // to 151.
    QCOMPARE(CountColour(f.drawing.Image(), kRed, QRect(49, 149, 3, 3)), 9);

    // A circle of radius 5 units: 50 pixels, no antialiasing.
    f.drawing.Clear();
    const Colour cyan = Rgb(0, 255, 255);
    f.drawing.DrawCircle(0, 0, 5, cyan);
    const QImage& image = f.drawing.Image();
    // From the centre (100, 100) the circle reaches x = 150 on the right and y = 50 at the top;
    // the 5 x 5 windows around these points allow for rounding.
    QVERIFY(CountColour(image, cyan, QRect(148, 98, 5, 5)) > 0);
    QVERIFY(CountColour(image, cyan, QRect(98, 48, 5, 5)) > 0);
    // Cyan and black together fill the image, so no pixel has a blended colour.
    QCOMPARE(CountColour(image, cyan) + CountColour(image, kBlack), w * h);

    f.drawing.Clear();
    QCOMPARE(CountColour(f.drawing.Image(), kBlack), w * h);
  }

  void drawingStaysUntilDrawnOver() {
    DrawingFixture f;
    f.drawing.DrawPoint(5, 5, kRed);
    f.form.Hide();
    f.form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.Widget()));
    f.form.Widget()->resize(260, 240);
    QTRY_COMPARE(f.drawing.Image().size(), QSize(260, 240));
    // The point keeps its pixel position after the form has grown: the old drawing is neither
    // cleared nor stretched.
    QCOMPARE(PixelColour(f.drawing.Image(), 150, 50), kRed);
    // The window shows the drawing.
    const QImage shown = f.drawing.Widget()->grab().toImage();
    QCOMPARE(PixelColour(shown, 150, 50), kRed);
  }

  void labelsShowOverTheDrawing() {
    DrawingFixture f;
    forms::Label label(f.drawing, "x", {0, 0, 100, 200});
    label.SetForeColour(Rgb(255, 255, 255));
    f.drawing.PlaceAt(label, 0, 0);
    QCOMPARE(label.Widget()->pos(), QPoint(100, 100));
    for (int i = 0; i < 10; ++i)
      f.drawing.DrawLine(-10, -0.2f - i * 0.1f, 10, -0.2f - i * 0.1f, kRed);
    const QRect area = label.Widget()->geometry();
    const QImage shown = f.drawing.Widget()->grab().toImage();
    // The text and, beside it, the drawing under the label.
    QVERIFY(CountColour(shown, Rgb(255, 255, 255), area) +
                CountColour(shown, kBlack, area) <
            area.width() * area.height());
    QVERIFY(CountColour(shown, kRed, area) > 0);
  }

  void labelGrowsToHoldItsCaption() {
    forms::Form form("labels", 3000, 3000);
    // 30 twips are 2 pixels, far too narrow for the caption, so the label has to widen itself
    // while it is built and again in SetCaption.
    forms::Label label(form, "y=y'", {0, 0, 30, 195});
    QVERIFY(label.Widget()->width() >=
            static_cast<QLabel*>(label.Widget())->sizeHint().width());
    label.SetCaption("arg y : 300");
    QVERIFY(label.Widget()->width() >=
            static_cast<QLabel*>(label.Widget())->sizeHint().width());
  }

  void formKeepsItsMinimumSize() {
    forms::Form form("minimum", 9975, 6600);
    form.SetMinimumSize(6612, 5880);
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.Widget()));
    form.Widget()->resize(100, 100);
    // The minimum holds for the outer size, frame included.
    QCOMPARE(form.Widget()->frameGeometry().size(), QSize(441, 392));
    QCOMPARE(form.State(), forms::WindowState::Normal);
  }

  void formLoadsOnceAndUnloadsOnClose() {
    forms::Form form("load", 3000, 3000);
    int loads = 0, unloads = 0;
    form.on_load = [&] { ++loads; };
    form.on_unload = [&] { ++unloads; };
    form.Show();
    form.Hide();
    form.Show();
    QCOMPARE(loads, 1);
    QVERIFY(QTest::qWaitForWindowExposed(form.Widget()));
    // Closing goes through the widget, as when the user closes the window, and has to raise
    // on_unload once and hide the form.
    form.Widget()->close();
    QCOMPARE(unloads, 1);
    QVERIFY(!form.Visible());
    QCOMPARE(form.Caption(), std::string("load"));
  }

  void textBoxIsLockedAndKeepsItsLines() {
    forms::Form form("text", 3000, 3000);
    forms::TextBox text(form, {0, 0, 3000, 3000});
    text.SetText("arg y=270\xB0\r\n\r\n  end");
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.Widget()));
    auto* edit = static_cast<QPlainTextEdit*>(text.Widget());
    // Inside the widget lines end in a bare \n and the degree sign is a Unicode character; Text
    // has to turn both back into CR LF and the Latin-1 byte.
    QCOMPARE(edit->toPlainText(), QString::fromUtf8("arg y=270\u00B0\n\n  end"));
    QCOMPARE(text.Text(), std::string("arg y=270\xB0\r\n\r\n  end"));
    QTest::keyClicks(edit, "typed");
    QCOMPARE(text.Text(), std::string("arg y=270\xB0\r\n\r\n  end"));
    QCOMPARE(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  }

  // Last: ending the program inside a busy tick.
  void endProgramStopsTheTickAndTheLoop() {
    forms::Form form("end", 3000, 3000);
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.Widget()));
    forms::Timer timer(1);
    int ticks = 0, steps_after_end = 0;
    bool ended = false;
    // The tick spins until DoEvents returns false. The single shot below therefore fires from
    // within a DoEvents call, and that same call must already report the end, or steps_after_end
    // would count a step.
    timer.on_tick = [&] {
      ++ticks;
      while (forms::DoEvents()) {
        if (ended) ++steps_after_end;
      }
    };
    QTimer::singleShot(30, [&] {
      ended = true;
      forms::EndProgram();
    });
    timer.SetEnabled(true);
    // Run returns only once the busy tick has left its loop. One tick in total shows that the
    // timer did not fire again after EndProgram.
    QCOMPARE(forms::Application::Run(), 0);
    QCOMPARE(ticks, 1);
    QCOMPARE(steps_after_end, 0);
    QVERIFY(!form.Visible());
  }
};

int main(int argc, char** argv) {
  // Must exist before any test builds a form, and outlive them all.
  forms::Application application(argc, argv);
  FormsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "forms_test.moc"
