// The GTK 4 button under a dark style, as a program asks for one: GTK's
// gtk-application-prefer-dark-theme, or libadwaita's style manager forced dark (a process of its
// own each: libadwaita's style sheet stays once loaded). Stock widgets turn dark; the glass
// button's caption follows with the theme's light text colour where it reads, and black where
// that does not, so that it reads (contrast of 4.5:1 or more) against what lies beneath it at rest.
#include <adwaita.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../Gtk4Harness.h"
#include "glass-gtk4.h"
#include "toolkits/hosting/ReadableText.h"

namespace {

using glassapp::testing::Bounds;
using glassapp::testing::Capture;
using glassapp::testing::PixelsOf;
using glassapp::testing::TPixels;

double Luminance(std::uint32_t word) {
  return glass::hosting::RelativeLuminance((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
}

// The caption against what lies beneath it: its ink is where the button with and without its
// caption differ most; what lies beneath, the captionless button's mean there.
struct TCaptionContrast {
  double Contrast = 0;
  double InkLuminance = 0;
};

TCaptionContrast CaptionContrast(GtkWidget* window, GtkWidget* button) {
  const TPixels with = PixelsOf(window, button);
  g_object_set(button, "caption", "", nullptr);
  glassapp::testing::Settle(200);
  const TPixels without = PixelsOf(window, button);
  g_object_set(button, "caption", "Funny", nullptr);
  glassapp::testing::Settle(200);
  int strongest = -1;
  std::size_t ink = 0;
  double beneath = 0;
  int changed = 0;
  for (std::size_t i = 0; i < with.Words.size() && i < without.Words.size(); ++i) {
    const int difference = static_cast<int>(std::lround(std::abs(Luminance(with.Words[i]) - Luminance(without.Words[i])) * 1000));
    if (difference == 0) continue;
    ++changed;
    beneath += Luminance(without.Words[i]);
    if (difference > strongest) strongest = difference, ink = i;
  }
  if (changed == 0) return {};
  const double inkLuminance = Luminance(with.Words[ink]);
  return {glass::hosting::Contrast(inkLuminance, beneath / changed), inkLuminance};
}

class Gtk4DarkStyle : public ::testing::Test {
 protected:
  void SetUp() override { glassapp::testing::InitialiseGtk(); }

  // Stock widgets went dark, and each glass button's caption reads; a flat one shows the
  // theme's light text on the dark window as a stock label does.
  void ExpectCaptionsRead() {
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    GtkWidget* label = gtk_label_new("Stock");
    GtkWidget* flat = GTK_WIDGET(g_object_new(GLASS_TYPE_BUTTON, "caption", "Funny", "width", 90, "height", 30, "flat", TRUE, nullptr));
    GtkWidget* glossy = GTK_WIDGET(g_object_new(GLASS_TYPE_BUTTON, "caption", "Funny", "width", 90, "height", 30, "flat", FALSE,
                                                "glossy", TRUE, nullptr));
    for (GtkWidget* widget : {label, flat, glossy}) gtk_box_append(GTK_BOX(box), widget);
    GtkWidget* window = gtk_window_new();
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_child(GTK_WINDOW(window), box);
    gtk_window_present(GTK_WINDOW(window));
    glassapp::testing::Iterate([&] { return gtk_widget_get_mapped(box) && gtk_widget_get_width(box) > 0; });
    gtk_window_set_focus(GTK_WINDOW(window), nullptr);
    glassapp::testing::Settle(300);
    const TPixels whole = Capture(window);
    ASSERT_GT(whole.Width, 0);
    EXPECT_LT(Luminance(whole.At(whole.Width - 1, whole.Height - 1)), 0.1) << "the window did not turn dark";
    const TCaptionContrast onFlat = CaptionContrast(window, flat);
    const TCaptionContrast onGlossy = CaptionContrast(window, glossy);
    EXPECT_GE(onFlat.Contrast, glass::hosting::ReadableContrast);
    EXPECT_GT(onFlat.InkLuminance, 0.5) << "the flat button's caption is not the theme's light text";
    EXPECT_GE(onGlossy.Contrast, glass::hosting::ReadableContrast);
    RecordProperty("flat_contrast", std::to_string(onFlat.Contrast));
    RecordProperty("glossy_contrast", std::to_string(onGlossy.Contrast));
    gtk_window_destroy(GTK_WINDOW(window));
    glassapp::testing::Settle(50);
  }
};

TEST_F(Gtk4DarkStyle, PreferDarkThemeLeavesCaptionsReadable) {
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
  ExpectCaptionsRead();
}

TEST_F(Gtk4DarkStyle, LibadwaitaForcedDarkLeavesCaptionsReadable) {
  adw_init();
  adw_style_manager_set_color_scheme(adw_style_manager_get_default(), ADW_COLOR_SCHEME_FORCE_DARK);
  ExpectCaptionsRead();
}

}  // namespace
