// The whole main form as the X server shows it, under a virtual display.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "forms/forms.h"
#include "light-clock/brimvane/brimvane.h"

namespace {

using forms::Colour;
using forms::Rgb;

Colour PixelColour(const QImage& image, QPoint point) {
  const QRgb rgb = image.pixel(point);
  return Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

int CountColour(const QImage& image, Colour colour, QRect area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      count += PixelColour(image, QPoint(x, y)) == colour;
  return count;
}

}  // namespace

class BrimvaneScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void wholeFormOnTheScreen() {
    brimvane::Form2 f;
    f.Show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.Widget()));

    // Half-way through a pass: the fronts stand at their mirrors.
    QImage screen, drawing;
    QList<QRect> labels;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (!screen.isNull() || !f.state.pass_running || f.state.pass_time < 0)
        return;
      f.drawing.Widget()->repaint();
      drawing = f.drawing.Image().copy();
      for (forms::Label* label : {&f.x_as, &f.x_mov_as, &f.t_as,
                                  &f.t_mov_as, &f.y_as}) {
        if (label->Visible()) labels << label->Widget()->geometry();
      }
      screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
      forms::EndProgram();
    });
    watch.start();
    QCOMPARE(forms::Application::Run(), 0);
    QVERIFY(!screen.isNull());
    screen.save(QDir(SCREENSHOT_DIR).filePath("brimvane.png"));

    // Placed at a fifth of the screen's width and a tenth of its height.
    const QSize screen_size = screen.size();
    const QRect client(f.form.Widget()->mapToGlobal(QPoint(0, 0)),
                       f.form.Widget()->size());
    QCOMPARE(client.size(), QSize(665, 440));
    QVERIFY(std::abs(client.left() - screen_size.width() / 5) <= 1);
    QVERIFY(std::abs(client.top() - screen_size.height() / 10) <= 1);

    // The panel runs down the right edge in the menu colour.
    const QRect panel = f.Picture1.Widget()->geometry().translated(
        client.topLeft());
    QCOMPARE(panel.right(), client.right());
    QCOMPARE(PixelColour(screen, QPoint(panel.left() + 40, panel.bottom() - 5)),
             forms::SystemColourOf(forms::SystemColour::Menu));

    // Left of it the screen shows the drawing pixel for pixel, but where
    // the axis labels stand over it.
    int differing = 0;
    for (int y = 0; y < client.height(); ++y) {
      for (int x = 0; x < panel.left() - client.left(); ++x) {
        const QPoint point(x, y);
        bool under_label = false;
        for (const QRect& label : labels) under_label |= label.contains(point);
        if (!under_label && PixelColour(screen, point + client.topLeft()) !=
                                PixelColour(drawing, point)) {
          ++differing;
        }
      }
    }
    QCOMPARE(differing, 0);

    // The scene's colours are all there.
    const QRect area(QPoint(0, 0), QSize(panel.left() - client.left(),
                                         client.height()));
    for (Colour colour : {forms::TableColour(7), forms::TableColour(3),
                          forms::TableColour(5), Rgb(255, 0, 255),
                          Rgb(255, 255, 255), Rgb(255, 255, 0),
                          Rgb(0, 255, 255)}) {
      QVERIFY(CountColour(drawing, colour, area) > 0);
    }

    // The labels write over the drawing: "x" in the highlighted-text
    // colour, "x'" in cyan.
    QVERIFY(CountColour(screen,
                        forms::SystemColourOf(forms::SystemColour::HighlightText),
                        f.x_as.Widget()->geometry().translated(
                            client.topLeft())) > 0);
    QVERIFY(CountColour(screen, Rgb(0, 255, 255),
                        f.x_mov_as.Widget()->geometry().translated(
                            client.topLeft())) > 0);
  }
};

int main(int argc, char** argv) {
  forms::Application application(argc, argv);
  BrimvaneScreenshotTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "brimvane_screenshot_test.moc"
