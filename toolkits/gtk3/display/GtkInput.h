// GDK's input as the display port's input events: the one translation of GTK input (and of
// what GTK tells of a window's size, scale and closing), used by the top-level windows and by
// the widgets that show a window alike.
#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "host/display/InputEvent.h"

namespace host::gtk {

// What a GDK event becomes for a window shown scale device pixels a logical pixel, and
// whether GTK's own handling of it stops (the widget's event handler returns Stop).
struct TGdkTranslation {
  std::optional<TInputEvent> Event;
  gboolean Stop = FALSE;
};

// Pointer motion, presses and releases of the framework's three buttons, the wheel, the
// pointer entering and leaving, keys the framework has a code for, and the keyboard focus
// coming and going. GDK's extra double- and triple-press events become nothing (the
// framework tells double clicks from the press times); so do crossings that only end or
// begin a grab (a menu or modal box opening or closing moves no pointer). The wheel does
// not stop GTK: scrolled containers around a widget still scroll.
TGdkTranslation TranslateEvent(const GdkEvent& event, TWindowHandle window, int scale);

// What GTK tells of the window itself: its client area's new size (device pixels), its
// screen's pixels per inch, the user closing it.
TInputEvent ResizeEvent(TWindowHandle window, int width, int height);
TInputEvent ScaleEvent(TWindowHandle window, int pixelsPerInch);
TInputEvent CloseEvent(TWindowHandle window);

}  // namespace host::gtk
