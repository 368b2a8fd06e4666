// The GTK 4 widgets in a real GTK 4 window under Xvfb, drawn by GSK's cairo renderer: their
// pixels against formrender's renders of the same forms, and real pointer and key input
// through xdotool against the signals the GTK 3 widgets emit for it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Gtk4Harness.h"
#include "glass-gtk4.h"

namespace {

using glassapp::testing::Bounds;
using glassapp::testing::Capture;
using glassapp::testing::Compare;
using glassapp::testing::PixelsOf;
using glassapp::testing::RenderForm;
using glassapp::testing::ShowWindow;
using glassapp::testing::TDifference;
using glassapp::testing::TPixels;

GdkRGBA Rgba(const char* colour) {
  GdkRGBA rgba;
  gdk_rgba_parse(&rgba, colour);
  return rgba;
}

class Gtk4Widgets : public ::testing::Test {
 protected:
  void SetUp() override { glassapp::testing::InitialiseGtk(); }
  void TearDown() override {
    if (Window_ != nullptr) gtk_window_destroy(GTK_WINDOW(Window_));
    glassapp::testing::Settle(50);
  }
  GtkWidget* Show(GtkWidget* child, const std::string& css) { return Window_ = ShowWindow(child, css); }

  GtkWidget* Window_ = nullptr;
};

std::string ButtonForm(const std::string& color, int width, int height, const std::string& extra) {
  return "object Form1: TForm\n  ClientWidth = " + std::to_string(width + 16) + "\n  ClientHeight = " +
         std::to_string(height + 16) + "\n  Color = " + color +
         "\n  object Button: TluGlassButton\n    Left = 8\n    Top = 8\n    Width = " + std::to_string(width) +
         "\n    Height = " + std::to_string(height) + "\n    Caption = ''\n" + extra + "  end\nend\n";
}

struct TPlainCase {
  const char* Name;
  const char* Css;        // the window's background
  const char* FormColor;  // the same colour as a form stores it
  const char* Look;       // the button's properties as a form stores them
  bool Glossy;
  const char* Color;      // the button's face colour
};

class PlainColour : public Gtk4Widgets, public ::testing::WithParamInterface<TPlainCase> {};

// Over a plain window colour GSK composes the button's coverage and colour over that colour:
// within 3 levels of the form of that colour.
TEST_P(PlainColour, ButtonIsWithinThreeLevelsOfTheFormOfThatColour) {
  const TPlainCase& c = GetParam();
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  const GdkRGBA face = Rgba(c.Color);
  GtkWidget* button = GTK_WIDGET(g_object_new(GLASS_TYPE_BUTTON, "width", 119, "height", 30, "flat", FALSE, "glossy",
                                              c.Glossy, "color", &face, nullptr));
  gtk_widget_set_margin_start(button, 8);
  gtk_widget_set_margin_top(button, 8);
  gtk_widget_set_margin_end(button, 8);
  gtk_widget_set_margin_bottom(button, 8);
  gtk_box_append(GTK_BOX(box), button);
  GtkWidget* window = Show(box, c.Css);
  // At GDK_SCALE=2 the button is drawn in device pixels, as formrender renders the form at scale 2.
  const int scale = gtk_widget_get_scale_factor(window);
  const TPixels shown = PixelsOf(window, button);
  ASSERT_EQ(shown.Width, 119 * scale);
  ASSERT_EQ(shown.Height, 30 * scale);
  const TPixels reference =
      RenderForm(ButtonForm(c.FormColor, 119, 30, c.Look), scale).Crop(8 * scale, 8 * scale, 119 * scale, 30 * scale);
  const TDifference difference = Compare(shown, reference);
  EXPECT_LE(difference.Largest, 3) << "at " << difference.X << "," << difference.Y << " over " << c.Css;
  RecordProperty("largest_difference", difference.Largest);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, PlainColour,
    ::testing::Values(
        TPlainCase{"BtnFace", "#f0f0f0", "clBtnFace", "    Flat = False\n", false, "#ffffff"},
        TPlainCase{"GlossyOnBtnFace", "#f0f0f0", "$00F0F0F0", "    Flat = False\n    Glossy = True\n", true, "#ffffff"},
        TPlainCase{"GlossyOnWhite", "#ffffff", "clWhite", "    Flat = False\n    Glossy = True\n", true, "#ffffff"},
        TPlainCase{"GlossyOnBlack", "#000000", "clBlack", "    Flat = False\n    Glossy = True\n", true, "#ffffff"},
        TPlainCase{"OrangeOnBlue", "#3366cc", "$00CC6633", "    Flat = False\n    Glossy = True\n    Color = $000080FF\n",
                   true, "#ff8000"}),
    [](const ::testing::TestParamInfo<TPlainCase>& info) { return std::string(info.param.Name); });

// Inside a glass panel the button takes the panel's pixels beneath it: the panel and its
// button equal the panel-and-button form exactly.
TEST_F(Gtk4Widgets, ButtonInsideAPanelEqualsThePanelAndButtonForm) {
  const GdkRGBA white = Rgba("#ffffff"), color2 = Rgba("#b0d8f0"), color3 = Rgba("#70b0e0"), color4 = Rgba("#4080c0"),
                gray = Rgba("#808080");
  GtkWidget* panel = GTK_WIDGET(g_object_new(GLASS_TYPE_VISTA_PANEL, "width", 240, "height", 120, "style",
                                             GLASS_GRADIENT_STYLE_GLASS, "color1", &white, "color2", &color2, "color3",
                                             &color3, "color4", &color4, "frames", GLASS_FRAMES_BOTTOM, nullptr));
  GtkWidget* fixed = gtk_fixed_new();
  GtkWidget* button = GTK_WIDGET(g_object_new(GLASS_TYPE_BUTTON, "width", 80, "height", 30, "color", &white,
                                              "color-frame", &gray, "flat", FALSE, "glossy", TRUE, nullptr));
  gtk_fixed_put(GTK_FIXED(fixed), button, 80, 44);
  glass_vista_panel_set_child(GLASS_VISTA_PANEL(panel), fixed);
  GtkWidget* window = Show(panel, "#f0f0f0");
  const int scale = gtk_widget_get_scale_factor(window);
  const TPixels shown = PixelsOf(window, panel);
  ASSERT_EQ(shown.Width, 240 * scale);
  ASSERT_EQ(shown.Height, 120 * scale);
  const TPixels reference = RenderForm(
      "object SecondForm: TForm\n  ClientWidth = 240\n  ClientHeight = 120\n  Color = clBtnFace\n"
      "  object Background: TluVistaPanel\n    Left = 0\n    Top = 0\n    Width = 240\n    Height = 120\n"
      "    Style = vgGlass\n    Color1 = clWhite\n    Color2 = $00F0D8B0\n    Color3 = $00E0B070\n"
      "    Color4 = $00C08040\n    Frames = [frBottom]\n"
      "    object CloseButton: TluGlassButton\n      Left = 80\n      Top = 44\n      Width = 80\n      Height = 30\n"
      "      Caption = ''\n      Color = clWhite\n      ColorFrame = clGray\n      Flat = False\n      Glossy = True\n"
      "    end\n  end\nend\n",
      scale);
  const TDifference difference = Compare(shown, reference);
  EXPECT_EQ(difference.Largest, 0) << "at " << difference.X << "," << difference.Y;
}

// Real input: a click, Space and Return on the focused button, the caption's mnemonic, each
// emits clicked once, as the GTK 3 widget does; the click gives the button the focus first.
TEST_F(Gtk4Widgets, ClicksKeysAndMnemonicsEmitClickedOnce) {
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  GtkWidget* stock = gtk_button_new_with_label("Stock");
  GtkWidget* button = glass_button_new("&Funny");
  g_object_set(button, "width", 119, "height", 30, nullptr);
  gtk_box_append(GTK_BOX(box), stock);
  gtk_box_append(GTK_BOX(box), button);
  int clicks = 0;
  g_signal_connect_swapped(button, "clicked", G_CALLBACK(+[](int* count) { ++*count; }), &clicks);
  GtkWidget* window = Show(box, "#f0f0f0");
  const graphene_rect_t bounds = Bounds(button);
  const int x = static_cast<int>(bounds.origin.x + bounds.size.width / 2);
  const int y = static_cast<int>(bounds.origin.y + bounds.size.height / 2);
  EXPECT_FALSE(gtk_widget_has_focus(button));

  glassapp::testing::Click(x, y);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(gtk_widget_has_focus(button));
  glassapp::testing::Key("space");
  EXPECT_EQ(clicks, 2);
  glassapp::testing::Key("Return");
  EXPECT_EQ(clicks, 3);
  // Tab leaves the button to GTK's focus chain; the mnemonic clicks it from anywhere.
  gtk_widget_grab_focus(stock);
  glassapp::testing::Settle(100);
  glassapp::testing::Key("alt+f");
  EXPECT_EQ(clicks, 4);
  EXPECT_TRUE(gtk_widget_has_focus(button));
  glassapp::testing::Key("Tab");
  EXPECT_FALSE(gtk_widget_has_focus(button));
  (void)window;
}

// The widget is a button to assistive technology: its role, its caption as the label.
TEST_F(Gtk4Widgets, ButtonIsAnAccessibleButtonNamedByItsCaption) {
  GtkWidget* button = glass_button_new("&Funny");
  g_object_ref_sink(button);
  EXPECT_EQ(gtk_accessible_get_accessible_role(GTK_ACCESSIBLE(button)), GTK_ACCESSIBLE_ROLE_BUTTON);
  EXPECT_STREQ(glass_button_get_caption(GLASS_BUTTON(button)), "&Funny");
  g_object_unref(button);
}

// GtkBuilder makes both widgets from their type names, the button inside the panel.
TEST_F(Gtk4Widgets, BuilderMakesAPanelHoldingAButton) {
  g_type_ensure(GLASS_TYPE_BUTTON);
  g_type_ensure(GLASS_TYPE_VISTA_PANEL);
  GtkBuilder* builder = gtk_builder_new_from_string(
      "<interface><object class='GlassVistaPanel' id='panel'><property name='style'>vgGlass</property>"
      "<child><object class='GlassButton' id='button'><property name='caption'>Built</property>"
      "<property name='glossy-level'>40</property></object></child></object></interface>",
      -1);
  GObject* panel = gtk_builder_get_object(builder, "panel");
  GObject* button = gtk_builder_get_object(builder, "button");
  ASSERT_TRUE(GLASS_IS_VISTA_PANEL(panel));
  ASSERT_TRUE(GLASS_IS_BUTTON(button));
  EXPECT_EQ(glass_vista_panel_get_child(GLASS_VISTA_PANEL(panel)), GTK_WIDGET(button));
  EXPECT_STREQ(glass_button_get_caption(GLASS_BUTTON(button)), "Built");
  int level = 0;
  g_object_get(button, "glossy-level", &level, nullptr);
  EXPECT_EQ(level, 40);
  GlassGradientStyle style = GLASS_GRADIENT_STYLE_VISTA;
  g_object_get(panel, "style", &style, nullptr);
  EXPECT_EQ(style, GLASS_GRADIENT_STYLE_GLASS);
  g_object_ref_sink(panel);
  g_object_unref(builder);
  g_object_unref(panel);
}

}  // namespace

namespace {

std::string SecondForm() {
  std::ifstream in(std::string(GLASS_SOURCE_DIR) + "/examples/second.form");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A form view shows the description as formrender renders it, and its controls live: a real
// click on one comes out with its name; properties are read and written by name, and a name
// or value that does not fit is an error that changes nothing.
TEST_F(Gtk4Widgets, FormViewShowsTheFormAndReportsClicksByName) {
  GtkWidget* view = glass_form_view_new();
  GError* error = nullptr;
  ASSERT_TRUE(glass_form_view_load_from_string(GLASS_FORM_VIEW(view), SecondForm().c_str(), &error));
  std::string clicked;
  g_signal_connect(view, "control-clicked",
                   G_CALLBACK(+[](GlassFormView*, const gchar* name, std::string* seen) { *seen = name; }), &clicked);
  GtkWidget* window = Show(view, "#f0f0f0");
  const TDifference difference = Compare(PixelsOf(window, view), RenderForm(SecondForm()));
  EXPECT_EQ(difference.Largest, 0) << "at " << difference.X << "," << difference.Y;

  const graphene_rect_t bounds = Bounds(view);
  glassapp::testing::Click(static_cast<int>(bounds.origin.x) + 120, static_cast<int>(bounds.origin.y) + 59);
  EXPECT_EQ(clicked, "CloseButton");

  GValue value = G_VALUE_INIT;
  ASSERT_TRUE(glass_form_view_get_control_property(GLASS_FORM_VIEW(view), "CloseButton", "Caption", &value, &error));
  EXPECT_STREQ(g_value_get_string(&value), "&Close");
  g_value_unset(&value);
  g_value_init(&value, G_TYPE_STRING);
  g_value_set_string(&value, "maybe");
  EXPECT_FALSE(glass_form_view_set_control_property(GLASS_FORM_VIEW(view), "CloseButton", "Glossy", &value, &error));
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->code, GLASS_ERROR_VALUE);
  g_clear_error(&error);
  EXPECT_FALSE(glass_form_view_set_control_property(GLASS_FORM_VIEW(view), "Nothing", "Caption", &value, &error));
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->code, GLASS_ERROR_NOT_FOUND);
  g_clear_error(&error);
  g_value_unset(&value);
  EXPECT_FALSE(glass_form_view_load_from_string(GLASS_FORM_VIEW(view), "object X: TluGlassButton\nend\n", &error));
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->code, GLASS_ERROR_FORM);
  g_clear_error(&error);
}

}  // namespace

namespace {

// Over another widget's drawing, what lies beneath shows through the button's translucency,
// pixel by pixel: over a drawing of two colours each half of the button is within 3 levels of
// the form of that half's colour. GLASS_GTK4_PICTURE names a PNG file to keep the window in.
TEST_F(Gtk4Widgets, ADrawingBeneathShowsThroughTheButton) {
  GtkWidget* overlay = gtk_overlay_new();
  GtkWidget* area = gtk_drawing_area_new();
  gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(area), 135);
  gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(area), 46);
  // Red left of the middle, blue right of it.
  gtk_drawing_area_set_draw_func(
      GTK_DRAWING_AREA(area),
      +[](GtkDrawingArea*, cairo_t* cr, int width, int height, gpointer) {
        cairo_set_source_rgb(cr, 0.8, 0.2, 0.2);
        cairo_rectangle(cr, 0, 0, width / 2, height);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
        cairo_rectangle(cr, width / 2, 0, width - width / 2, height);
        cairo_fill(cr);
      },
      nullptr, nullptr);
  gtk_overlay_set_child(GTK_OVERLAY(overlay), area);
  GtkWidget* button = GTK_WIDGET(g_object_new(GLASS_TYPE_BUTTON, "width", 119, "height", 30, "flat", FALSE, "glossy",
                                              TRUE, "halign", GTK_ALIGN_START, "valign", GTK_ALIGN_START, "margin-start",
                                              8, "margin-top", 8, nullptr));
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), button);
  GtkWidget* window = Show(overlay, "#f0f0f0");
  const TPixels shown = PixelsOf(window, button);
  ASSERT_EQ(shown.Width, 119);
  const std::string look = "    Flat = False\n    Glossy = True\n";
  // The drawing's middle, 67, lies at 59 in the button.
  const TPixels overRed = RenderForm(ButtonForm("$003333CC", 119, 30, look)).Crop(8, 8, 59, 30);
  const TPixels overBlue = RenderForm(ButtonForm("$00CC6633", 119, 30, look)).Crop(8 + 59, 8, 60, 30);
  const TDifference left = Compare(shown.Crop(0, 0, 59, 30), overRed);
  const TDifference right = Compare(shown.Crop(59, 0, 60, 30), overBlue);
  EXPECT_LE(left.Largest, 3) << "at " << left.X << "," << left.Y;
  EXPECT_LE(right.Largest, 3) << "at " << right.X + 59 << "," << right.Y;
  if (const char* picture = g_getenv("GLASS_GTK4_PICTURE")) {
    const TPixels whole = Capture(window);
    GBytes* bytes = g_bytes_new(whole.Words.data(), whole.Words.size() * 4);
    GdkTexture* texture =
        gdk_memory_texture_new(whole.Width, whole.Height, GDK_MEMORY_DEFAULT, bytes, static_cast<gsize>(whole.Width) * 4);
    EXPECT_TRUE(gdk_texture_save_to_png(texture, picture));
    g_object_unref(texture);
    g_bytes_unref(bytes);
  }
}

}  // namespace

namespace {

struct TActionSeen {
  std::string Target;
  int Activations = 0;
};

// The button is a GtkActionable: a click activates its action with its target. With a menu
// model a click opens the model in a GtkPopoverMenu under the button.
TEST_F(Gtk4Widgets, ClicksActivateTheActionAndOpenTheMenuModel) {
  GSimpleActionGroup* group = g_simple_action_group_new();
  GSimpleAction* say = g_simple_action_new("say", G_VARIANT_TYPE_STRING);
  TActionSeen seen;
  g_signal_connect(say, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant* value, TActionSeen* seen) {
                     seen->Target = g_variant_get_string(value, nullptr);
                     ++seen->Activations;
                   }),
                   &seen);
  g_action_map_add_action(G_ACTION_MAP(group), G_ACTION(say));
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_widget_insert_action_group(box, "test", G_ACTION_GROUP(group));
  GtkWidget* button = glass_button_new("Say");
  g_object_set(button, "width", 119, "height", 30, "action-name", "test.say", nullptr);
  gtk_actionable_set_action_target(GTK_ACTIONABLE(button), "s", "hello");
  gtk_box_append(GTK_BOX(box), button);
  Show(box, "#f0f0f0");

  glass_button_clicked(GLASS_BUTTON(button));
  EXPECT_EQ(seen.Activations, 1);
  EXPECT_EQ(seen.Target, "hello");

  GMenu* menu = g_menu_new();
  g_menu_append(menu, "First", "test.first");
  glass_button_set_menu_model(GLASS_BUTTON(button), G_MENU_MODEL(menu));
  EXPECT_EQ(glass_button_get_menu_model(GLASS_BUTTON(button)), G_MENU_MODEL(menu));
  // The menu runs until it closes: a moment after it opens it is looked at and closed.
  bool popoverShown = false;
  struct TLook {
    GtkWidget* Button;
    bool* Shown;
  } look{button, &popoverShown};
  g_timeout_add(
      500,
      +[](gpointer data) {
        auto* look = static_cast<TLook*>(data);
        for (GtkWidget* child = gtk_widget_get_first_child(look->Button); child != nullptr;
             child = gtk_widget_get_next_sibling(child))
          if (GTK_IS_POPOVER_MENU(child) && gtk_widget_get_visible(child)) {
            *look->Shown = true;
            gtk_popover_popdown(GTK_POPOVER(child));
          }
        return G_SOURCE_REMOVE;
      },
      &look);
  const graphene_rect_t bounds = Bounds(button);
  glassapp::testing::Click(static_cast<int>(bounds.origin.x + bounds.size.width / 2),
                        static_cast<int>(bounds.origin.y + bounds.size.height / 2));
  glassapp::testing::Settle(700);
  EXPECT_TRUE(popoverShown);
  EXPECT_EQ(seen.Activations, 2);
  glass_button_set_menu_model(GLASS_BUTTON(button), nullptr);
  g_object_unref(menu);
  g_object_unref(say);
  g_object_unref(group);
}

}  // namespace

namespace {

// Widgets come and go in every order: made and dropped unshown, shown in windows that are
// destroyed with them, and a window destroyed from inside its glass button's clicked handler
// (the button's form is freed once its handler is done). The sanitizer build holds each to no
// crash and no leak.
TEST_F(Gtk4Widgets, WidgetsGoInAnyOrderAndFromTheirOwnHandlers) {
  for (int i = 0; i < 200; ++i) {
    GtkWidget* button = glass_button_new("&Gone");
    g_object_ref_sink(button);
    GtkWidget* panel = glass_vista_panel_new();
    g_object_ref_sink(panel);
    glass_vista_panel_set_child(GLASS_VISTA_PANEL(panel), button);
    g_object_unref(button);
    g_object_unref(panel);
  }
  for (int i = 0; i < 5; ++i) {
    GtkWidget* panel = glass_vista_panel_new();
    glass_vista_panel_set_child(GLASS_VISTA_PANEL(panel), glass_button_new("In a panel"));
    GtkWidget* window = ShowWindow(panel, "#f0f0f0");
    gtk_window_destroy(GTK_WINDOW(window));
    glassapp::testing::Settle(20);
  }
  GtkWidget* button = glass_button_new("&Close");
  g_object_set(button, "width", 119, "height", 30, nullptr);
  GtkWidget* window = ShowWindow(button, "#f0f0f0");
  bool destroyed = false;
  g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, bool* destroyed) { *destroyed = true; }), &destroyed);
  g_signal_connect_swapped(button, "clicked", G_CALLBACK(gtk_window_destroy), window);
  const graphene_rect_t bounds = Bounds(button);
  glassapp::testing::Click(static_cast<int>(bounds.origin.x + bounds.size.width / 2),
                        static_cast<int>(bounds.origin.y + bounds.size.height / 2));
  EXPECT_TRUE(destroyed);
}

}  // namespace
