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

G_END_DECLS

#include "glass-form-view.h"
#include "glass-error.h"

#endif /* GLASS_GTK4_H */
