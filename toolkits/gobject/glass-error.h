/* The error domain of the glass widgets, alike for both GTK versions' widgets: included by
 * glass-gtk.h and glass-gtk4.h. */
#ifndef GLASS_ERROR_H
#define GLASS_ERROR_H

#include <glib.h>

G_BEGIN_DECLS

/**
 * GLASS_ERROR:
 *
 * The error domain of the glass widgets.
 */
#define GLASS_ERROR (glass_error_quark ())
GQuark glass_error_quark (void);

/**
 * GlassError:
 * @GLASS_ERROR_FORM: the form description cannot be read
 * @GLASS_ERROR_NOT_FOUND: no control or property of that name
 * @GLASS_ERROR_VALUE: the value does not fit the property
 *
 * Errors of the glass widgets.
 */
typedef enum {
  GLASS_ERROR_FORM,
  GLASS_ERROR_NOT_FOUND,
  GLASS_ERROR_VALUE
} GlassError;

G_END_DECLS

#endif /* GLASS_ERROR_H */
