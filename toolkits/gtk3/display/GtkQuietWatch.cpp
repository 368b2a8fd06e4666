/*
 * Two GLib sources share the watch as their data: the descriptor source sets or restarts a
 * one-shot timer, and the timer calls Quiet_.
 */
#include "toolkits/gtk3/display/GtkQuietWatch.h"

#include <glib-unix.h>

namespace host {

TQuietDescriptorWatch::TQuietDescriptorWatch(int descriptor,
                                             std::function<std::optional<std::chrono::milliseconds>()> readable,
                                             std::function<void()> quiet)
    : Readable_(std::move(readable)), Quiet_(std::move(quiet)) {
  ReadableSource_ = g_unix_fd_add(descriptor, G_IO_IN, &TQuietDescriptorWatch::OnReadable, this);
}

TQuietDescriptorWatch::~TQuietDescriptorWatch() {
  if (ReadableSource_ != 0) g_source_remove(ReadableSource_);
  if (QuietSource_ != 0) g_source_remove(QuietSource_);
}

gboolean TQuietDescriptorWatch::OnReadable(gint, GIOCondition condition, gpointer self) {
  auto& watch = *static_cast<TQuietDescriptorWatch*>(self);
  if (const auto wait = watch.Readable_()) {
    // With a 200 ms wait, wake-ups at 0 and 150 ms give one call at about 350 ms. Without a new
    // wait, a running timer keeps its deadline.
    if (watch.QuietSource_ != 0) g_source_remove(watch.QuietSource_);
    watch.QuietSource_ = g_timeout_add(static_cast<guint>(wait->count()), &TQuietDescriptorWatch::OnQuiet, self);
  }
  if ((condition & (G_IO_ERR | G_IO_HUP | G_IO_NVAL)) == 0) return G_SOURCE_CONTINUE;
  // The source ends with this return, so the destructor must not remove its id again; a pending
  // timer still fires.
  watch.ReadableSource_ = 0;
  return G_SOURCE_REMOVE;
}

gboolean TQuietDescriptorWatch::OnQuiet(gpointer self) {
  auto& watch = *static_cast<TQuietDescriptorWatch*>(self);
  watch.QuietSource_ = 0;
  watch.Quiet_();
  return G_SOURCE_REMOVE;
}

}  // namespace host
