// The glass button beside the stock GTK 4 widgets it stands in for, driven with the same real
// input (xdotool): what GTK sees of each (state flags as they change, clicked, the action,
// menus opened) must be the same, but for the deliberate differences listed in one place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Gtk4Harness.h"
#include "glass-gtk4.h"

namespace {

using glassapp::testing::Bounds;
using glassapp::testing::ShowWindow;

// Where the glass button deliberately differs from the stock widget it stands beside: its look
// (drawn by the control, not by the theme), its fixed size from `width` and `height`, and a
// two-part button's main part, which is a button of its own (it clicks and runs its action)
// where a GtkMenuButton is only the menu's opener. Nothing else GTK sees may differ: the
// contract cases compare the rest line by line.
constexpr const char* DeliberateDifferences[] = {"look", "size from width and height",
                                                  "a two-part button's main part clicks"};

// What a role's widget showed, one line an event: "flags PRELIGHT,ACTIVE,FOCUSED", "clicked",
// "action".
using TLog = std::vector<std::string>;

std::string FlagsOf(GtkWidget* widget) {
  static constexpr std::pair<GtkStateFlags, const char*> Watched[] = {
      {GTK_STATE_FLAG_PRELIGHT, "PRELIGHT"},
      {GTK_STATE_FLAG_ACTIVE, "ACTIVE"},
      {GTK_STATE_FLAG_FOCUSED, "FOCUSED"},
      {GTK_STATE_FLAG_FOCUS_VISIBLE, "FOCUS_VISIBLE"},
      {GTK_STATE_FLAG_INSENSITIVE, "INSENSITIVE"}};
  const GtkStateFlags flags = gtk_widget_get_state_flags(widget);
  std::string names;
  for (const auto& [flag, name] : Watched)
    if (flags & flag) names += (names.empty() ? "" : ",") + std::string(name);
  return names.empty() ? "-" : names;
}

std::string DeliberatelyDifferent() {
  std::string text = "\n(deliberately different, and not compared:";
  for (const char* difference : DeliberateDifferences) text += std::string(" ") + difference + ";";
  return text + ")";
}

std::string Joined(const TLog& log) {
  std::string text;
  for (const std::string& line : log) text += "\n  " + line;
  return text.empty() ? " (nothing)" : text;
}

// Logs a widget's flags as they change, its clicks and its action under one log.
struct TWatched {
  GtkWidget* Widget = nullptr;
  TLog Log;
  std::string Last;
};

void WatchWidget(TWatched& watched) {
  watched.Last = FlagsOf(watched.Widget);
  g_signal_connect(watched.Widget, "state-flags-changed", G_CALLBACK(+[](GtkWidget* widget, GtkStateFlags, TWatched* w) {
                     const std::string now = FlagsOf(widget);
                     if (now == w->Last) return;
                     w->Last = now;
                     w->Log.push_back("flags " + now);
                   }),
                   &watched);
  if (g_signal_lookup("clicked", G_OBJECT_TYPE(watched.Widget)) != 0)
    g_signal_connect(watched.Widget, "clicked", G_CALLBACK(+[](GtkWidget*, TWatched* w) { w->Log.push_back("clicked"); }),
                     &watched);
}

class Gtk4Contract : public ::testing::Test {
 protected:
  void SetUp() override {
    glassapp::testing::InitialiseGtk();
    Group_ = g_simple_action_group_new();
    for (TWatched* role : {&Stock_, &Glass_}) {
      GSimpleAction* action = g_simple_action_new(role == &Stock_ ? "go_stock" : "go_glass", nullptr);
      g_signal_connect(action, "activate",
                       G_CALLBACK(+[](GSimpleAction*, GVariant*, TWatched* w) { w->Log.push_back("action"); }), role);
      g_action_map_add_action(G_ACTION_MAP(Group_), G_ACTION(action));
      g_object_unref(action);
    }
    Menu_ = g_menu_new();
    g_menu_append(Menu_, "Item", "contract.item");
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    gtk_widget_insert_action_group(box, "contract", G_ACTION_GROUP(Group_));
    Neutral_ = gtk_button_new_with_label("Neutral");
    Stock_.Widget = GTK_WIDGET(g_object_new(GTK_TYPE_BUTTON, "label", "Stock", "action-name", "contract.go_stock", nullptr));
    Glass_.Widget = GTK_WIDGET(g_object_new(GLASS_TYPE_BUTTON, "caption", "Glass", "width", 80, "height", 30, "flat", FALSE,
                                            "action-name", "contract.go_glass", nullptr));
    GlassMenu_.Widget = GTK_WIDGET(g_object_new(GLASS_TYPE_BUTTON, "caption", "Menu", "width", 80, "height", 30, "flat",
                                                FALSE, "duo-style", TRUE, "arrow", TRUE, "menu-model", Menu_, nullptr));
    for (GtkWidget* widget : {Neutral_, Stock_.Widget, Glass_.Widget, GlassMenu_.Widget}) {
      gtk_widget_set_valign(widget, GTK_ALIGN_START);
      gtk_box_append(GTK_BOX(box), widget);
    }
    for (TWatched* watched : {&Stock_, &Glass_, &GlassMenu_}) WatchWidget(*watched);
    Window_ = ShowWindow(box, "#f0f0f0");
  }
  void TearDown() override {
    gtk_window_destroy(GTK_WINDOW(Window_));
    glassapp::testing::Settle(50);
    g_object_unref(Menu_);
    g_object_unref(Group_);
  }

  static void Centre(GtkWidget* widget) {
    const graphene_rect_t bounds = Bounds(widget);
    glassapp::testing::MovePointer(static_cast<int>(bounds.origin.x + bounds.size.width / 2),
                                   static_cast<int>(bounds.origin.y + bounds.size.height / 2));
    glassapp::testing::Settle(300);
  }
  static void Outside() {
    glassapp::testing::MovePointer(900, 700);
    glassapp::testing::Settle(300);
  }

  GSimpleActionGroup* Group_ = nullptr;
  GMenu* Menu_ = nullptr;
  GtkWidget* Window_ = nullptr;
  GtkWidget* Neutral_ = nullptr;
  TWatched Stock_, Glass_, GlassMenu_;
};

// Input a sequence is made of, on the role's widget.
enum class TStep { Hover, Leave, Press, Release, Space, SpaceDown, SpaceUp, Return, TabAway, TabBack };
constexpr const char* StepNames[] = {"hover", "leave", "press", "release", "Space", "Space down", "Space up",
                                     "Return", "Tab", "Shift+Tab"};

struct TSequence {
  const char* Name;
  bool FromNeutral;  // the focus starts on a third button, else on the role's own
  std::vector<TStep> Steps;
};

const TSequence Sequences[] = {
    {"a click", true, {TStep::Hover, TStep::Press, TStep::Release, TStep::Leave}},
    {"a press taken outside and back", true,
     {TStep::Hover, TStep::Press, TStep::Leave, TStep::Hover, TStep::Leave, TStep::Release}},
    {"a press let go outside", true, {TStep::Hover, TStep::Press, TStep::Leave, TStep::Release, TStep::Hover, TStep::Leave}},
    {"Space on the focused button", false, {TStep::Space}},
    {"Space held, then let go", false, {TStep::SpaceDown, TStep::SpaceUp}},
    {"Return on the focused button", false, {TStep::Return}},
    {"Space under the pointer", false, {TStep::Hover, TStep::Space, TStep::Leave}},
    {"Tab away and back", false, {TStep::TabAway, TStep::TabBack}},
};

// Flags, clicks and the action come in the same order for the stock and the glass button, and
// a click shows hover, press, focus, clicked and then the action.
TEST_F(Gtk4Contract, StockAndGlassButtonShowTheSameUnderTheSameInput) {
  for (const TSequence& sequence : Sequences) {
    TLog seen[2];
    for (int role = 0; role < 2; ++role) {
      TWatched& watched = role == 0 ? Stock_ : Glass_;
      // The focus where the sequence starts, the pointer away; then only the steps count.
      Centre(sequence.FromNeutral ? Neutral_ : watched.Widget);
      glassapp::testing::PressButton();
      glassapp::testing::ReleaseButton();
      Outside();
      watched.Log.clear();
      for (TStep step : sequence.Steps) {
        // Each step is a line of its own: what came of it stands after it.
        watched.Log.push_back(std::string("> ") + StepNames[static_cast<int>(step)]);
        switch (step) {
          case TStep::Hover: Centre(watched.Widget); break;
          case TStep::Leave: Outside(); break;
          case TStep::Press: glassapp::testing::PressButton(); break;
          case TStep::Release: glassapp::testing::ReleaseButton(); break;
          case TStep::Space: glassapp::testing::Key("space"); break;
          case TStep::SpaceDown: glassapp::testing::KeyDown("space"); break;
          case TStep::SpaceUp: glassapp::testing::KeyUp("space"); break;
          case TStep::Return: glassapp::testing::Key("Return"); break;
          case TStep::TabAway: glassapp::testing::Key("Tab"); break;
          case TStep::TabBack: glassapp::testing::Key("shift+Tab"); break;
        }
      }
      seen[role] = watched.Log;
    }
    EXPECT_EQ(seen[0], seen[1]) << sequence.Name << ": the stock button saw" << Joined(seen[0])
                                << "\nthe glass button" << Joined(seen[1]) << DeliberatelyDifferent();
    if (std::string(sequence.Name) == "a click") {
      const TLog& glass = seen[1];
      const auto at = [&](const std::string& line) { return std::find(glass.begin(), glass.end(), line) - glass.begin(); };
      EXPECT_LT(at("flags PRELIGHT,ACTIVE,FOCUSED"), static_cast<long>(glass.size())) << Joined(glass);
      EXPECT_LT(at("clicked"), at("action")) << Joined(glass);
      EXPECT_LT(at("action"), static_cast<long>(glass.size())) << Joined(glass);
    }
    // The keyboard's way back shows the focus as GTK shows it to the keyboard.
    if (std::string(sequence.Name) == "Tab away and back") {
      EXPECT_NE(std::find(seen[1].begin(), seen[1].end(), "flags FOCUSED,FOCUS_VISIBLE"), seen[1].end())
          << Joined(seen[1]);
    }
  }
}

// Down and Alt+Down on the focused two-part button open its menu as a GtkPopoverMenu, and
// click nothing.
TEST_F(Gtk4Contract, DownAndAltDownOpenTheFocusedButtonsMenu) {
  for (const char* keys : {"Down", "alt+Down", "KP_Down"}) {
    gtk_widget_grab_focus(GlassMenu_.Widget);
    glassapp::testing::Settle(100);
    GlassMenu_.Log.clear();
    // The menu runs until it closes: a moment after it opens it is looked at and closed.
    struct TLook {
      GtkWidget* Button;
      bool Shown = false;
    } look{GlassMenu_.Widget};
    const guint timer = g_timeout_add(
        400,
        +[](gpointer data) -> gboolean {
          auto* look = static_cast<TLook*>(data);
          for (GtkWidget* child = gtk_widget_get_first_child(look->Button); child != nullptr;
               child = gtk_widget_get_next_sibling(child))
            if (GTK_IS_POPOVER_MENU(child) && gtk_widget_get_visible(child)) {
              look->Shown = true;
              gtk_popover_popdown(GTK_POPOVER(child));
            }
          return G_SOURCE_CONTINUE;
        },
        &look);
    glassapp::testing::Key(keys);
    glassapp::testing::Settle(600);
    g_source_remove(timer);
    EXPECT_TRUE(look.Shown) << keys << " opened no menu";
    EXPECT_EQ(std::count(GlassMenu_.Log.begin(), GlassMenu_.Log.end(), "clicked"), 0) << keys << Joined(GlassMenu_.Log);
  }
}

// A disabled action makes the button insensitive, as it makes a stock button; enabled again,
// both are sensitive and click.
TEST_F(Gtk4Contract, SensitivityFollowsTheActionsEnabledState) {
  for (bool enabled : {false, true, false, true}) {
    for (const char* name : {"go_stock", "go_glass"})
      g_simple_action_set_enabled(G_SIMPLE_ACTION(g_action_map_lookup_action(G_ACTION_MAP(Group_), name)), enabled);
    glassapp::testing::Settle(50);
    EXPECT_EQ(gtk_widget_get_sensitive(Stock_.Widget), enabled);
    EXPECT_EQ(gtk_widget_get_sensitive(Glass_.Widget), gtk_widget_get_sensitive(Stock_.Widget)) << "enabled " << enabled;
    EXPECT_EQ(gtk_widget_is_sensitive(Glass_.Widget), enabled);
  }
  // An action that is not there leaves both insensitive; the action's name cleared, the glass
  // button is sensitive again.
  gtk_actionable_set_action_name(GTK_ACTIONABLE(Stock_.Widget), "contract.missing");
  gtk_actionable_set_action_name(GTK_ACTIONABLE(Glass_.Widget), "contract.missing");
  glassapp::testing::Settle(50);
  EXPECT_EQ(gtk_widget_get_sensitive(Glass_.Widget), gtk_widget_get_sensitive(Stock_.Widget));
  gtk_actionable_set_action_name(GTK_ACTIONABLE(Glass_.Widget), nullptr);
  EXPECT_TRUE(gtk_widget_get_sensitive(Glass_.Widget));
}

}  // namespace
