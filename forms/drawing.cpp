/*
 * Draws lines, dots and circles into an image kept in memory, which a widget filling the form
 * copies to the screen when it is painted. Each drawing call turns its coordinates into pixels,
 * changes the image and then asks for a repaint of the part it touched. Scale and pen width act on
 * later calls; what is already drawn stays as pixels.
 */
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "forms/forms.h"
#include "forms/forms_internal.h"

namespace forms {

// The widget under the form's controls: it shows the backing image, which
// alone holds the drawing.
class DrawingArea::Surface : public QWidget {
 public:
  // The image starts at one pixel so that there is something valid to paint on before the first
  // resize.
  explicit Surface(QWidget* parent)
      : QWidget(parent), image_(1, 1, QImage::Format_RGB32) {
    image_.fill(Background());
  }

  QImage image_;
  int pen_width_ = 1;
  bool scaled_ = false;
  // The width and height of the scale may be negative but not zero, since ToPixel divides by them.
  double left_ = 0, top_ = 0, width_ = 1, height_ = 1;

  QColor Background() const { return palette().color(QPalette::Window); }

  // With left 0 and width 10 on a widget 200 pixels wide, x = 2.5 gives 50. A scale from top 10 to
  // bottom 0 has height -10, so y grows upwards.
  QPoint ToPixel(double x, double y) const {
    if (!scaled_) return QPoint(int(std::lround(x)), int(std::lround(y)));
    return QPoint(int(std::lround((x - left_) * width() / width_)),
                  int(std::lround((y - top_) * height() / height_)));
  }

  void Touched(QRect rect) {
    const int margin = pen_width_ + 1;
    update(rect.normalized().adjusted(-margin, -margin, margin, margin));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
  }
  void resizeEvent(QResizeEvent*) override {
    // An empty size would throw the drawing away, so the old image is kept.
    if (image_.size() == size() || size().isEmpty()) return;
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(Background());
    QPainter painter(&resized);
    painter.drawImage(0, 0, image_);
    image_ = std::move(resized);
  }
};

DrawingArea::DrawingArea(Form& form)
    : Container(new Surface(form.Widget())),
      surface_(static_cast<Surface*>(widget_)) {
  form.window_->dock_fill = widget_;
  form.window_->Dock();
}

void DrawingArea::SetScale(double left, double top, double right,
                           double bottom) {
  surface_->scaled_ = true;
  surface_->left_ = left;
  surface_->top_ = top;
  surface_->width_ = right - left;
  surface_->height_ = bottom - top;
}

void DrawingArea::SetPenWidth(int pixels) {
  surface_->pen_width_ = std::max(1, pixels);
}

void DrawingArea::Clear() {
  surface_->image_.fill(surface_->Background());
  surface_->update();
}

void DrawingArea::DrawLine(float x1, float y1, float x2, float y2,
                           Colour colour) {
  const QPoint from = surface_->ToPixel(x1, y1);
  const QPoint to = surface_->ToPixel(x2, y2);
  QPainter painter(&surface_->image_);
  // The square cap makes a line with equal ends still show as a dot.
  painter.setPen(QPen(ToQt(colour), surface_->pen_width_, Qt::SolidLine,
                      Qt::SquareCap));
  painter.drawLine(from, to);
  surface_->Touched(QRect(from, to));
}

void DrawingArea::DrawPoint(float x, float y, Colour colour) {
  const QPoint centre = surface_->ToPixel(x, y);
  const int width = surface_->pen_width_;
  // A pen of 3 at centre 10 covers pixels 9 to 11.
  const QRect dot(centre.x() - width / 2, centre.y() - width / 2, width, width);
  // The rows are written straight into the image's memory, so the dot must be clipped first.
  const QRect clipped = dot & surface_->image_.rect();
  const QRgb rgb = qRgb(colour.red, colour.green, colour.blue);
  for (int row = clipped.top(); row <= clipped.bottom(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(surface_->image_.scanLine(row));
    std::fill(line + clipped.left(), line + clipped.right() + 1, rgb);
  }
  if (!clipped.isEmpty()) surface_->Touched(clipped);
}

void DrawingArea::DrawCircle(float x, float y, float radius, Colour colour) {
  const QPoint centre = surface_->ToPixel(x, y);
  // The horizontal scale alone sets the radius, so the circle stays round when the axes differ.
  const double pixels =
      surface_->scaled_
          ? std::abs(radius * surface_->width() / surface_->width_)
          : std::abs(double(radius));
  QPainter painter(&surface_->image_);
  painter.setPen(QPen(ToQt(colour), surface_->pen_width_));
  painter.drawEllipse(QPointF(centre), pixels, pixels);
  const int reach = int(std::ceil(pixels));
  surface_->Touched(QRect(centre - QPoint(reach, reach),
                          centre + QPoint(reach, reach)));
}

void DrawingArea::PlaceAt(Control& control, float left, float top) {
  control.Widget()->move(surface_->ToPixel(left, top));
}

const QImage& DrawingArea::Image() const { return surface_->image_; }

}  // namespace forms
