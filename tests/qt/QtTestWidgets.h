// What several Qt widget tests build their windows from: the tests' font and a parent that
// paints two colours of its own.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QWidget>

namespace GlassQt::testing {

// The font the reference forms name (DejaVu Sans, 12 pixels).
inline QFont TestFont() {
  QFont font("DejaVu Sans");
  font.setPixelSize(12);
  return font;
}

// A parent that paints two colours itself, left half and right half, whatever its palette says.
class TTwoColourWidget : public QWidget {
 public:
  TTwoColourWidget(QColor left, QColor right) : Left_(left), Right_(right) {}
  void SetColours(QColor left, QColor right) {
    Left_ = left;
    Right_ = right;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width() / 2, height()), Left_);
    painter.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Right_);
  }

 private:
  QColor Left_, Right_;
};

}  // namespace GlassQt::testing
