// The control tree: TControl (bounds, alignment, visibility, input hooks), TWinControl
// (a window of its own, children, focus and tab order) and TCustomControl (a canvas and a
// paint hook).
// Implemented in Control.cpp, WinControl.cpp and CustomControl.cpp, one class each.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/Region.h"
#include "host/core/Classes.h"
#include "host/core/Messages.h"
#include "host/drawing/Canvas.h"
#include "host/drawing/GraphicsObjects.h"
#include "host/display/AccessibleView.h"
#include "host/window/ControlServices.h"
#include "host/window/OverlapIndex.h"

namespace host {

class TApplication;
class TDisplayLink;
class TWinControl;
class TCustomForm;
class TBasicAction;
class TActionLink;

// value * m / d rounded half away from zero, like MulDiv, but saturated at the ends of the
// int range instead of failing: the arithmetic of scaling positions and sizes.
int ScaleValue(int value, int m, int d);

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum class TControlStyleFlag {
  csAcceptsControls,
  csCaptureMouse,
  csClickEvents,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csReplicatable,
  csNeedsBorderPaint,
};
using TControlStyle = TSet<TControlStyleFlag>;

enum class TControlStateFlag { csClicked };
using TControlState = TSet<TControlStateFlag>;

enum class TBorderStyle { bsNone, bsSingle };

// Limits on a control's place and size: a control must fit a bitmap (at most MaxControlSide
// pixels a side and MaxSurfacePixels in all) so that it can always be painted, and Left and
// Top stay within MaxControlCoordinate of its parent's origin so that no position computed
// from a chain of nested controls overflows. SetBounds refuses anything beyond them.
inline constexpr int MaxControlSide = 32768;
inline constexpr int MaxControlCoordinate = 1 << 20;

// Raised by SetBounds for a place or size beyond the limits above.
class EControlBounds : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;
  std::string_view ClassName() const override { return "TControl"; }

  TWinControl* Parent() const { return Parent_; }
  // Raises EComponentError, leaving the control where it was, when the parent is the control
  // itself or lies inside it.
  virtual void SetParent(TWinControl* parent);
  // The control as a windowed one, or null: a cheap test for the window manager's walks.
  virtual TWinControl* AsWinControl() { return nullptr; }
  virtual const TWinControl* AsWinControl() const { return nullptr; }

  int Left() const { return Left_; }
  int Top() const { return Top_; }
  int Width() const { return Width_; }
  int Height() const { return Height_; }
  void SetLeft(int v) { SetBounds(v, Top_, Width_, Height_); }
  void SetTop(int v) { SetBounds(Left_, v, Width_, Height_); }
  void SetWidth(int v) { SetBounds(Left_, Top_, v, Height_); }
  void SetHeight(int v) { SetBounds(Left_, Top_, Width_, v); }
  // Negative sizes become 0; throws EControlBounds beyond the limits above, changing nothing.
  virtual void SetBounds(int left, int top, int width, int height);
  gfx::TRect BoundsRect() const { return gfx::Bounds(Left_, Top_, Width_, Height_); }
  virtual int ClientWidth() const { return Width_; }
  virtual int ClientHeight() const { return Height_; }
  void SetClientSize(int width, int height);
  gfx::TRect ClientRect() const { return gfx::TRect{0, 0, ClientWidth(), ClientHeight()}; }
  // Position of the client area's top-left corner on the screen.
  gfx::TPoint ClientOrigin() const;
  gfx::TPoint ClientToScreen(gfx::TPoint p) const;
  gfx::TPoint ScreenToClient(gfx::TPoint p) const;

  TAlign Align() const { return Align_; }
  void SetAlign(TAlign align);
  bool Visible() const { return Visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return Enabled_; }
  virtual void SetEnabled(bool enabled);
  const std::string& Caption() const { return Caption_; }
  void SetCaption(std::string_view caption);
  void SetName(std::string_view name) override;
  TFont& Font() { return *Font_; }
  const TFont& Font() const { return *Font_; }
  void SetFont(const TFont& font) { Font_->Assign(font); }
  bool ParentFont() const { return ParentFont_; }
  void SetParentFont(bool parentFont);
  gfx::TColor Color() const { return Color_; }
  void SetColor(gfx::TColor color);
  // Whether the hint shows as a tooltip. Setting it unties the control from its parent's;
  // with ParentShowHint (the default) it follows the parent's.
  bool ShowHint() const { return ShowHint_; }
  void SetShowHint(bool v);
  bool ParentShowHint() const { return ParentShowHint_; }
  void SetParentShowHint(bool v);
  // "Short|Long": the tooltip shows the part before "|", the rest goes to the application's
  // Hint; without "|" the whole text is both.
  const std::string& Hint() const { return Hint_; }
  void SetHint(std::string_view hint);
  int HelpContext() const { return HelpContext_; }
  void SetHelpContext(int v) { HelpContext_ = v; }
  int Tag() const { return Tag_; }
  void SetTag(int v) { Tag_ = v; }

  TControlStyle& ControlStyle() { return ControlStyle_; }
  const TControlStyle& ControlStyle() const { return ControlStyle_; }
  TControlState& ControlState() { return ControlState_; }

  // Visible and enabled up to the top-level window.
  bool Showing() const;
  bool EnabledChain() const;

  // Sends a message to the control's window procedure at once; frees are held back while it
  // runs, and a control that has been freed takes none (0).
  LRESULT Perform(unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);
  virtual void WndProc(TMessage& message);
  // The platform's default handling of messages the control does not handle.
  virtual void DefaultHandler(TMessage& message);

  virtual void Invalidate();
  void Repaint();

  TBasicAction* Action() const;
  void SetAction(TBasicAction* action);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;

  // Hooks that descendants override; the base versions fire the published events.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void Resize();
  // Called when an action is bound or changes; checkDefaults is on while loading. Off, the
  // control takes every property it shares with the action; on, only those that hold no
  // value of the control's own: a caption that is empty or the control's name, an empty hint,
  // no OnClick, HelpContext 0, and Enabled and Visible unless a value was given to them while
  // loading. So a stored value reloads as it was, and one left out follows the action.
  virtual void ActionChange(TObject* sender, bool checkDefaults);
  void Loaded() override;

  // The form that holds the control, or null (defined with the form).
  TCustomForm* ParentForm() const;
  // The application the control's form belongs to, or null (defined with the form).
  TApplication* Application() const;
  // The form the control is on as the control sees it, and the services of the form's
  // application: the one way a control reaches the framework (windows, messages, focus,
  // capture, painting, accessibility, system colours). Null without a form or application.
  IFormSite* FormSite() const;
  IControlServices* Services() const;
  // A form answers for itself; any other control has no site of its own.
  virtual IFormSite* OwnFormSite() { return nullptr; }
  // The system colour table the control's colours resolve through: its application's; for
  // a control on no form yet, the one drawing uses now (host/gdi/DrawingScope.h).
  const gfx::TSystemColorTable& SystemColors() const;
  // Whether an accelerator in the caption is underlined now; the control's form decides.
  bool ShowsAccelerators() const;

  // Accessibility. Describe says what the control is to a reader; descendants that are
  // more than a generic control override it (and DoAccessibleAction for the actions they
  // list). AccessibleChanged tells the display that part of the description changed.
  virtual TAccessibleDescription Describe() const;
  // Runs one of the described actions; false when the control has no such action.
  virtual bool DoAccessibleAction(std::string_view action);
  // A reader asks for an action: it runs from the queue once the current message is done,
  // so that a modal loop it opens does not hold the reader up. False when the control has
  // no such action or does not take input.
  bool RequestAccessibleAction(std::string_view action);
  void AccessibleChanged(TAccessibleChange change);

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  void Retire() override;
  TDeferredFrees* FreeDeferral() const override;
  // Scales the control by m/d: its edges (so that neighbours stay neighbours) and its font,
  // or, with ParentFont, takes the parent's font, which has been scaled already. Windowed
  // controls scale their children after themselves. Controls with sizes of their own scale
  // them in an override and call the base. TWinControl::ScaleBy runs it.
  virtual void ChangeScale(int m, int d);
  void ScaleFont(int m, int d);
  virtual void Changed() {}
  void RequestAlign();
  // Records that a value was given to a property the action fills in, if that happens while
  // the control loads (ActionChange keeps such values); Loaded forgets what was recorded.
  void NoteGivenWhileLoading(bool& given);
  // The control moved or changed size; before: its bounds until then.
  virtual void BoundsChanged(const gfx::TRect& before, bool moved, bool resized);

 private:
  void AnnounceGone();
  // Lets go of the action, the readers and the parent: the part of destruction others see.
  void LeaveParent();
  // Tells the application that windows moved, showed, hid, came, went or changed style.
  void NoteLayoutChange() const;
  void FontChanged(TObject* sender);
  void HandleMouseMessage(TMessage& message);
  // Takes a ShowHint value from the parent, and hands it on to the controls that follow.
  void InheritShowHint(bool showHint);

  TWinControl* Parent_ = nullptr;
  int Left_ = 0, Top_ = 0, Width_ = 0, Height_ = 0;
  TAlign Align_ = TAlign::alNone;
  bool Visible_ = true;
  bool Enabled_ = true;
  bool VisibleGivenWhileLoading_ = false;
  bool EnabledGivenWhileLoading_ = false;
  std::string Caption_;
  std::unique_ptr<TFont> Font_;
  bool ParentFont_ = true;
  gfx::TColor Color_ = gfx::clWindow;
  bool ShowHint_ = false;
  bool ParentShowHint_ = true;
  std::string Hint_;
  int HelpContext_ = 0;
  int Tag_ = 0;
  TControlStyle ControlStyle_;
  TControlState ControlState_;
  std::unique_ptr<TActionLink> ActionLink_;
  // Where the control last stood in its parent's control and tab lists: checked before use,
  // so that finding it there is constant time as long as the lists keep still.
  bool AnnouncedGone_ = false;
  // The services whose display knows the control by an accessible id; told when the control
  // goes, also if it has left its form by then.
  mutable IControlServices* AccessibleReporter_ = nullptr;
  mutable int ControlIndexHint_ = -1;
  mutable int TabIndexHint_ = -1;

  friend class TWinControl;
  friend class TDisplayLink;
};

// Where a window's client area lies in its form and what of it the window's ancestors and
// the siblings stacked above it leave visible (its own children aside), as worked out for one
// layout generation of one application. Kept by the window, brought up to date by the
// application when the layout has changed since.
struct TWindowPlacement {
  const void* Application = nullptr;
  std::uint64_t Generation = 0;
  TCustomForm* Form = nullptr;  // the form at the top of the chain, if the top is one
  gfx::TPoint Offset;
  gfx::TRegion Visible;  // form coordinates
};

struct TCreateParams {
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;
  std::string_view ClassName() const override { return "TWinControl"; }
  TWinControl* AsWinControl() override { return this; }
  const TWinControl* AsWinControl() const override { return this; }

  // The window handle; created on first use.
  HWND Handle();
  bool HandleAllocated() const { return Handle_ != 0; }
  // The handle if the window has one, else 0; never creates it.
  HWND ExistingHandle() const { return Handle_; }
  // The handle if the window exists, else 0 (Handle() creates it).
  HWND AllocatedHandle() const { return Handle_; }
  void RecreateWnd();
  void DestroyHandle();
  std::uint32_t WindowStyle() const { return Params_.Style; }
  std::uint32_t WindowExStyle() const { return Params_.ExStyle; }

  int ClientWidth() const override;
  int ClientHeight() const override;
  // Border widths on each side of the client area.
  int BorderWidth() const;

  int ControlCount() const { return static_cast<int>(Controls_.size()); }
  TControl* Controls(int index) const { return Controls_[static_cast<std::size_t>(index)]; }
  // The position of a child among Controls (its stacking order), or -1.
  int IndexOfControl(const TControl* control) const;
  // The visible windowed children by where they lie; built when asked for and dropped
  // whenever a child comes, goes, moves, or shows or hides.
  const TOverlapIndex& ChildOverlaps() const;

  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return TabStop_; }
  void SetTabStop(bool tabStop);
  const std::vector<TWinControl*>& TabList() const { return TabList_; }

  bool Focused() const;
  virtual bool CanFocus() const;
  void SetFocus();
  // Moves the focus from current to the next (or previous) control among this control's
  // descendants in depth-first tab order, wrapping around.
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
  TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop, bool checkParent) const;
  // Depth-first tab order of the windowed descendants.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;

  // The 3-D look: taken from the parent unless set; changes send CM_CTL3DCHANGED.
  bool Ctl3D() const { return Ctl3D_; }
  void SetCtl3D(bool ctl3D);
  bool ParentCtl3D() const { return ParentCtl3D_; }
  void SetParentCtl3D(bool parentCtl3D);

  void Invalidate() override;
  void Realign();
  void SetEnabled(bool enabled) override;

  // Scales the control's size and font and everything on it by m/d; its own position stays.
  // Alignment waits until every control has its new size. m and d must be positive.
  void ScaleBy(int m, int d);

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;

  virtual void KeyDown(std::uint16_t& key, TShiftState shift);
  virtual void KeyUp(std::uint16_t& key, TShiftState shift);

  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;

  // Called by the control itself when it gains or loses the focus.
  virtual void DoEnter();
  virtual void DoExit();

 protected:
  virtual void CreateParams(TCreateParams& params);
  void Retire() override;
  void BoundsChanged(const gfx::TRect& before, bool moved, bool resized) override;
  // Paints into a device context (the window's or one carried in WM_PAINT).
  virtual void PaintHandler(TMessage& message);
  virtual void PaintWindow(HDC dc);
  virtual void AlignControls();
  void ChangeScale(int m, int d) override;

 private:
  // Takes the children along, leaves the parent and gives the window back.
  void LeaveTree();
  void SetAligningTree(bool aligning);
  void RealignTree();
  void ApplyCtl3D(bool ctl3D);
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  // Has what lies beneath a child going painted again.
  void RepaintUnder(const TControl& control);
  void CreateHandle();
  int IndexInTabList(const TWinControl* control) const;
  void ChildLayoutChanged() { ChildOverlaps_.reset(); }

  HWND Handle_ = 0;
  IControlServices* HandleOwner_ = nullptr;  // whose window table the handle is in
  TCreateParams Params_;
  std::vector<TControl*> Controls_;
  std::vector<TWinControl*> TabList_;
  mutable std::unique_ptr<TOverlapIndex> ChildOverlaps_;
  mutable TWindowPlacement Placement_;
  bool TabStop_ = false;
  bool Aligning_ = false;
  bool Ctl3D_ = true;
  bool ParentCtl3D_ = true;

  friend class TControl;
  friend class TApplication;
};

// The nearest size within the limits above: each side held at 0 and MaxControlSide, the
// height shortened if the pixels are still too many.
std::pair<int, int> FitSize(std::int64_t width, std::int64_t height);

// The desktop draws controls with the newer look (sunken client edges for 3-D borders).
constexpr bool NewStyleControls() { return true; }

// A windowed control that paints itself on a canvas bound to the paint's device context.
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  std::string_view ClassName() const override { return "TCustomControl"; }

  TCanvas& Canvas() { return *Canvas_; }

 protected:
  void PaintWindow(HDC dc) override;
  virtual void Paint() {}

 private:
  std::unique_ptr<TCanvas> Canvas_;
};

}  // namespace host
