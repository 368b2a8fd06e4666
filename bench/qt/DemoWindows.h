// The demo's window (app/Unit1.form) rebuilt twice in Qt widgets: once with the glass
// widgets, every stored property of its panels and buttons set as the Qt property of the
// same name, and once as a stylesheet peer, push buttons and frames styled to look alike.
#pragma once

#include <QWidget>

#include <memory>

namespace glassbench {

std::unique_ptr<QWidget> BuildGlassDemoWindow();
std::unique_ptr<QWidget> BuildStylesheetDemoWindow();

}  // namespace glassbench
