// The widgets' error domain. The enumeration and set types their properties take are
// generated from the controls' registry by each widget library (glass-gtk-enums.cpp,
// glass-gtk4-enums.cpp in the build tree).
#include "toolkits/gobject/glass-error.h"

GQuark glass_error_quark() { return g_quark_from_static_string("glass-error-quark"); }
