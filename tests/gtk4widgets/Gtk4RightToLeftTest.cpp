// A GTK 4 glass button right to left, by the widget's direction: a two-part button shows its
// drop-down part at the left end, where a real click opens its menu model in a popover aligned
// with the button's right edge, and a click at the right end emits clicked.
#include <gtest/gtest.h>

#include <algorithm>

#include "Gtk4Harness.h"
#include "glass-gtk4.h"

namespace {

using glassapp::testing::Bounds;
using glassapp::testing::Capture;
using glassapp::testing::TPixels;

constexpr int kWidth = 300, kHeight = 30;

class Gtk4RightToLeft : public ::testing::Test {
 protected:
  void SetUp() override {
    glassapp::testing::InitialiseGtk();
    Box_ = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    Button_ = glass_button_new("");
    g_object_set(Button_, "width", kWidth, "height", kHeight, "duo-style", TRUE, "flat", FALSE, nullptr);
    Menu_ = g_menu_new();
    g_menu_append(Menu_, "First", "test.first");
    glass_button_set_menu_model(GLASS_BUTTON(Button_), G_MENU_MODEL(Menu_));
    g_signal_connect_swapped(Button_, "clicked", G_CALLBACK(+[](int* count) { ++*count; }), &Clicks_);
    gtk_box_append(GTK_BOX(Box_), Button_);
    Window_ = glassapp::testing::ShowWindow(Box_, "#f0f0f0");
  }
  void TearDown() override {
    glass_button_set_menu_model(GLASS_BUTTON(Button_), nullptr);
    gtk_window_destroy(GTK_WINDOW(Window_));
    g_object_unref(Menu_);
    glassapp::testing::Settle(50);
  }

  // The columns of the button's darkest pixels: the drop-down arrow (the caption is empty).
  std::pair<int, int> ArrowColumns() {
    glassapp::testing::Settle(100);
    const graphene_rect_t bounds = Bounds(Button_);
    const TPixels pixels = Capture(Window_).Crop(static_cast<int>(bounds.origin.x), static_cast<int>(bounds.origin.y),
                                                 kWidth, kHeight);
    int first = kWidth, last = -1;
    for (int y = 0; y < pixels.Height; ++y)
      for (int x = 0; x < pixels.Width; ++x) {
        const std::uint32_t p = pixels.At(x, y);
        if (std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) < 80) first = std::min(first, x), last = std::max(last, x);
      }
    return {first, last};
  }

  // Where the popover opened by a click at column x of the button showed, relative to the
  // window's surface, or an empty rectangle when none opened.
  struct TSeen {
    GtkWidget* Button;
    bool Shown = false;
    int Left = 0, Right = 0;
  };
  TSeen ClickAt(int x) {
    TSeen seen{Button_};
    g_timeout_add(
        500,
        +[](gpointer data) {
          auto* seen = static_cast<TSeen*>(data);
          for (GtkWidget* child = gtk_widget_get_first_child(seen->Button); child != nullptr;
               child = gtk_widget_get_next_sibling(child))
            if (GTK_IS_POPOVER_MENU(child) && gtk_widget_get_visible(child)) {
              GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(child));
              seen->Shown = true;
              seen->Left = gdk_popup_get_position_x(GDK_POPUP(surface));
              seen->Right = seen->Left + gdk_surface_get_width(surface);
              gtk_popover_popdown(GTK_POPOVER(child));
            }
          return G_SOURCE_REMOVE;
        },
        &seen);
    const graphene_rect_t bounds = Bounds(Button_);
    glassapp::testing::Click(static_cast<int>(bounds.origin.x) + x, static_cast<int>(bounds.origin.y + kHeight / 2));
    glassapp::testing::Settle(700);
    return seen;
  }

  GtkWidget* Window_ = nullptr;
  GtkWidget* Box_ = nullptr;
  GtkWidget* Button_ = nullptr;
  GMenu* Menu_ = nullptr;
  int Clicks_ = 0;
};

TEST_F(Gtk4RightToLeft, TheDropDownPartFollowsTheWidgetsDirection) {
  const auto [ltrFirst, ltrLast] = ArrowColumns();
  EXPECT_GE(ltrFirst, kWidth - 24);
  gtk_widget_set_direction(Button_, GTK_TEXT_DIR_RTL);
  const auto [rtlFirst, rtlLast] = ArrowColumns();
  // The arrow is the same both ways: mirrored, it covers the mirrored columns.
  EXPECT_EQ(rtlFirst, kWidth - 1 - ltrLast);
  EXPECT_EQ(rtlLast, kWidth - 1 - ltrFirst);
  gtk_widget_set_direction(Button_, GTK_TEXT_DIR_LTR);
  EXPECT_EQ(ArrowColumns(), std::make_pair(ltrFirst, ltrLast));
}

TEST_F(Gtk4RightToLeft, AClickAtTheLeftEndOpensTheMenuAlignedRight) {
  gtk_widget_set_direction(Button_, GTK_TEXT_DIR_RTL);
  glassapp::testing::Settle(100);
  const TSeen menu = ClickAt(4);
  ASSERT_TRUE(menu.Shown);
  EXPECT_EQ(Clicks_, 0);
  const graphene_rect_t bounds = Bounds(Button_);
  const int left = static_cast<int>(bounds.origin.x), right = left + kWidth;
  // The popover's surface holds its shadow beside the menu: its right edge a little past
  // the button's, its left edge well inside it.
  EXPECT_LE(std::abs(menu.Right - right), 24) << menu.Left << ".." << menu.Right << " for " << left << ".." << right;
  EXPECT_GT(menu.Left, left + 50);

  const TSeen none = ClickAt(kWidth - 4);
  EXPECT_FALSE(none.Shown);
  EXPECT_EQ(Clicks_, 1);
}

}  // namespace
