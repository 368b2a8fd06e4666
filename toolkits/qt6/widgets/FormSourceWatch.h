// The description file a GlassQt::FormView was loaded from, watched while its watch property
// is on: Saved runs once each save of the file has settled.
#pragma once

#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <string>

#include "toolkits/hosting/FileWatch.h"

namespace GlassQt::detail {

class TFormSourceWatch {
 public:
  // Throws std::system_error when the file's folder cannot be watched.
  TFormSourceWatch(const std::string& path, std::function<void()> saved);

 private:
  glass::hosting::TFileWatch Watch_;
  QSocketNotifier Readable_;
  QTimer Quiet_;
};

}  // namespace GlassQt::detail
