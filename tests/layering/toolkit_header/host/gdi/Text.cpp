// A framework source that includes the toolkit directly.
#include <gtk/gtk.h>
