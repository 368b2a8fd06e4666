/*
 * Gets a reference picture by running formrender as a separate process on a form written to disk,
 * and compares pictures pixel by pixel. Both sides are meant to pass through the same 24-bit
 * conversion, so that differing storage formats or alpha don't count as differences.
 */
#include "QtFormRender.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace GlassQt::testing {

QImage RenderControl(const QString& description, const QString& control, const QStringList& extra) {
  // Removed with both files on return, so the picture is loaded before then.
  QTemporaryDir directory;
  const QString form = directory.filePath("reference.form");
  const QString picture = directory.filePath("reference.png");
  QFile file(form);
  if (!file.open(QIODevice::WriteOnly)) {
    ADD_FAILURE() << "cannot write " << form.toStdString();
    return {};
  }
  file.write(description.toUtf8());
  file.close();
  QProcess formrender;
  formrender.start(FORMRENDER_PATH, QStringList{"--form", form, "--out", picture, "--control", control} + extra);
  if (!formrender.waitForFinished(60000) || formrender.exitCode() != 0) {
    ADD_FAILURE() << "formrender failed: " << formrender.readAllStandardError().toStdString();
    return {};
  }
  return Pixels(QImage(picture));
}

void PointerAway(QWidget* widget) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
  // Runs what the leave event queued, such as a repaint, before the caller takes a picture.
  QApplication::processEvents();
}

QImage Pixels(const QImage& image) { return image.convertToFormat(QImage::Format_RGB888); }

std::string FirstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size())
    return QString("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height()).toStdString();
  // Row by row: with differences at (5, 2) and (9, 1), the one reported is (9, 1).
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        return QString("pixel (%1, %2): %3 and %4").arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16).toStdString();
  return {};
}

}  // namespace GlassQt::testing
