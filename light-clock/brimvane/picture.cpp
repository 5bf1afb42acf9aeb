// brimvane-picture: the main form as it shows after one pass of the light
// clock, drawn offscreen and written as a PNG: the picture of the
// program's icons. A build tool; the same build always gives the same
// bytes.
#include <QAbstractButton>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "forms/forms.h"
#include "light-clock/brimvane/brimvane.h"

namespace {

// A moving clock with its light cones traced: v/c = 0.5.
constexpr int kVelocitySetting = 10;

void Click(forms::Control& control) {
  static_cast<QAbstractButton*>(control.Widget())->click();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: brimvane-picture PICTURE.png\n");
    return 2;
  }
  // The toolkit draws into memory: no display is needed.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  forms::Application application(argc, argv, "brimvane");
  brimvane::Form2 form2;
  form2.Show();
  // The pass is run here, once and to its end, rather than by the timer.
  form2.Timer1.SetEnabled(false);
  form2.HScroll1.SetValue(kVelocitySetting);
  Click(form2.Check4);
  form2.DrawClockScene();
  const QImage picture = form2.form.Widget()->grab().toImage();
  if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "brimvane-picture: cannot write %s\n", argv[1]);
    return 2;
  }
  return 0;
}
