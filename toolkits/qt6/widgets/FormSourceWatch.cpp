/*
 * Waits on the watch's descriptor and calls saved once changes have paused, since each one that
 * yields a wait restarts the single-shot timer.
 */
#include "toolkits/qt6/widgets/FormSourceWatch.h"

namespace GlassQt::detail {

// Readable_ uses Watch_'s descriptor, so Watch_ must stay declared first: built before it,
// destroyed after it.
TFormSourceWatch::TFormSourceWatch(const std::string& path, std::function<void()> saved)
    : Watch_(path), Readable_(Watch_.Descriptor(), QSocketNotifier::Read) {
  Quiet_.setSingleShot(true);
  QObject::connect(&Readable_, &QSocketNotifier::activated, [this] {
    if (const auto wait = Watch_.Take()) Quiet_.start(static_cast<int>(wait->count()));
  });
  QObject::connect(&Quiet_, &QTimer::timeout, std::move(saved));
}

}  // namespace GlassQt::detail
