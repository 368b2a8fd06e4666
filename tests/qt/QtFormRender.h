// The reference pictures of the Qt widget tests: formrender's render of a form description.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <string>

namespace GlassQt::testing {

// formrender's picture of the control named control in the form described by text; a null
// image (and a test failure) when formrender fails.
QImage RenderControl(const QString& description, const QString& control, const QStringList& extra = {});
// The widget's pixels as a 24-bit image, for comparing with formrender's.
QImage Pixels(const QImage& image);
// The pointer leaves the widget (the offscreen platform may have let it enter where its
// imaginary cursor lay): the widget shows its look at rest.
void PointerAway(QWidget* widget);
// Where two images of the same size first differ ("" when they are equal).
std::string FirstDifference(const QImage& a, const QImage& b);

}  // namespace GlassQt::testing
