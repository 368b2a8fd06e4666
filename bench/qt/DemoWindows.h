// The demo's window (app/Unit1.form) rebuilt twice in Qt widgets: once with the glass
// widgets, every stored property of its panels and buttons set as the Qt property of the
// same name, and once as a stylesheet peer, push buttons and frames styled to look alike;
// and its buttons alone, glass or empty widgets, over a gradient.
#pragma once

#include <QWidget>

#include <memory>

namespace glassbench {

std::unique_ptr<QWidget> BuildGlassDemoWindow();
std::unique_ptr<QWidget> BuildStylesheetDemoWindow();
// The demo's fourteen buttons at their places in the window, over a gradient and without the
// panels: glass buttons, or as many plain QWidgets (the toolkit's own cost of such a window).
std::unique_ptr<QWidget> BuildHostedButtonsWindow(bool glass);
// A plain window whose grid layout holds count buttons with short captions, columns of them
// side by side: glass buttons, or Qt's push buttons.
std::unique_ptr<QWidget> BuildButtonGridWindow(bool glass, int count);

}  // namespace glassbench
