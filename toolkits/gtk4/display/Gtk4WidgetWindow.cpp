/*
 * Ties one GTK widget to one framework window in both directions. Controller signals reach the
 * static handlers, become TInputEvent records and go to the display through Deliver. Pixels come
 * back through Present or Resized into Screen_, and the next Snapshot makes a texture of them.
 * Presented_ marks that texture as out of date, and Drawing_ keeps a present made during a
 * snapshot from queuing another draw. Scale_ converts between GTK's logical pixels and the device
 * pixels used for Screen_ and the events.
 */
#include "toolkits/gtk4/display/Gtk4WidgetWindow.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "toolkits/gtk4/display/Gtk4Display.h"
#include "toolkits/gtk4/display/Gtk4Input.h"
#include "toolkits/gdk/GdkKeys.h"

namespace host::gtk4 {
namespace {

using gdkkeys::Activates;
using gdkkeys::MovesFocus;

// The handlers are static and get the window as their user data, so a connection must not outlive
// the object; the destructor and RemoveControllers disconnect by this same pointer.
TWidgetWindow& Self(gpointer self) { return *static_cast<TWidgetWindow*>(self); }

GdkModifierType StateOf(gpointer controller) {
  return gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(controller));
}

std::uint32_t TimeOf(gpointer controller) {
  return gtk_event_controller_get_current_event_time(GTK_EVENT_CONTROLLER(controller));
}

}  // namespace

TWidgetWindow::TWidgetWindow(TGtk4Display& display, GtkWidget* widget, TWindowHandle window)
    : Display_(display), Widget_(widget), Window_(window) {
  // At least 1, because Snapshot and ShowPopoverMenu divide by it.
  Scale_ = std::max(gtk_widget_get_scale_factor(widget), 1);
  // Attached before the controllers exist, so that no input can arrive for a window the display
  // does not know yet.
  Display_.Attach(Window_, *this);
  InstallControllers();
}

// Leaves the controllers on the widget but cuts their handlers, which would otherwise be called
// with a dead pointer. After RemoveControllers the list is empty and the loop does nothing.
TWidgetWindow::~TWidgetWindow() {
  for (GtkEventController* controller : Controllers_) {
    g_signal_handlers_disconnect_by_data(controller, this);
    g_object_unref(controller);
  }
  if (Texture_ != nullptr) g_object_unref(Texture_);
  DropPopover();
  Display_.Detach(Window_);
}

void TWidgetWindow::RemoveControllers() {
  for (GtkEventController* controller : Controllers_) {
    g_signal_handlers_disconnect_by_data(controller, this);
    // The widget may have let go of the controller already, and GTK accepts a removal only from
    // the widget that holds it. Our own reference keeps the pointer valid for this check.
    if (gtk_event_controller_get_widget(controller) == Widget_) gtk_widget_remove_controller(Widget_, controller);
    g_object_unref(controller);
  }
  Controllers_.clear();
}

void TWidgetWindow::InstallControllers() {
  auto add = [this](GtkEventController* controller) {
    // gtk_widget_add_controller takes over the caller's reference, so the list needs one of its
    // own, taken before the controller is handed over.
    Controllers_.push_back(GTK_EVENT_CONTROLLER(g_object_ref(controller)));
    gtk_widget_add_controller(Widget_, controller);
    return controller;
  };
  GtkEventController* motion = add(gtk_event_controller_motion_new());
  g_signal_connect(motion, "enter", G_CALLBACK(OnEnter), this);
  g_signal_connect(motion, "motion", G_CALLBACK(OnMotion), this);
  g_signal_connect(motion, "leave", G_CALLBACK(OnLeave), this);
  GtkGesture* click = gtk_gesture_click_new();
  // Button 0 makes the gesture listen to every button instead of the primary one alone;
  // ButtonEvent then sorts out those it has no name for.
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(click), 0);
  add(GTK_EVENT_CONTROLLER(click));
  g_signal_connect(click, "pressed", G_CALLBACK(OnPressed), this);
  g_signal_connect(click, "released", G_CALLBACK(OnReleased), this);
  GtkEventController* scroll =
      add(gtk_event_controller_scroll_new(static_cast<GtkEventControllerScrollFlags>(GTK_EVENT_CONTROLLER_SCROLL_VERTICAL)));
  g_signal_connect(scroll, "scroll", G_CALLBACK(OnScroll), this);
  GtkEventController* key = add(gtk_event_controller_key_new());
  g_signal_connect(key, "key-pressed", G_CALLBACK(OnKeyPressed), this);
  g_signal_connect(key, "key-released", G_CALLBACK(OnKeyReleased), this);
  GtkEventController* focus = add(gtk_event_controller_focus_new());
  g_signal_connect(focus, "enter", G_CALLBACK(OnFocusIn), this);
  g_signal_connect(focus, "leave", G_CALLBACK(OnFocusOut), this);
}

void TWidgetWindow::Run(const std::function<void()>& work) { Display_.RunFor(Window_, work); }

void TWidgetWindow::Deliver(const TInputEvent& event) { Display_.Deliver(event); }

// Reports the new size only when it differs from the display's view, so repeated allocations of
// the same size send nothing. At scale 2 an allocation of 100 by 40 becomes 200 by 80, and an
// empty side counts as one logical pixel. Screen_ keeps its old size until the display presents a
// picture of the new one.
void TWidgetWindow::SizeAllocate(int width, int height) {
  const int deviceWidth = std::max(width, 1) * Scale_, deviceHeight = std::max(height, 1) * Scale_;
  const std::optional<TWindowView> view = Display_.View(Window_);
  if (!view || (deviceWidth == view->ClientWidth && deviceHeight == view->ClientHeight)) return;
  Deliver(ResizeEvent(Window_, deviceWidth, deviceHeight));
}

int TWidgetWindow::PixelsPerInch() const {
  int dpi = 0;  // 1024ths of a dot per inch, or -1 for the default
  if (GtkSettings* settings = gtk_widget_get_settings(Widget_)) g_object_get(settings, "gtk-xft-dpi", &dpi, nullptr);
  // A setting of 98304 is 98304 / 1024 = 96 dots per inch, the same as the fallback for an unset
  // or missing value.
  return ScreenPixelsPerInch(Scale_, dpi > 0 ? dpi / 1024.0 : 96.0);
}

void TWidgetWindow::ScaleChanged() {
  // Updated first, because PixelsPerInch and the later SizeAllocate both work with it. The resize
  // is queued since the device size changes with the scale even where the logical size stays the
  // same.
  Scale_ = std::max(gtk_widget_get_scale_factor(Widget_), 1);
  Deliver(ScaleEvent(Window_, PixelsPerInch()));
  gtk_widget_queue_resize(Widget_);
}

void TWidgetWindow::Copy(const gfx::TRect& area, const gfx::TPixelRows& screen) {
  // Clipped to both pictures, as the source may be smaller than the store: columns 90 to 120 of a
  // store 100 wide copy only 90 to 99. Source and target use the same coordinates.
  const gfx::TRect part = gfx::Intersect(area, gfx::TRect{0, 0, std::min(Width_, screen.Width), std::min(Height_, screen.Height)});
  for (int y = part.Top; y < part.Bottom; ++y)
    std::copy_n(screen.Row(y) + part.Left, part.Width(), Screen_.data() + static_cast<std::size_t>(y) * Width_ + part.Left);
}

void TWidgetWindow::Resized(const gfx::TPixelRows& screen) {
  Width_ = std::max(screen.Width, 0);
  Height_ = std::max(screen.Height, 0);
  // The row length changes with the width, so old pixels cannot stay in place; the store is
  // cleared and then filled from the whole picture.
  Screen_.assign(static_cast<std::size_t>(Width_) * Height_, gfx::TRGB24{});
  Copy(gfx::TRect{0, 0, Width_, Height_}, screen);
  Presented_ = true;
  if (!Drawing_) gtk_widget_queue_draw(Widget_);
}

void TWidgetWindow::Present(const gfx::TRegion& area, const gfx::TPixelRows& screen) {
  // A picture of another size replaces everything and area is ignored, because the rest of Screen_
  // would not fit the new rows.
  if (screen.Width != Width_ || screen.Height != Height_) {
    Resized(screen);
    return;
  }
  for (const gfx::TRect& rect : area.Rects()) Copy(rect, screen);
  Presented_ = true;
  // Inside a snapshot the snapshot in progress shows it.
  if (!Drawing_) gtk_widget_queue_draw(Widget_);
}

// Fills Plain_ with the colour, hands it over as the backdrop and lets OnDraw paint, which brings
// the result into Screen_ through Present. The returned reference is Screen_ itself, so the next
// call overwrites it. OnBeneath must be set.
const std::vector<gfx::TRGB24>& TWidgetWindow::RenderOver(gfx::TRGB24 colour) {
  Plain_.assign(static_cast<std::size_t>(Width_) * Height_, colour);
  const gfx::TPixelRows rows{reinterpret_cast<std::uint8_t*>(Plain_.data()), static_cast<std::ptrdiff_t>(Width_) * 3,
                             Width_, Height_};
  OnBeneath(rows, gfx::TRect{0, 0, Width_, Height_}, gfx::TPoint{0, 0});
  if (OnDraw) OnDraw();
  return Screen_;
}

void TWidgetWindow::MakeOpaqueTexture() {
  // g_bytes_new copies the pixels, so later presents can write to Screen_ without changing a
  // texture GTK may still be drawing.
  GBytes* bytes = g_bytes_new(Screen_.data(), Screen_.size() * sizeof(gfx::TRGB24));
  if (Texture_ != nullptr) g_object_unref(Texture_);
  // TRGB24 holds blue, green, red.
  Texture_ = gdk_memory_texture_new(Width_, Height_, GDK_MEMORY_B8G8R8, bytes, static_cast<gsize>(Width_) * 3);
  g_bytes_unref(bytes);
  TextureOpaque_ = true;
}

void TWidgetWindow::MakeTranslucentTexture(const std::vector<gfx::TRGB24>& overBlack,
                                           const std::vector<gfx::TRGB24>& overWhite) {
  // Over black a pixel shows its colour premultiplied by its coverage; over white, that plus
  // what lets white through. The mean of the three channels' transmission is the coverage.
  const std::size_t count = overBlack.size();
  auto* data = static_cast<std::uint8_t*>(g_malloc(count * 4));
  for (std::size_t i = 0; i < count; ++i) {
    const gfx::TRGB24 black = overBlack[i], white = overWhite[i];
    // Adding 1 before the division rounds the mean to the nearest whole number. An opaque pixel
    // looks the same in both renderings: (0 + 1) / 3 = 0, alpha 255. An untouched one differs by
    // 255 in each channel: (765 + 1) / 3 = 255, alpha 0. A channel darker over white than over
    // black counts as letting nothing through.
    const int through = (std::max(white.B - black.B, 0) + std::max(white.G - black.G, 0) +
                         std::max(white.R - black.R, 0) + 1) / 3;
    const auto alpha = static_cast<std::uint8_t>(255 - std::min(through, 255));
    // In a premultiplied format no channel may exceed alpha; rounding or channels of unequal
    // coverage could otherwise push one above it.
    data[4 * i] = std::min(black.B, alpha);
    data[4 * i + 1] = std::min(black.G, alpha);
    data[4 * i + 2] = std::min(black.R, alpha);
    data[4 * i + 3] = alpha;
  }
  // The bytes take over data and release it with g_free, which is why it comes from g_malloc.
  GBytes* bytes = g_bytes_new_take(data, count * 4);
  if (Texture_ != nullptr) g_object_unref(Texture_);
  Texture_ = gdk_memory_texture_new(Width_, Height_, GDK_MEMORY_B8G8R8A8_PREMULTIPLIED, bytes,
                                    static_cast<gsize>(Width_) * 4);
  g_bytes_unref(bytes);
  TextureOpaque_ = false;
}

// Chooses between an opaque texture, when the window covers every pixel or the picture beneath is
// known, and a translucent one made from two renderings. Either is reused while nothing new was
// presented and the kind stays the same.
void TWidgetWindow::Snapshot(GtkSnapshot* snapshot) {
  Drawing_ = true;
  // Resets the flag on every way out, including the early return for an empty window. Left set, it
  // would stop Present from ever queuing a draw again.
  struct TDone {
    bool& Drawing;
    ~TDone() { Drawing = false; }
  } done{Drawing_};
  const std::optional<TOpaqueBeneath> beneath = FindOpaqueBeneath ? FindOpaqueBeneath() : std::nullopt;
  if (!OnBeneath || beneath || (PaintsEveryPixel && PaintsEveryPixel())) {
    if (beneath && OnBeneath && !(PaintsEveryPixel && PaintsEveryPixel())) {
      // The widget's rectangle in the picture's coordinates. With Origin.X at -10 the picture
      // starts ten pixels inside the widget: source.Left is 0 and the part goes to client position
      // 0 - (-10) = 10.
      const gfx::TRect wanted{beneath->Origin.X, beneath->Origin.Y, beneath->Origin.X + Width_,
                              beneath->Origin.Y + Height_};
      const gfx::TRect source = gfx::Intersect(wanted, gfx::TRect{0, 0, beneath->Rows.Width, beneath->Rows.Height});
      if (!source.IsEmpty())
        OnBeneath(beneath->Rows, source, gfx::TPoint{source.Left - wanted.Left, source.Top - wanted.Top});
    }
    // Painting comes before the test of Presented_, since what it presents sets that flag and
    // belongs in this snapshot's texture.
    if (OnDraw) OnDraw();
    if (Presented_ || Texture_ == nullptr || !TextureOpaque_) MakeOpaqueTexture();
  } else if (Presented_ || Texture_ == nullptr || TextureOpaque_) {
    // Copied into OverBlack_ because the white rendering reuses Screen_, which holds the picture
    // over white afterwards.
    OverBlack_ = RenderOver(gfx::TRGB24{0, 0, 0});
    MakeTranslucentTexture(OverBlack_, RenderOver(gfx::TRGB24{255, 255, 255}));
  }
  // Cleared only now: the two renderings present as well and set it again, and a flag left over
  // from them would rebuild the texture at each snapshot.
  Presented_ = false;
  if (Width_ <= 0 || Height_ <= 0 || Texture_ == nullptr) return;
  // Bounds are logical, in floating point so that an odd size stays exact: 201 device pixels at
  // scale 2 are 100.5.
  const graphene_rect_t bounds = GRAPHENE_RECT_INIT(0.0f, 0.0f, static_cast<float>(Width_) / static_cast<float>(Scale_),
                                                    static_cast<float>(Height_) / static_cast<float>(Scale_));
  gtk_snapshot_append_texture(snapshot, Texture_, &bounds);
}

int TWidgetWindow::PopupMenu(const TPopupMenuRequest& request) {
  return MenuHandler ? MenuHandler(request) : ShowPopoverMenu(request);
}

namespace {

// A caption's "&" marks as GTK's mnemonic underscores ("&&" is a plain "&", "_" a plain "_").
std::string MnemonicLabel(const std::string& caption) {
  std::string label;
  label.reserve(caption.size() + 4);
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    // A "&" at the very end has nothing to mark and stays a plain character. "&Save_as" becomes
    // "_Save__as", and "A && B" becomes "A & B".
    if (c == '&' && i + 1 < caption.size()) {
      const char marked = caption[++i];
      if (marked != '&') label.push_back('_');
      label.push_back(marked);
    } else {
      if (c == '_') label.push_back('_');
      label.push_back(c);
    }
  }
  return label;
}

// Lives on the stack of ShowPopoverMenu while its loop runs. Chosen stays -1 when the menu closes
// without an item being activated.
struct TMenuChoice {
  GMainLoop* Loop = nullptr;
  int Chosen = -1;
};

}  // namespace

void TWidgetWindow::DropPopover() {
  // Popover_ is cleared before the unparent, so code that runs during it finds no popover and a
  // second call does nothing.
  if (Popover_ != nullptr) gtk_widget_unparent(std::exchange(Popover_, nullptr));
}

// Shows the menu and runs a nested main loop until it closes, then returns the index into
// request.Items or -1. Handlers run inside that loop and may destroy this object, so the code
// after it uses only local variables and no members.
int TWidgetWindow::ShowPopoverMenu(const TPopupMenuRequest& request) {
  // Each item is an action of its own ("glassmenu.itemN"), enabled as the item is; a "-"
  // caption starts a new section, which GTK shows as a separator.
  GMenu* menu = g_menu_new();
  GMenu* section = g_menu_new();
  GSimpleActionGroup* group = g_simple_action_group_new();
  TMenuChoice choice;
  for (std::size_t i = 0; i < request.Items.size(); ++i) {
    const TPopupMenuItemView& item = request.Items[i];
    if (!item.Visible) continue;
    if (item.Caption == "-") {
      // The menu holds its own reference to the section, so ours can go. The section after the
      // last separator is appended behind the loop.
      g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
      g_object_unref(section);
      section = g_menu_new();
      continue;
    }
    // The number is the position in request.Items, with hidden items and separators counted: for
    // "Cut", "-", "Paste" the actions are item0 and item2, and choosing Paste returns 2.
    const std::string name = "item" + std::to_string(i);
    GSimpleAction* action = g_simple_action_new(name.c_str(), nullptr);
    g_simple_action_set_enabled(action, item.Enabled);
    g_object_set_data(G_OBJECT(action), "glass-index", GINT_TO_POINTER(static_cast<int>(i)));
    g_signal_connect(action, "activate", G_CALLBACK(+[](GSimpleAction* chosen, GVariant*, TMenuChoice* seen) {
                       seen->Chosen = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(chosen), "glass-index"));
                     }),
                     &choice);
    g_action_map_add_action(G_ACTION_MAP(group), G_ACTION(action));
    g_object_unref(action);
    g_menu_append(section, MnemonicLabel(item.Caption).c_str(), ("glassmenu." + name).c_str());
  }
  g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
  g_object_unref(section);
  // The prefix has to match the one in the items' action names, or GTK finds no action and shows
  // the items as disabled.
  gtk_widget_insert_action_group(Widget_, "glassmenu", G_ACTION_GROUP(group));
  // The popover is kept from one menu to the next and only gets a new model; DropPopover is what
  // takes it away.
  if (Popover_ == nullptr) {
    Popover_ = gtk_popover_menu_new_from_model(G_MENU_MODEL(menu));
    gtk_widget_set_parent(Popover_, Widget_);
  } else {
    gtk_popover_menu_set_menu_model(GTK_POPOVER_MENU(Popover_), G_MENU_MODEL(menu));
  }
  g_object_unref(menu);
  // The request's point is in the window's device pixels (its client area is its screen).
  const GdkRectangle point{request.ScreenPoint.X / Scale_, request.ScreenPoint.Y / Scale_, 1, 1};
  gtk_popover_set_pointing_to(GTK_POPOVER(Popover_), &point);
  gtk_popover_set_position(GTK_POPOVER(Popover_), GTK_POS_BOTTOM);
  gtk_popover_set_has_arrow(GTK_POPOVER(Popover_), FALSE);
  // The widget and its popover live on until the menu is done, whatever a handler does.
  GtkWidget* widget = GTK_WIDGET(g_object_ref(Widget_));
  GtkWidget* popover = GTK_WIDGET(g_object_ref(Popover_));
  choice.Loop = g_main_loop_new(nullptr, FALSE);
  const gulong closed = g_signal_connect_swapped(popover, "closed", G_CALLBACK(g_main_loop_quit), choice.Loop);
  gtk_popover_popup(GTK_POPOVER(popover));
  // A popover that did not show sends no "closed", and the loop would then wait forever.
  if (gtk_widget_get_visible(popover)) g_main_loop_run(choice.Loop);
  // The handler holds a bare pointer to the loop, so it goes before the loop is released.
  g_signal_handler_disconnect(popover, closed);
  g_main_loop_unref(choice.Loop);
  // The actions point to choice on this stack frame, so the group leaves the widget before the
  // function returns.
  gtk_widget_insert_action_group(widget, "glassmenu", nullptr);
  g_object_unref(group);
  g_object_unref(popover);
  g_object_unref(widget);
  return choice.Chosen;
}

void TWidgetWindow::ShowHint(const std::string& text) {
  gtk_widget_set_tooltip_text(Widget_, text.c_str());
  // Has GTK ask for the tooltip again, so the new text need not wait for the pointer to move.
  gtk_widget_trigger_tooltip_query(Widget_);
}

void TWidgetWindow::HideHint() { gtk_widget_set_tooltip_text(Widget_, nullptr); }

// Entering counts as a move, which records the position before a first motion signal; a scroll
// right after it then has the right place.
void TWidgetWindow::OnEnter(GtkEventControllerMotion* controller, double x, double y, gpointer self) {
  OnMotion(controller, x, y, self);
}

void TWidgetWindow::OnMotion(GtkEventControllerMotion* controller, double x, double y, gpointer self) {
  TWidgetWindow& window = Self(self);
  // Kept in logical pixels, since WheelEvent applies the scale itself.
  window.PointerX_ = x;
  window.PointerY_ = y;
  window.Deliver(PointerMoveEvent(window.Window_, window.Scale_, x, y, StateOf(controller), TimeOf(controller)));
}

void TWidgetWindow::OnLeave(GtkEventControllerMotion* controller, gpointer self) {
  TWidgetWindow& window = Self(self);
  window.Deliver(PointerLeaveEvent(window.Window_, TimeOf(controller)));
}

void TWidgetWindow::OnPressed(GtkGestureClick* gesture, int presses, double x, double y, gpointer self) {
  TWidgetWindow& window = Self(self);
  // GTK counts double presses itself; the framework tells them from the press times.
  (void)presses;
  const unsigned button = gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture));
  const std::optional<TInputEvent> event =
      ButtonEvent(window.Window_, window.Scale_, button, true, x, y, StateOf(gesture), TimeOf(gesture));
  // A button without a name in the framework stays unclaimed, so other gestures can still take it.
  if (!event) return;
  gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
  // A press of the left button takes the keyboard focus first, as GTK's buttons do.
  if (button == 1 && gtk_widget_get_focusable(window.Widget_) && !gtk_widget_has_focus(window.Widget_))
    gtk_widget_grab_focus(window.Widget_);
  // Delivered last, so a change of focus is reported before the press. The event was built before
  // the grab, while the gesture's state and time were current.
  window.Deliver(*event);
}

void TWidgetWindow::OnReleased(GtkGestureClick* gesture, int, double x, double y, gpointer self) {
  TWidgetWindow& window = Self(self);
  const unsigned button = gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture));
  if (const std::optional<TInputEvent> event =
          ButtonEvent(window.Window_, window.Scale_, button, false, x, y, StateOf(gesture), TimeOf(gesture)))
    window.Deliver(*event);
}

gboolean TWidgetWindow::OnScroll(GtkEventControllerScroll* controller, double, double dy, gpointer self) {
  TWidgetWindow& window = Self(self);
  // The scroll signal carries no position, so the last one from OnMotion stands in.
  if (const std::optional<TInputEvent> event = WheelEvent(window.Window_, window.Scale_, dy, window.PointerX_,
                                                          window.PointerY_, StateOf(controller), TimeOf(controller)))
    window.Deliver(*event);
  // Scrolled containers around the widget still scroll.
  return FALSE;
}

gboolean TWidgetWindow::OnKeyPressed(GtkEventControllerKey* controller, guint keyval, guint, GdkModifierType state,
                                     gpointer self) {
  TWidgetWindow& window = Self(self);
  // Left to GTK, which moves the focus with it; OnKeyReleased makes the same test, so the window
  // does not see a release without its press.
  if (!window.KeepsFocusKeys_ && MovesFocus(keyval)) return FALSE;
  const guint key = window.SpaceAsReturn_ && (keyval == GDK_KEY_space || keyval == GDK_KEY_KP_Space) ? GDK_KEY_Return : keyval;
  const std::optional<TInputEvent> event = KeyEvent(window.Window_, key, state, true, TimeOf(controller));
  if (!event) return FALSE;
  window.Deliver(*event);
  // TRUE stops GTK from handling the key further. A window that keeps focus keys takes each key it
  // was sent, others only the activating ones, judged by the original keyval and not by the Return
  // that may replace Space.
  return window.KeepsFocusKeys_ || Activates(keyval) ? TRUE : FALSE;
}

void TWidgetWindow::OnKeyReleased(GtkEventControllerKey* controller, guint keyval, guint, GdkModifierType state,
                                  gpointer self) {
  TWidgetWindow& window = Self(self);
  if (!window.KeepsFocusKeys_ && MovesFocus(keyval)) return;
  // The same replacement as on press, so that a Return down is followed by a Return up.
  const guint key = window.SpaceAsReturn_ && (keyval == GDK_KEY_space || keyval == GDK_KEY_KP_Space) ? GDK_KEY_Return : keyval;
  if (const std::optional<TInputEvent> event = KeyEvent(window.Window_, key, state, false, TimeOf(controller)))
    window.Deliver(*event);
}

// Skips both the focus key test and the replacement of Space; a keyval without a mapping is still
// dropped.
void TWidgetWindow::DeliverKey(guint keyval, GdkModifierType state, bool pressed, std::uint32_t time) {
  if (const std::optional<TInputEvent> event = KeyEvent(Window_, keyval, state, pressed, time)) Deliver(*event);
}

void TWidgetWindow::OnFocusIn(GtkEventControllerFocus*, gpointer self) {
  TWidgetWindow& window = Self(self);
  window.Deliver(FocusEvent(window.Window_, true));
}

void TWidgetWindow::OnFocusOut(GtkEventControllerFocus*, gpointer self) {
  TWidgetWindow& window = Self(self);
  window.Deliver(FocusEvent(window.Window_, false));
}

}  // namespace host::gtk4
