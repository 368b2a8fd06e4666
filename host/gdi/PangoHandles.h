// Owning handles for the fontconfig, cairo, Pango and GLib objects of the text engine.
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace host {

template <auto Release>
struct TReleaseWith {
  template <class T>
  void operator()(T* object) const {
    Release(object);
  }
};

template <class T>
using TGObjectPtr = std::unique_ptr<T, TReleaseWith<&g_object_unref>>;
using TFcConfigPtr = std::unique_ptr<FcConfig, TReleaseWith<&FcConfigDestroy>>;
using TFcPatternPtr = std::unique_ptr<FcPattern, TReleaseWith<&FcPatternDestroy>>;
using TCairoSurfacePtr = std::unique_ptr<cairo_surface_t, TReleaseWith<&cairo_surface_destroy>>;
using TCairoPtr = std::unique_ptr<cairo_t, TReleaseWith<&cairo_destroy>>;
using TCairoFontOptionsPtr = std::unique_ptr<cairo_font_options_t, TReleaseWith<&cairo_font_options_destroy>>;
using TFontDescriptionPtr = std::unique_ptr<PangoFontDescription, TReleaseWith<&pango_font_description_free>>;
using TFontMetricsPtr = std::unique_ptr<PangoFontMetrics, TReleaseWith<&pango_font_metrics_unref>>;
using TAttrListPtr = std::unique_ptr<PangoAttrList, TReleaseWith<&pango_attr_list_unref>>;

}  // namespace host
