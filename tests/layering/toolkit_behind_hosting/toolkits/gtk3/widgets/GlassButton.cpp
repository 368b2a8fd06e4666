// A widget source that reaches a framework floor beside its toolkit's header: reported,
// although the floors themselves would let the widgets reach it through the hosting layer.
#include <gtk/gtk.h>

#include "host/window/Menus.h"
#include "toolkits/hosting/HostedForm.h"
