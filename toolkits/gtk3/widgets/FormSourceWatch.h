// The description file a GlassFormView was loaded from, watched while its watch property is
// on: Saved runs once each save of the file has settled.
#pragma once

#include <functional>
#include <string>

#include "toolkits/gtk3/display/GtkQuietWatch.h"
#include "toolkits/hosting/FileWatch.h"

namespace glass::gtk {

class TFormSourceWatch {
 public:
  // Throws std::system_error when the file's folder cannot be watched. Saved must not throw.
  TFormSourceWatch(const std::string& path, std::function<void()> saved)
      : Watch_(path), Loop_(Watch_.Descriptor(), [this] { return Watch_.Take(); }, std::move(saved)) {}

 private:
  glass::hosting::TFileWatch Watch_;
  host::TQuietDescriptorWatch Loop_;
};

}  // namespace glass::gtk
