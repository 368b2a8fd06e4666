// The widgets' error domain. The enumeration and set types their properties take are
// generated from the controls' registry (glass-gtk4-enums.h and .cpp in the build tree).
#include "toolkits/gtk4/widgets/glass-gtk4.h"

GQuark glass_error_quark() { return g_quark_from_static_string("glass-error-quark"); }
