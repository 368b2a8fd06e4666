/* The glass controls as GTK 4 widgets: GlassButton, GlassVistaPanel and GlassFormView, with
 * the enumerations their properties take (glass-gtk4-enums.h, generated from the controls'
 * property registry). Link with pkg-config glass-gtk4-1.0. */
#ifndef GLASS_GTK4_H
#define GLASS_GTK4_H

#include <gtk/gtk.h>

#include "glass-gtk4-enums.h"

G_BEGIN_DECLS

/**
 * GlassButton:
 *
 * The glass push button as a GTK widget: a translucent glossy face over whatever GTK drew
 * beneath it. Every published property of the control is a property of the widget under
 * its name in kebab case (`caption`, `glossy-level`, `shadow-style`, `color-frame`, ...);
 * `width` and `height` are the size it asks for, in logical pixels.
 */
#define GLASS_TYPE_BUTTON (glass_button_get_type ())
G_DECLARE_FINAL_TYPE (GlassButton, glass_button, GLASS, BUTTON, GtkWidget)

/**
 * glass_button_new:
 * @caption: (nullable): the caption, "_" marking the mnemonic
 *
 * Returns: a new #GlassButton
 */
GtkWidget *glass_button_new (const gchar *caption);

/**
 * glass_button_set_caption:
 * @button: a #GlassButton
 * @caption: the caption, "_" marking the mnemonic
 */
void glass_button_set_caption (GlassButton *button, const gchar *caption);

/**
 * glass_button_get_caption:
 * @button: a #GlassButton
 *
 * Returns: (transfer none): the caption
 */
const gchar *glass_button_get_caption (GlassButton *button);

/**
 * glass_button_clicked:
 * @button: a #GlassButton
 *
 * Does what a click on the button does: emits #GlassButton::clicked and activates the
 * button's action.
 */
void glass_button_clicked (GlassButton *button);

/**
 * glass_button_set_menu_model:
 * @button: a #GlassButton
 * @model: (nullable): the menu the drop-down part shows, or %NULL for none
 */
void glass_button_set_menu_model (GlassButton *button, GMenuModel *model);

/**
 * glass_button_get_menu_model:
 * @button: a #GlassButton
 *
 * Returns: (transfer none) (nullable): the drop-down menu's model
 */
GMenuModel *glass_button_get_menu_model (GlassButton *button);


/**
 * GlassVistaPanel:
 *
 * The vista panel as a GTK container of one child: it paints its gradient behind the child,
 * and glass buttons inside show its pixels through their translucency.
 */
#define GLASS_TYPE_VISTA_PANEL (glass_vista_panel_get_type ())
G_DECLARE_FINAL_TYPE (GlassVistaPanel, glass_vista_panel, GLASS, VISTA_PANEL, GtkWidget)

/**
 * glass_vista_panel_new:
 *
 * Returns: a new #GlassVistaPanel
 */
GtkWidget *glass_vista_panel_new (void);

/**
 * glass_vista_panel_set_child:
 * @panel: a #GlassVistaPanel
 * @child: (nullable): the widget the panel holds, or %NULL for none
 */
void glass_vista_panel_set_child (GlassVistaPanel *panel, GtkWidget *child);

/**
 * glass_vista_panel_get_child:
 * @panel: a #GlassVistaPanel
 *
 * Returns: (transfer none) (nullable): the widget the panel holds
 */
GtkWidget *glass_vista_panel_get_child (GlassVistaPanel *panel);

/**
 * GlassFormView:
 *
 * A whole form description shown inside a GTK window, its controls live.
 */
#define GLASS_TYPE_FORM_VIEW (glass_form_view_get_type ())
G_DECLARE_FINAL_TYPE (GlassFormView, glass_form_view, GLASS, FORM_VIEW, GtkWidget)

/**
 * glass_form_view_new:
 *
 * Returns: a new #GlassFormView showing nothing yet
 */
GtkWidget *glass_form_view_new (void);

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

#endif /* GLASS_GTK4_H */
