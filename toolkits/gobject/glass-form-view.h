/* GlassFormView's functions on GLib types, alike for both GTK versions' widgets: included by
 * glass-gtk.h and glass-gtk4.h once they have declared GlassFormView itself. */
#ifndef GLASS_FORM_VIEW_H
#define GLASS_FORM_VIEW_H

#include <glib-object.h>

#ifndef GLASS_TYPE_FORM_VIEW
#error "glass-form-view.h is included by glass-gtk.h or glass-gtk4.h, not on its own"
#endif

G_BEGIN_DECLS

/**
 * glass_form_view_load_from_string:
 * @view: a #GlassFormView
 * @text: a form description
 * @error: return location for an error
 *
 * Replaces the form shown by the one @text describes. On an error the view keeps what it
 * showed.
 *
 * Returns: %TRUE on success
 */
gboolean glass_form_view_load_from_string (GlassFormView *view, const gchar *text, GError **error);

/**
 * glass_form_view_load_from_file:
 * @view: a #GlassFormView
 * @path: (type filename): a form description file
 * @error: return location for an error
 *
 * Returns: %TRUE on success
 */
gboolean glass_form_view_load_from_file (GlassFormView *view, const gchar *path, GError **error);

/**
 * glass_form_view_load_from_resource:
 * @view: a #GlassFormView
 * @resource_path: the path of a form description in the registered resources
 * @error: return location for an error
 *
 * Returns: %TRUE on success
 */
gboolean glass_form_view_load_from_resource (GlassFormView *view, const gchar *resource_path, GError **error);

/**
 * glass_form_view_get_control_property:
 * @view: a #GlassFormView
 * @control: the name of a control of the form (or of the form itself)
 * @property: a published property of it, as form descriptions name it ("Caption")
 * @value: (out caller-allocates): the value, initialised by the call
 * @error: return location for an error
 *
 * Reads a published property of a control: integers as #gint, booleans as #gboolean,
 * strings as strings, colours as #GdkRGBA, enumerations and sets as their GLib types where
 * the library registers one and as the stored names otherwise.
 *
 * Returns: %TRUE on success
 */
gboolean glass_form_view_get_control_property (GlassFormView *view, const gchar *control, const gchar *property,
                                               GValue *value, GError **error);

/**
 * glass_form_view_set_control_property:
 * @view: a #GlassFormView
 * @control: the name of a control of the form
 * @property: a published property of it ("Caption")
 * @value: the new value, of the type glass_form_view_get_control_property() gives, or a
 *   string in the form description's syntax
 * @error: return location for an error
 *
 * Returns: %TRUE on success
 */
gboolean glass_form_view_set_control_property (GlassFormView *view, const gchar *control, const gchar *property,
                                               const GValue *value, GError **error);

G_END_DECLS

#endif /* GLASS_FORM_VIEW_H */
