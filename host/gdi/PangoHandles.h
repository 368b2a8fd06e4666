// Owning handles for the fontconfig, cairo, Pango and GLib objects of the text engine.
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <glib-object.h>
#include <pango/pango.h>

#include "host/core/ReleaseWith.h"

namespace host {

// Each alias ties a library type to the function that gives it up, so early returns and exceptions
// release it too. For reference-counted objects, such as GLib ones, that drops one reference, so a
// handle must be given a reference of its own, not a borrowed pointer.
template <class T>
using TGObjectPtr = TReleasedBy<T, &g_object_unref>;
using TFcConfigPtr = TReleasedBy<FcConfig, &FcConfigDestroy>;
using TFcPatternPtr = TReleasedBy<FcPattern, &FcPatternDestroy>;
using TCairoSurfacePtr = TReleasedBy<cairo_surface_t, &cairo_surface_destroy>;
using TCairoPtr = TReleasedBy<cairo_t, &cairo_destroy>;
using TCairoFontOptionsPtr = TReleasedBy<cairo_font_options_t, &cairo_font_options_destroy>;
using TFontDescriptionPtr = TReleasedBy<PangoFontDescription, &pango_font_description_free>;
using TFontMetricsPtr = TReleasedBy<PangoFontMetrics, &pango_font_metrics_unref>;
using TAttrListPtr = TReleasedBy<PangoAttrList, &pango_attr_list_unref>;

}  // namespace host
