// A descriptor watched from GLib's main loop (the one the GTK display runs) that acts once it
// has gone quiet: each time it is readable, Readable says how long to wait, and Quiet runs
// once that long passed without another wake-up. The file watch of a live preview runs on it.
#pragma once

#include <glib.h>

#include <chrono>
#include <functional>
#include <optional>

namespace host {

class TQuietDescriptorWatch {
 public:
  // Readable takes what woke the loop and returns the wait, or nothing when it asks for none.
  // Neither may throw: GLib's C frames lie between.
  TQuietDescriptorWatch(int descriptor, std::function<std::optional<std::chrono::milliseconds>()> readable,
                        std::function<void()> quiet);
  ~TQuietDescriptorWatch();
  TQuietDescriptorWatch(const TQuietDescriptorWatch&) = delete;
  TQuietDescriptorWatch& operator=(const TQuietDescriptorWatch&) = delete;

 private:
  static gboolean OnReadable(gint descriptor, GIOCondition condition, gpointer self);
  static gboolean OnQuiet(gpointer self);

  std::function<std::optional<std::chrono::milliseconds>()> Readable_;
  std::function<void()> Quiet_;
  guint ReadableSource_ = 0;
  guint QuietSource_ = 0;
};

}  // namespace host
