// What a GTK 4 program expects of a button beyond its input: the caption's mnemonic underline
// shown as a stock label shows it, themed icons at their logical size at every scale.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Gtk4Harness.h"
#include "glass-gtk4.h"

namespace {

using glassapp::testing::Bounds;
using glassapp::testing::Capture;
using glassapp::testing::Compare;
using glassapp::testing::PixelsOf;
using glassapp::testing::ShowWindow;
using glassapp::testing::TPixels;

class Gtk4Citizen : public ::testing::Test {
 protected:
  void SetUp() override { glassapp::testing::InitialiseGtk(); }
  void TearDown() override {
    if (Window_ != nullptr) gtk_window_destroy(GTK_WINDOW(Window_));
    glassapp::testing::Settle(50);
  }
  GtkWidget* Window_ = nullptr;
};

// "&Funny" shows as "Funny" until the window shows its mnemonics (Alt held), then with its
// underline, and as "Funny" again once Alt is let go.
TEST_F(Gtk4Citizen, TheMnemonicUnderlineShowsWhileTheWindowShowsMnemonics) {
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  GtkWidget* stock = gtk_button_new_with_mnemonic("_Stock");
  GtkWidget* marked = GTK_WIDGET(g_object_new(GLASS_TYPE_BUTTON, "caption", "&Funny", "width", 90, "height", 30, nullptr));
  GtkWidget* plain = GTK_WIDGET(g_object_new(GLASS_TYPE_BUTTON, "caption", "Funny", "width", 90, "height", 30, nullptr));
  for (GtkWidget* widget : {stock, marked, plain}) gtk_box_append(GTK_BOX(box), widget);
  Window_ = ShowWindow(box, "#f0f0f0");
  // The keyboard goes to the window: its stock button takes the focus.
  const graphene_rect_t bounds = Bounds(stock);
  glassapp::testing::Click(static_cast<int>(bounds.origin.x + 5), static_cast<int>(bounds.origin.y + 5));
  glassapp::testing::MovePointer(900, 700);
  glassapp::testing::Settle(300);
  struct TCase {
    const char* Step;
    bool Visible;
  };
  for (const TCase& c : {TCase{"at rest", false}, TCase{"alt", true}, TCase{"let go", false}}) {
    if (std::string(c.Step) == "alt") glassapp::testing::KeyDown("alt");
    if (std::string(c.Step) == "let go") glassapp::testing::KeyUp("alt");
    glassapp::testing::Settle(500);
    EXPECT_EQ(static_cast<bool>(gtk_window_get_mnemonics_visible(GTK_WINDOW(Window_))), c.Visible) << c.Step;
    const int largest = Compare(PixelsOf(Window_, marked), PixelsOf(Window_, plain)).Largest;
    if (c.Visible)
      EXPECT_GT(largest, 64) << c.Step << ": no underline";
    else
      EXPECT_EQ(largest, 0) << c.Step << ": the underline shows";
  }
}

// A themed icon is the glyph at 16 logical pixels: 16 x 16 device pixels at scale 1, 32 x 32 at
// scale 2; a name no theme has is a warning and no glyph.
TEST_F(Gtk4Citizen, IconNameShowsTheThemedIconAtItsLogicalSize) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("glass-icons-" + std::to_string(::getpid()));
  // In the fallback theme's folder for 16-pixel application icons, under a search path of its own.
  const fs::path icons = folder / "hicolor" / "16x16" / "apps";
  fs::create_directories(icons);
  {
    // A pure red square of 16 pixels.
    std::string red;
    for (int i = 0; i < 16 * 16; ++i) red += std::string("\xff\x00\x00\xff", 4);
    GBytes* bytes = g_bytes_new(red.data(), red.size());
    GdkTexture* square = gdk_memory_texture_new(16, 16, GDK_MEMORY_R8G8B8A8, bytes, 16 * 4);
    ASSERT_TRUE(gdk_texture_save_to_png(square, (icons / "glass-test-red.png").c_str()));
    g_object_unref(square);
    g_bytes_unref(bytes);
  }
  gtk_icon_theme_add_search_path(gtk_icon_theme_get_for_display(gdk_display_get_default()), folder.c_str());
  GtkWidget* button = GTK_WIDGET(g_object_new(GLASS_TYPE_BUTTON, "caption", "", "width", 60, "height", 40, "flat", FALSE,
                                              "icon-name", "glass-test-red", nullptr));
  Window_ = ShowWindow(button, "#f0f0f0");
  const int scale = gtk_widget_get_scale_factor(Window_);
  const auto redPixels = [&] {
    const TPixels shown = PixelsOf(Window_, button);
    int count = 0;
    for (std::uint32_t word : shown.Words) {
      const int r = (word >> 16) & 0xFF, g = (word >> 8) & 0xFF, b = word & 0xFF;
      if (r >= 245 && g <= 10 && b <= 10) ++count;
    }
    return count;
  };
  const int side = 16 * scale;
  EXPECT_GE(redPixels(), side * side * 9 / 10);
  EXPECT_LE(redPixels(), side * side);
  gchar* name = nullptr;
  g_object_get(button, "icon-name", &name, nullptr);
  EXPECT_STREQ(name, "glass-test-red");
  g_free(name);
  g_object_set(button, "icon-name", "glass-test-nothing-by-this-name", nullptr);
  glassapp::testing::Settle(100);
  EXPECT_EQ(redPixels(), 0);
  fs::remove_all(folder);
}

// A loaded form's own drop-down menu (no GMenuModel) shows as a GtkPopoverMenu under its
// two-part button, opened by the pointer and by Down and Alt+Down on it focused: its items
// with their mnemonics as GTK's, a disabled item's action disabled, and its separator as a
// section of its own.
TEST_F(Gtk4Citizen, AFormsOwnMenuShowsAsAPopoverMenu) {
  GtkWidget* view = glass_form_view_new();
  GError* error = nullptr;
  ASSERT_TRUE(glass_form_view_load_from_string(
      GLASS_FORM_VIEW(view),
      "object Menus: TForm\n  ClientWidth = 200\n  ClientHeight = 80\n"
      "  object Opener: TluGlassButton\n    Left = 8\n    Top = 8\n    Width = 100\n    Height = 30\n"
      "    Caption = 'Open'\n    DuoStyle = True\n    Arrow = True\n    DropDownMenu = Items\n    TabStop = True\n  end\n"
      "  object Items: TPopupMenu\n"
      "    object First: TMenuItem\n      Caption = '&First'\n    end\n"
      "    object Line: TMenuItem\n      Caption = '-'\n    end\n"
      "    object Second: TMenuItem\n      Caption = 'Second_one'\n      Enabled = False\n    end\n"
      "  end\nend\n",
      &error))
      << (error ? error->message : "");
  Window_ = ShowWindow(view, "#f0f0f0");
  struct TLook {
    GtkWidget* View = nullptr;
    std::vector<std::string> Labels;
    int Sections = 0;
    std::vector<bool> Sensitive;  // the popover's item buttons, in order
    int Openings = 0;             // the popover was seen open (the first is looked into)
  } look;
  look.View = view;
  const guint timer = g_timeout_add(
      400,
      +[](gpointer data) -> gboolean {
        auto* look = static_cast<TLook*>(data);
        for (GtkWidget* child = gtk_widget_get_first_child(look->View); child != nullptr;
             child = gtk_widget_get_next_sibling(child)) {
          if (!GTK_IS_POPOVER_MENU(child) || !gtk_widget_get_visible(child)) continue;
          if (look->Openings++ > 0) {
            gtk_popover_popdown(GTK_POPOVER(child));
            continue;
          }
          GMenuModel* model = gtk_popover_menu_get_menu_model(GTK_POPOVER_MENU(child));
          look->Sections = g_menu_model_get_n_items(model);
          for (int s = 0; s < look->Sections; ++s) {
            GMenuModel* section = g_menu_model_get_item_link(model, s, G_MENU_LINK_SECTION);
            for (int i = 0; section != nullptr && i < g_menu_model_get_n_items(section); ++i) {
              gchar* label = nullptr;
              g_menu_model_get_item_attribute(section, i, G_MENU_ATTRIBUTE_LABEL, "s", &label);
              look->Labels.push_back(label ? label : "");
              g_free(label);
            }
            if (section != nullptr) g_object_unref(section);
          }
          const std::function<void(GtkWidget*)> walk = [&](GtkWidget* widget) {
            if (std::string(G_OBJECT_TYPE_NAME(widget)) == "GtkModelButton")
              look->Sensitive.push_back(gtk_widget_get_sensitive(widget));
            for (GtkWidget* inner = gtk_widget_get_first_child(widget); inner; inner = gtk_widget_get_next_sibling(inner))
              walk(inner);
          };
          walk(child);
          gtk_popover_popdown(GTK_POPOVER(child));
        }
        return G_SOURCE_CONTINUE;
      },
      &look);
  // By the pointer on the drop-down part, which takes the focus; then by the keys.
  const graphene_rect_t bounds = Bounds(view);
  glassapp::testing::Click(static_cast<int>(bounds.origin.x) + 8 + 100 - 6, static_cast<int>(bounds.origin.y) + 23);
  glassapp::testing::Settle(600);
  EXPECT_EQ(look.Openings, 1) << "the click opened no menu";
  for (const char* keys : {"Down", "alt+Down"}) {
    const int openings = look.Openings;
    glassapp::testing::Key(keys);
    glassapp::testing::Settle(600);
    EXPECT_EQ(look.Openings, openings + 1) << keys << " opened no menu";
  }
  g_source_remove(timer);
  EXPECT_EQ(look.Sections, 2);
  EXPECT_EQ(look.Labels, (std::vector<std::string>{"_First", "Second__one"}));
  EXPECT_EQ(look.Sensitive, (std::vector<bool>{true, false}));
}

}  // namespace
