// Conversions shared by the forms layer's sources.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>
#include <string>

#include "forms/forms.h"

namespace forms {

int PixelsX(int twips);
int PixelsY(int twips);
int TwipsX(int pixels);
int TwipsY(int pixels);

QString ToQt(const std::string& text);
std::string FromQt(const QString& text);
QColor ToQt(Colour colour);

// A form's window. It docks a panel to its right edge and lays the drawing
// surface under everything.
class Form::Window : public QWidget {
 public:
  explicit Window(Form& form) : form_(form) {}

  QWidget* dock_right = nullptr;
  QWidget* dock_fill = nullptr;
  QSize minimum_outer;

  void Dock();
  void ApplyMinimum();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Form& form_;
};

}  // namespace forms
