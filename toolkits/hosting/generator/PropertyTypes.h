// Writes the toolkits' views of the controls' published properties from the property
// registry, at build time: the C header's enumerations and sets with their GLib type
// registrations (nicks are the stored names), and the Qt widgets' Q_ENUMs, Q_FLAGs,
// Q_PROPERTY lists and accessors. A new value, or a new enumeration property, in a
// control's registry reaches both toolkits through these files alone.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/streaming/PropertyRegistry.h"

namespace glass::hosting {

// One widget class of a toolkit over a registered control class.
struct TWidgetClass {
  std::string Widget;     // "GlassButton"
  std::string ClassName;  // "TluGlassButton"
  // Published properties the widget leaves out beyond the placement ones (Qt: what the
  // widget has as its own Qt property, or writes by hand).
  std::vector<std::string> LeftOut;
  // Accessor names other than the property's own (Qt: "Style=panelStyle", where QWidget has
  // a style() already).
  std::vector<std::pair<std::string, std::string>> Accessors;
};

struct TGeneratorInput {
  const host::TClassRegistry* Registry = nullptr;
  std::vector<TWidgetClass> Classes;
  std::string Prefix = "Glass";  // C type prefix: GlassGlyphPos, glass_glyph_pos_get_type
  // The C++ function the GLib source defines that registers every type it declares.
  std::string RegisterFunction = "RegisterGlassTypes";
  std::string QtNamespace = "GlassQt";
  // The header declaring the widget classes, which the Qt source includes.
  std::string QtClassHeader;
};

// The C header: typedef enums with gtk-doc comments, get_type declarations, GLASS_TYPE_ macros.
void WriteGtkHeader(const TGeneratorInput& input, std::ostream& out);
// The C++ source: the GEnumValue/GFlagsValue tables, the get_type functions and the
// function that registers them all.
void WriteGtkSource(const TGeneratorInput& input, const std::string& headerName, std::ostream& out);
// The Qt header: for each widget a macro <NAMESPACE>_PUBLISHED_<Widget> to put after Q_OBJECT,
// and <NAMESPACE>_PUBLISHED_OUTSIDE after the namespace (the flags' operators).
void WriteQtHeader(const TGeneratorInput& input, std::ostream& out);
// The Qt source: each generated accessor over the widget's published(); classHeader declares
// the widget classes.
void WriteQtSource(const TGeneratorInput& input, const std::string& classHeader, std::ostream& out);

// Runs the generator's command line over registry: --gtk-header F --gtk-source F
// --qt-header F --qt-source F --class Widget=TClass[:Left,Out][@Prop=accessor,...]
// --prefix Glass --register NAME --qt-include WIDGETS_HEADER. Returns the exit code (2 and a message for bad arguments).
int RunGenerator(const host::TClassRegistry& registry, int argc, char** argv);

}  // namespace glass::hosting
