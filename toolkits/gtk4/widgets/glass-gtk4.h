/* The glass controls as GTK 4 widgets: GlassButton, GlassVistaPanel and GlassFormView, with
 * the enumerations their properties take. Link with pkg-config glass-gtk4-1.0. */
#ifndef GLASS_GTK4_H
#define GLASS_GTK4_H

#include <gtk/gtk.h>

G_BEGIN_DECLS

/**
 * GlassGlyphPos:
 * @GLASS_GLYPH_POS_TOP: the glyph above the caption
 * @GLASS_GLYPH_POS_BOTTOM: the glyph below the caption
 * @GLASS_GLYPH_POS_LEFT: the glyph left of the caption
 * @GLASS_GLYPH_POS_RIGHT: the glyph right of the caption
 *
 * Where a glass button's glyph sits. The nicks are the names form descriptions store.
 */
typedef enum {
  GLASS_GLYPH_POS_TOP,
  GLASS_GLYPH_POS_BOTTOM,
  GLASS_GLYPH_POS_LEFT,
  GLASS_GLYPH_POS_RIGHT
} GlassGlyphPos;

/**
 * GlassShadowStyle:
 * @GLASS_SHADOW_STYLE_NONE: no halo
 * @GLASS_SHADOW_STYLE_GLOW: a glow around glyph, caption and arrow
 * @GLASS_SHADOW_STYLE_DROP: a drop shadow beneath them
 *
 * The halo a glass button draws under its content.
 */
typedef enum {
  GLASS_SHADOW_STYLE_NONE,
  GLASS_SHADOW_STYLE_GLOW,
  GLASS_SHADOW_STYLE_DROP
} GlassShadowStyle;

/**
 * GlassTextAlign:
 * @GLASS_TEXT_ALIGN_LEFT: caption at the left
 * @GLASS_TEXT_ALIGN_CENTER: caption centred
 * @GLASS_TEXT_ALIGN_RIGHT: caption at the right
 *
 * How a glass button aligns its caption.
 */
typedef enum {
  GLASS_TEXT_ALIGN_LEFT,
  GLASS_TEXT_ALIGN_CENTER,
  GLASS_TEXT_ALIGN_RIGHT
} GlassTextAlign;

/**
 * GlassPopupAlignment:
 * @GLASS_POPUP_ALIGNMENT_LEFT: the menu's left edge under the button's
 * @GLASS_POPUP_ALIGNMENT_RIGHT: the menu's right edge under the button's
 * @GLASS_POPUP_ALIGNMENT_CENTER: the menu centred under the button
 *
 * Where a glass button opens its drop-down menu.
 */
typedef enum {
  GLASS_POPUP_ALIGNMENT_LEFT,
  GLASS_POPUP_ALIGNMENT_RIGHT,
  GLASS_POPUP_ALIGNMENT_CENTER
} GlassPopupAlignment;

/**
 * GlassGradientStyle:
 * @GLASS_GRADIENT_STYLE_VISTA: four-colour gradient with a bright upper half
 * @GLASS_GRADIENT_STYLE_GLASS: glassy gradient
 * @GLASS_GRADIENT_STYLE_SIMPLE: two-colour gradient
 * @GLASS_GRADIENT_STYLE_IMAGE: the picture
 * @GLASS_GRADIENT_STYLE_ALPHA: the picture blended by the opacity
 *
 * How a vista panel paints its face.
 */
typedef enum {
  GLASS_GRADIENT_STYLE_VISTA,
  GLASS_GRADIENT_STYLE_GLASS,
  GLASS_GRADIENT_STYLE_SIMPLE,
  GLASS_GRADIENT_STYLE_IMAGE,
  GLASS_GRADIENT_STYLE_ALPHA
} GlassGradientStyle;

/**
 * GlassBorderStyle:
 * @GLASS_BORDER_STYLE_NONE: no border
 * @GLASS_BORDER_STYLE_SINGLE: a single line
 *
 * A vista panel's border.
 */
typedef enum {
  GLASS_BORDER_STYLE_NONE,
  GLASS_BORDER_STYLE_SINGLE
} GlassBorderStyle;

/**
 * GlassFrames:
 * @GLASS_FRAMES_LEFT: a frame line at the left edge
 * @GLASS_FRAMES_TOP: at the top edge
 * @GLASS_FRAMES_RIGHT: at the right edge
 * @GLASS_FRAMES_BOTTOM: at the bottom edge
 *
 * The edges a vista panel draws its frame colour along.
 */
typedef enum {
  GLASS_FRAMES_LEFT = 1 << 0,
  GLASS_FRAMES_TOP = 1 << 1,
  GLASS_FRAMES_RIGHT = 1 << 2,
  GLASS_FRAMES_BOTTOM = 1 << 3
} GlassFrames;

GType glass_glyph_pos_get_type (void) G_GNUC_CONST;
GType glass_shadow_style_get_type (void) G_GNUC_CONST;
GType glass_text_align_get_type (void) G_GNUC_CONST;
GType glass_popup_alignment_get_type (void) G_GNUC_CONST;
GType glass_gradient_style_get_type (void) G_GNUC_CONST;
GType glass_border_style_get_type (void) G_GNUC_CONST;
GType glass_frames_get_type (void) G_GNUC_CONST;
#define GLASS_TYPE_GLYPH_POS (glass_glyph_pos_get_type ())
#define GLASS_TYPE_SHADOW_STYLE (glass_shadow_style_get_type ())
#define GLASS_TYPE_TEXT_ALIGN (glass_text_align_get_type ())
#define GLASS_TYPE_POPUP_ALIGNMENT (glass_popup_alignment_get_type ())
#define GLASS_TYPE_GRADIENT_STYLE (glass_gradient_style_get_type ())
#define GLASS_TYPE_BORDER_STYLE (glass_border_style_get_type ())
#define GLASS_TYPE_FRAMES (glass_frames_get_type ())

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
