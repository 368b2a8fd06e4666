// A headless form for driving glass buttons with real input, and a log of the buttons'
// events that records, at each event, the input state and what has been rendered.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "GlassButtonStateAccess.h"
#include "host/FrameworkFixture.h"
#include "host/window/ActnList.h"
#include "host/window/Menus.h"

namespace lu::testing {

// The button's state as an event handler saw it.
struct TButtonSnapshot {
  std::string Event;
  // -1 stands for no part, 0 for the main part and 1 for the drop-down part; the tests compare
  // against these values.
  int BtnIdx = -1;
  bool ButtonDown = false;
  bool Popup = false;
  bool MClick = false;
  bool InBtn = false;
  int DirectRenders = 0;  // since the log's last mark
  bool RepaintRequested = false;
  bool Captured = false;  // some window holds the mouse capture
};

// Puts its own handlers on the button's events, and each handler calls Record, so Entries lists
// the events in the order they fired. Events call back into this object and Record reads the
// button and the application through references, so all three must be alive while input is being
// sent.
class TButtonEventLog : public host::TObject {
 public:
  // Replaces whatever handlers the button had. A test that needs an event unhandled has to clear
  // it after building the log, as the Enter test does with OnClick.
  TButtonEventLog(host::TApplication& app, TProbedGlassButton& button) : App_(app), Button_(button) {
    using host::TNotifyEvent;
    button.OnClick = TNotifyEvent::Bind(this, &TButtonEventLog::Clicked);
    button.OnDblClick = TNotifyEvent::Bind(this, &TButtonEventLog::DoubleClicked);
    button.OnMouseDown = host::TMouseEvent::Bind(this, &TButtonEventLog::MouseDown);
    button.OnMouseUp = host::TMouseEvent::Bind(this, &TButtonEventLog::MouseUp);
    button.OnMouseEnter = TNotifyEvent::Bind(this, &TButtonEventLog::Entered);
    button.OnMouseLeave = TNotifyEvent::Bind(this, &TButtonEventLog::Left);
    button.OnKeyDown = host::TKeyEvent::Bind(this, &TButtonEventLog::KeyDown);
    button.OnKeyUp = host::TKeyEvent::Bind(this, &TButtonEventLog::KeyUp);
    button.OnBeforePopup = TNotifyEvent::Bind(this, &TButtonEventLog::BeforePopup);
    button.OnPopup = TNotifyEvent::Bind(this, &TButtonEventLog::Popup);
    // The button may already have rendered and painted before the log existed; without this mark
    // the first differences would be taken from zero and include that work.
    Mark();
  }

  // Forgets the entries; direct renders count from here.
  void Mark() {
    // Clears the entries and both counters' starting points together, so names and counts cover
    // the same span. A repaint still pending at this moment is counted after the mark, so run the
    // message loop first where that matters.
    Entries.clear();
    RenderMark_ = Button_.DirectRenders();
    PaintMark_ = Button_.PaintCycles;
  }
  // The button's counter runs on; with 7 renders at the mark and 8 now, this gives 1.
  int DirectRendersSinceMark() const { return Button_.DirectRenders() - RenderMark_; }
  int PaintCyclesSinceMark() const { return Button_.PaintCycles - PaintMark_; }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TButtonSnapshot& s : Entries) names.push_back(s.Event);
    return names;
  }
  // The first entry of that name; fails the test if there is none.
  TButtonSnapshot At(std::string_view event) const {
    // A double click logs "click" twice and this finds the first of them; use Entries for a later
    // one.
    for (const TButtonSnapshot& s : Entries)
      if (s.Event == event) return s;
    // The failure does not stop the test, so the caller goes on with a default snapshot: BtnIdx -1
    // and every flag false.
    ADD_FAILURE() << "no event " << event;
    return {};
  }

  // Runs inside the handler, so it keeps the state of that instant, which can differ from the
  // state once the input call returns: a press logs ButtonDown as false in OnMouseDown, yet it is
  // true afterwards.
  void Record(std::string event) {
    TButtonSnapshot s;
    s.Event = std::move(event);
    s.BtnIdx = TluGlassButtonStateAccess::BtnIdx(Button_);
    s.ButtonDown = TluGlassButtonStateAccess::ButtonDown(Button_);
    s.Popup = TluGlassButtonStateAccess::Popup(Button_);
    s.MClick = TluGlassButtonStateAccess::MClick(Button_);
    s.InBtn = TluGlassButtonStateAccess::InBtn(Button_);
    s.DirectRenders = DirectRendersSinceMark();
    s.RepaintRequested = App_.HasUpdateRegion(Button_.Handle());
    s.Captured = App_.Capture() != 0;
    Entries.push_back(std::move(s));
  }

  // Handlers for other components (actions, menus, items) that log into the same list.
  void Executed(host::TObject*) { Record("execute"); }
  void MenuOpened(host::TObject*) { Record("menu"); }
  void ItemClicked(host::TObject*) { Record("item"); }

  std::vector<TButtonSnapshot> Entries;

 private:
  void Clicked(host::TObject*) { Record("click"); }
  void DoubleClicked(host::TObject*) { Record("dblclick"); }
  void MouseDown(host::TObject*, host::TMouseButton, host::TShiftState shift, int, int) {
    // The second press of a double click gets its own name, so a sequence of names shows which
    // press it was.
    Record(shift.Contains(host::TShiftFlag::ssDouble) ? "mousedown double" : "mousedown");
  }
  void MouseUp(host::TObject*, host::TMouseButton, host::TShiftState, int, int) { Record("mouseup"); }
  void Entered(host::TObject*) { Record("enter"); }
  void Left(host::TObject*) { Record("leave"); }
  // The key arrives by reference and is left unchanged, so logging does not swallow it.
  void KeyDown(host::TObject*, std::uint16_t&, host::TShiftState) { Record("keydown"); }
  void KeyUp(host::TObject*, std::uint16_t&, host::TShiftState) { Record("keyup"); }
  void BeforePopup(host::TObject*) { Record("beforepopup"); }
  void Popup(host::TObject*) { Record("popup"); }

  host::TApplication& App_;
  TProbedGlassButton& Button_;
  int RenderMark_ = 0;
  int PaintMark_ = 0;
};

// The demo's window geometry: the form's client area at 206, 154 on the screen.
class GlassButtonInputTest : public ::testing::Test, public host::testing::TFrameworkFixture {
 protected:
  GlassButtonInputTest() : TFrameworkFixture(425, 239) { Form->SetBounds(206, 154, 425, 239); }

  // The form is the owner whatever the parent is; the parent decides where the button sits in the
  // nesting and tab order. At the default width of 72 the drop-down part starts at x = 53.
  TProbedGlassButton* AddButton(host::TWinControl* parent, int left, int top, int width = 72, int height = 30) {
    auto* button = host::TComponent::Create<TProbedGlassButton>(Form);
    button->SetParent(parent);
    button->SetBounds(left, top, width, height);
    button->SetTabStop(true);
    return button;
  }
  // A plain container that takes no focus itself.
  host::TCustomControl* AddContainer(host::TWinControl* parent, int left, int top, int width, int height) {
    auto* panel = host::TComponent::Create<host::TCustomControl>(Form);
    panel->ControlStyle().Include(host::TControlStyleFlag::csAcceptsControls);
    panel->SetParent(parent);
    panel->SetBounds(left, top, width, height);
    return panel;
  }
  host::TPopupMenu* AddMenu(TButtonEventLog* log = nullptr) {
    auto* menu = host::TComponent::Create<host::TPopupMenu>(Form);
    // The counter is raised before use, giving pm1, pm2 and so on, so two menus on one form have
    // different names.
    menu->SetName("pm" + std::to_string(++MenusAdded_));
    for (const char* caption : {"This ", "is", "just", "a", "test"}) {
      auto* item = host::TComponent::Create<host::TMenuItem>(Form);
      item->SetCaption(caption);
      if (log) item->OnClick = host::TNotifyEvent::Bind(log, &TButtonEventLog::ItemClicked);
      menu->Add(item);
    }
    if (log) menu->OnPopup = host::TNotifyEvent::Bind(log, &TButtonEventLog::MenuOpened);
    return menu;
  }

  int MenusAdded_ = 0;

  // A point in a control's client coordinates, on the form.
  gfx::TPoint OnForm(const host::TWinControl& control, int x, int y) const {
    // For a button at 20, 200 directly on the form, the point 60, 10 becomes 80, 210. The input
    // helpers address the form's window with such points and leave it to the host to find the
    // control beneath.
    const gfx::TPoint offset = App.ClientOffsetInForm(&control);
    return gfx::TPoint{offset.X + x, offset.Y + y};
  }
  void MoveTo(const host::TWinControl& c, int x, int y) {
    const gfx::TPoint p = OnForm(c, x, y);
    Display.MovePointer(Form->Handle(), p.X, p.Y);
  }
  void Press(const host::TWinControl& c, int x, int y, host::TMouseButton button = host::TMouseButton::mbLeft) {
    const gfx::TPoint p = OnForm(c, x, y);
    Display.Press(Form->Handle(), button, p.X, p.Y);
  }
  void Release(const host::TWinControl& c, int x, int y, host::TMouseButton button = host::TMouseButton::mbLeft) {
    const gfx::TPoint p = OnForm(c, x, y);
    Display.Release(Form->Handle(), button, p.X, p.Y);
  }
  // Does not move the pointer first, so a click on a button that was not hovered logs "enter"
  // ahead of "mousedown".
  void ClickOn(const host::TWinControl& c, int x, int y) {
    Press(c, x, y);
    Release(c, x, y);
  }
  void DoubleClickOn(const host::TWinControl& c, int x, int y) {
    const gfx::TPoint p = OnForm(c, x, y);
    Display.DoubleClick(Form->Handle(), p.X, p.Y);
  }
  bool HasFocus(const host::TWinControl& c) const { return c.Focused(); }
};

// A case description as a test name.
inline std::string TestNameOf(std::string_view text) {
  std::string name(text);
  // GoogleTest accepts letters, digits and underscores in these names: "duo with menu, no OnClick"
  // becomes "duo_with_menu__no_OnClick". Texts that differ just in punctuation would collide. The
  // cast is needed because isalnum is undefined for negative char values.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

using Access = TluGlassButtonStateAccess;
using Names = std::vector<std::string>;

}  // namespace lu::testing
