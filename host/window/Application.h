// The application object: the window table, the message queue, focus, capture, the paint
// cycle and the route from the display backend's input to the controls, with the parts it is
// made of, the display link and the hint controller.
// Implemented in WindowTable.cpp (window table, queue, focus, capture, forms), WindowPainting.cpp
// (visible regions, update regions, paint cycle, device contexts), InputRouting.cpp (input
// from the display to the controls), DisplayLink.cpp and HintController.cpp.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/Geometry.h"
#include "graphics/Region.h"
#include "host/core/Classes.h"
#include "host/core/FifoQueue.h"
#include "host/core/Messages.h"
#include "host/display/DisplayBackend.h"
#include "host/display/InputEvent.h"
#include "host/gdi/DeviceContext.h"
#include "host/gdi/DrawingScope.h"
#include "host/window/AnimationFrames.h"
#include "host/window/ControlServices.h"
#include "host/window/Hints.h"
#include "host/window/KeptPixels.h"
#include "host/gdi/SystemColors.h"

namespace host {

class TApplication;
class TWinControl;
class TControl;
struct TWindowPlacement;
class TCustomForm;
class TCanvas;
class TMenuItem;
class IDisplayBackend;

// The application's side of the display port: turns what the display hands over into the
// application's queue and timers, answers its questions about windows and controls from the
// forms, and hands out the accessible ids controls cross the port as.
class TDisplayLink final : public IDisplayClient {
 public:
  // Attaches itself to the application's display; detaches when it goes.
  explicit TDisplayLink(TApplication& application, IDisplayBackend& display);
  ~TDisplayLink();
  TDisplayLink(const TDisplayLink&) = delete;
  TDisplayLink& operator=(const TDisplayLink&) = delete;

  IDisplayBackend& Display() const { return Display_; }

  // What a display is told about a form's window.
  static TWindowView Describe(const TCustomForm& form);
  // The id a control crosses the port as (made on first use) and the control of an id; null
  // for an id that has gone or whose control is being destroyed.
  TAccessibleId IdOf(const TControl& control) { return IdOfControl(&control); }
  TControl* ControlOf(TAccessibleId id) const;
  // Tells the display a control's accessible description changed; after Destroyed its id
  // is forgotten.
  void ReportAccessible(const TControl& control, TAccessibleChange change);

  // IDisplayClient
  void ProcessMessages() override;
  bool Terminated() const override;
  TWindowHandle MainWindow() const override;
  std::optional<TWindowView> DescribeWindow(TWindowHandle window) const override;
  TAccessibleId AccessibleRoot(TWindowHandle window) const override;
  TWindowHandle AccessibleWindow(TAccessibleId id) const override;
  TAccessibleId AccessibleParent(TAccessibleId id) const override;
  std::vector<TAccessibleId> AccessibleChildren(TAccessibleId id) const override;
  std::optional<TAccessibleDescription> DescribeAccessible(TAccessibleId id) const override;
  bool FocusAccessible(TAccessibleId id) override;
  bool RequestAccessibleAction(TAccessibleId id, std::string_view action) override;

 protected:
  void PostInput(const TInputEvent& event) override;
  void TimerElapsed(unsigned id) override;
  void DesktopSettingsChanged(const TDesktopChanges& changes) override;

 private:
  TCustomForm* FormOf(TWindowHandle window) const;
  TAccessibleId IdOfControl(const TControl* control) const;

  TApplication& Application_;
  IDisplayBackend& Display_;
  // Ids are handed out on first use, also while answering a const question.
  mutable std::unordered_map<const TControl*, TAccessibleId> Ids_;
  mutable std::unordered_map<TAccessibleId, const TControl*> Controls_;
  mutable std::uint64_t NextId_ = 1;
};

// The application's tooltip: which control the pointer rests on, when its hint shows as a
// tooltip and when it goes, and the long part of the hint under the pointer.
class THintController {
 public:
  explicit THintController(TApplication& application) : Application_(application) {}

  bool ShowHint() const { return ShowHint_; }
  void SetShowHint(bool showHint);
  unsigned HintPause() const { return HintPause_; }
  void SetHintPause(unsigned ms) { HintPause_ = ms; }
  unsigned HintShortPause() const { return HintShortPause_; }
  void SetHintShortPause(unsigned ms) { HintShortPause_ = ms; }
  unsigned HintHidePause() const { return HintHidePause_; }
  void SetHintHidePause(unsigned ms) { HintHidePause_ = ms; }
  const std::string& Hint() const { return Hint_; }
  // Runs the application's OnHint when the long part changes.
  void SetHint(std::string_view hint);
  void CancelHint();
  TControl* HintControl() const { return HintControl_; }

  // What the application's input routing reports.
  void PointerMoved(TCustomForm* form, gfx::TPoint formPoint);
  void PointerLeft();
  void TimerElapsed(unsigned id);
  // A component the controller may be watching is going.
  void ComponentGone(const TComponent* component);

 private:
  TControl* HitTest(TWinControl* root, gfx::TPoint formPoint) const;
  TControl* TooltipControlAt(TCustomForm* form, gfx::TPoint formPoint, const TControl** source) const;
  void SetHintControl(TControl* control);
  void ShowPending();
  void HideShown();

  TApplication& Application_;
  bool ShowHint_ = true;
  unsigned HintPause_ = DefaultHintPause;
  unsigned HintShortPause_ = DefaultHintShortPause;
  unsigned HintHidePause_ = DefaultHintHidePause;
  std::string Hint_;
  TControl* HintControl_ = nullptr;
  gfx::TPoint HintPoint_;        // where the pointer rests, form client coordinates
  bool HintShown_ = false;
  bool HintSuppressed_ = false;  // cancelled for HintControl_ until the pointer goes elsewhere
};

class TApplication : public TComponent, public IControlServices {
 public:
  explicit TApplication(IDisplayBackend& backend);
  ~TApplication() override;
  std::string_view ClassName() const override { return "TApplication"; }

  // The one application object of the process, or null.
  static TApplication* Current();

  void Initialize() {}
  // Each main window carries its own task-bar entry on the desktops we run on; kept for
  // the program start's sake.
  void SetMainFormOnTaskBar(bool value) { MainFormOnTaskBar_ = value; }
  bool MainFormOnTaskBar() const { return MainFormOnTaskBar_; }
  const std::string& Title() const { return Title_; }
  void SetTitle(std::string_view title) { Title_ = std::string(title); }

  // Creates a form owned by the application; the first one becomes the main form.
  template <class T, class... Args>
  T* CreateForm(Args&&... args) {
    T* form = TComponent::Create<T>(this, std::forward<Args>(args)...);
    RegisterForm(form);
    return form;
  }
  void RegisterForm(TCustomForm* form);
  TCustomForm* MainForm() const { return MainForm_; }
  IDisplayBackend& Backend() { return Backend_; }
  // The application's side of the display port.
  TDisplayLink& Link() { return Link_; }
  // Repaints every control of every form (the desktop changed how accelerators show).
  void InvalidateForms();

  // The system colour table colours resolve through while the application lives: the
  // display's theme colours, else the standard table. Replacing it sends CM_SYSCOLORCHANGE to
  // every control and repaints every form.
  const gfx::TSystemColorTable& SystemColors() const override { return SystemColors_; }
  void SetSystemColors(const gfx::TSystemColorTable& table);
  // What drawing resolves through while the application draws: its colours and its own
  // cache of laid-out text, kept apart from any other application's.
  TDrawingEnvironment DrawingEnvironment() { return TDrawingEnvironment{&SystemColors_, TextCache_.Get()}; }

  // Shows the main form and runs the backend's loop until Terminate.
  void Run();
  // Dispatches every queued message and then paints what needs painting. Components freed
  // meanwhile (from handlers, paints, timers) are destroyed when the outermost call ends.
  void ProcessMessages();
  void Terminate();
  bool Terminated() const { return Terminated_; }

  // Window table.
  HWND AllocateHandle(TWinControl* control) override;
  void ReleaseHandle(HWND handle) override;
  TWinControl* FindControl(HWND handle) const;

  // Messages.
  void PostMessage(HWND handle, unsigned msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT SendMessage(HWND handle, unsigned msg, WPARAM wParam, LPARAM lParam);
  void PostInput(const TInputEvent& event);
  bool HasPendingMessages() const { return !Queue_.Empty(); }

  // Focus and capture.
  HWND Focus() const override { return Focus_; }
  void SetFocus(HWND handle) override;
  HWND Capture() const override { return Capture_; }
  void SetCapture(HWND handle) override;
  void ReleaseCapture() override;

  // Painting.
  void InvalidateRect(HWND handle, const gfx::TRect* rect, bool erase) override;
  void ExposeRect(HWND handle, const gfx::TRect* rect) override;
  void WindowMoved(HWND handle) override;
  TKeptParentImage* KeptParentImage(HWND handle) override;
  void LendKeptPixels(HDC dc, const gfx::TPixelRows& rows) override;
  void ReclaimKeptPixels(HWND handle) override;
  // Forgets every kept pixel: the next paint of each window paints it from nothing.
  void DiscardKeptPixels();
  // The storage the kept pixels take, in bytes.
  std::size_t KeptPixelBytes() const;
  bool HasUpdateRegion(HWND handle) const;
  HDC BeginPaint(HWND handle, TPaintStruct& paint) override;
  void EndPaint(HWND handle, const TPaintStruct& paint) override;
  HDC GetDC(HWND handle) override;
  void ReleaseDC(HWND handle, HDC dc);
  // Paints every window with an update region, parents before children.
  void PaintPending() override;
  // Canvases holding a context from GetDC give it back after the current message.
  void TrackCanvasHandle(TCanvas* canvas, HWND owner) override;
  void ForgetCanvas(TCanvas* canvas) override;

  // The window's visible region in its form's client coordinates; with limitClient (in the
  // window's client coordinates) only what lies inside it.
  gfx::TRegion VisibleRegion(TWinControl* control, const gfx::TRegion* limitClient = nullptr) const;
  // Position of the window's client area in its form's client coordinates.
  gfx::TPoint ClientOffsetInForm(const TWinControl* control) const override;
  gfx::TPoint ClientOriginOnScreen(HWND form) const override;
  // Every change to where windows lie or whether they show (bounds, visibility, parents,
  // window styles) is counted, so that positions and visible areas worked out earlier and
  // kept with the windows know when they are stale.
  void LayoutChanged() override { ++LayoutGeneration_; }

  // Runs a chosen menu item once the current message is done; forgotten if the item dies.
  void PostMenuCommand(HWND window, TMenuItem* item);
  void RunMenuCommand(LPARAM id);

  // How many times the window procedure saw WM_PAINT per window, for diagnostics and tests.
  int PaintCount(HWND handle) const;

  // Hints. When the pointer rests HintPause ms on a control with a hint and ShowHint, the
  // display shows the hint's short part as a tooltip, for HintHidePause ms (0: until the
  // pointer goes) or until the pointer leaves the control, a button is pressed or a key goes
  // down; moving on to another hinted control while one shows takes HintShortPause ms. A
  // control without a hint of its own shows its nearest parent's. Hint holds the long part
  // of the hint under the pointer, and OnHint runs whenever it changes.
  // The tooltip is the hint controller's (THintController above); these hand on to it.
  bool ShowHint() const { return Hints_.ShowHint(); }
  void SetShowHint(bool showHint) { Hints_.SetShowHint(showHint); }
  unsigned HintPause() const { return Hints_.HintPause(); }
  void SetHintPause(unsigned ms) { Hints_.SetHintPause(ms); }
  unsigned HintShortPause() const { return Hints_.HintShortPause(); }
  void SetHintShortPause(unsigned ms) { Hints_.SetHintShortPause(ms); }
  unsigned HintHidePause() const { return Hints_.HintHidePause(); }
  void SetHintHidePause(unsigned ms) { Hints_.SetHintHidePause(ms); }
  const std::string& Hint() const { return Hints_.Hint(); }
  void SetHint(std::string_view hint) { Hints_.SetHint(hint); }
  // Hides the tooltip; the control under the pointer shows it again only once the pointer
  // has been elsewhere.
  void CancelHint() { Hints_.CancelHint(); }
  TNotifyEvent OnHint;
  // The control whose hint the pointer is resting on (shown or about to be), or null.
  TControl* HintControl() const { return Hints_.HintControl(); }

  // The display calls this when a timer it was asked to run has run out.
  void TimerElapsed(unsigned id);

  // Animation (host/window/AnimationFrames.h): the display's clock and setting, and frames.
  std::uint64_t NowMs() const override;
  bool AnimationsEnabled() const override;
  void RequestAnimationFrame(HWND handle) override { Frames_.Request(handle); }
  // The desktop switched animations off or on: the frames due are handed out now.
  void AnimationsChanged();

  // Runs a reader's action on a control once the current message is done; forgotten if the
  // control dies first. False when there is no form to queue it on.
  bool PostAccessibleAction(TControl* control, std::string_view action) override;
  void ReportAccessible(const TControl& control, TAccessibleChange change) override {
    Link_.ReportAccessible(control, change);
  }
  void RunAccessibleAction(LPARAM id);

  // Frees are held back while the application's code runs (host/core/Classes.h); code of a
  // display or widget that calls into the application may hold them too.
  TDeferredFrees& DeferredFrees() override { return Frees_; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  TDeferredFrees* FreeDeferral() const override { return &Frees_; }

 private:
  struct WindowRecord {
    TWinControl* Control = nullptr;
    gfx::TRegion Update;  // client coordinates
    bool Erase = false;
    int Paints = 0;
    // Stamp of the last change of the window's own pixels (from ChangeClock_).
    std::uint64_t Content = 0;
    // Its paints draw its parent's image beneath it, so its pixels change with the parent's.
    bool ShowsParent = false;
    std::unique_ptr<TKeptWindowPixels> Kept;
    std::unique_ptr<TKeptParentImage> KeptBeneath;
  };
  struct QueuedMessage {
    HWND Window = 0;
    TMessage Message;
    std::optional<TInputEvent> Input;
  };
  struct OpenContext {
    std::unique_ptr<TDeviceContext> Context;
    HWND Window = 0;
    gfx::TRegion Touched;  // form coordinates
    TCustomForm* Form = nullptr;
    // A paint's context, and the window's content stamp when the paint began.
    bool Painting = false;
    std::uint64_t Content = 0;
    // The layout generation at the opening when the context's clip is all the window shows
    // (nothing left out by an update region); 0 otherwise.
    std::uint64_t WholeVisibleAt = 0;
    // Rows the window's control lent as its kept pixels during the paint; empty: none.
    gfx::TPixelRows Lent;
  };
  struct TrackedCanvas {
    TCanvas* Canvas = nullptr;
    HWND Window = 0;
  };

  WindowRecord* Record(HWND handle);
  const WindowRecord* Record(HWND handle) const;
  void RunQueue();
  void Dispatch(QueuedMessage& item);
  void DispatchInput(const TInputEvent& event);
  void DispatchPointer(const TInputEvent& event, TCustomForm* form);
  void DispatchKey(const TInputEvent& event, TCustomForm* form);
  void UpdatePointerWindow(TCustomForm* form, gfx::TPoint formPoint);
  TWinControl* HitTest(TWinControl* root, gfx::TPoint formPoint) const;
  void Deliver(TWinControl* target, unsigned msg, WPARAM wParam, gfx::TPoint formPoint);
  void ReleaseTrackedCanvases();
  void PaintTree(TWinControl* control);
  // Marks the window's pixels in area (client coordinates) changed, and those of the windows
  // above it there that show it through themselves; allChildren exposes the other ones too.
  void ChangeContent(WindowRecord& record, const gfx::TRect& area, bool erase, bool allChildren);
  // Adds area (client coordinates) to the window's update region, and to those of the windows
  // above it there that must show their pixels again because of it: all of them, or those
  // its paint covers; with changed, the window's pixels changed there.
  void AddUpdate(WindowRecord& record, const gfx::TRect& area, bool erase, bool allChildren, bool changed);
  // Calls visit(record, inChild) for each windowed child with a handle whose client area
  // meets area (the control's client coordinates), with that part in the child's.
  template <class Visit>
  void ForEachChildWindowIn(const TWinControl& control, const gfx::TRect& area, Visit&& visit);
  // What lies beneath a window that shows its parent changed in area: its kept parent image
  // is stale and its pixels change.
  void ChangeBeneath(WindowRecord& record, const gfx::TRect& area, bool erase, bool allChildren);
  // What lies beneath the window's translucent children changed without a paint request.
  void ChangeBeneathChildren(const TWinControl& control, const gfx::TRect& area);
  // Copies what the window keeps of its update region to its form's surface and leaves in
  // the update region only what it does not hold; true when nothing is left to paint.
  bool RestoreKeptPixels(WindowRecord& record);
  // Whether the form's screen still holds the kept pixels over everything the window shows.
  bool ScreenHoldsKept(const TKeptWindowPixels& kept, const TCustomForm& form) const;
  // Notes whether it does now that written (form coordinates) was drawn from them; heldBefore:
  // it did before.
  void NoteKeptShown(TKeptWindowPixels& kept, TWinControl& control, TCustomForm& form, const gfx::TRegion& written,
                     bool heldBefore);
  // Keeps what a paint of the window left in area (form coordinates) of its form's surface.
  // wholeVisible: area is all the window shows.
  // lent: the rows the window's control lent as its kept pixels, or empty rows.
  void KeepPaintedPixels(WindowRecord& record, TCustomForm& form, const gfx::TRegion& area, std::uint64_t content,
                         bool wholeVisible, const gfx::TPixelRows& lent);
  // The border outside a window's client area.
  void PaintNonClientArea(TWinControl& control);
  void Present(TCustomForm* form, const gfx::TRegion& area);
  // The window's place and what its ancestors and the siblings above leave of its client
  // area, up to date with the layout; worked out from the parent's, so each costs little.
  const TWindowPlacement& Placement(const TWinControl& control) const;
  HDC OpenWindowContext(HWND handle, const gfx::TRegion* limitClient);
  // VisibleRegion into out, in out's storage.
  void VisibleRegionInto(TWinControl* control, const gfx::TRegion* limitClient, gfx::TRegion& out) const;
  void CloseWindowContext(HDC dc);

  // Working space of the visible-region sweeps, kept so that repaints allocate nothing.
  struct TRegionWork {
    std::vector<gfx::TRect> Rects;
    gfx::TRegionScratch Scratch;
    gfx::TRegion Limit, Result;
  };
  // Working space of copying kept pixels back.
  struct TKeptWork {
    gfx::TRegion Needed, Held, Copy, Rest, Shown;
  };

  IDisplayBackend& Backend_;
  // Components freed while the application's code runs, until it has unwound.
  mutable TDeferredFrees Frees_;
  TDisplayLink Link_{*this, Backend_};
  mutable TRegionWork RegionWork_;
  TKeptWork KeptWork_;
  std::uint64_t ChangeClock_ = 0;  // stamps of content changes, rising
  TApplication* PreviousCurrent_ = nullptr;
  gfx::TSystemColorTable SystemColors_;
  TOwnedTextCache TextCache_;
  // The newest application's environment serves drawing outside any application's work.
  TDrawingScope DrawingWhileAlive_{DrawingEnvironment()};
  std::optional<TDrawingScope> DrawingWhileOpen_;
  std::string Title_;
  bool MainFormOnTaskBar_ = false;
  bool Terminated_ = false;
  std::vector<TCustomForm*> Forms_;
  TCustomForm* MainForm_ = nullptr;
  // The live windows' records: a destroyed window's record goes with it, so that a program
  // that makes and destroys windows all its life keeps no memory for them.
  std::unordered_map<HWND, WindowRecord> Windows_;
  // A window's update region grew since PaintPending last looked: only then is there
  // anything for it to paint.
  bool UpdateAdded_ = false;
  HWND LastHandle_ = 0;
  TFifoQueue<QueuedMessage> Queue_;
  HWND Focus_ = 0;
  HWND Capture_ = 0;
  HWND PointerWindow_ = 0;  // the window the pointer is over, as last announced
  gfx::TPoint LastPointer_;
  TCustomForm* PointerForm_ = nullptr;
  // Double-click detection.
  HWND LastPressWindow_ = 0;
  TMouseButton LastPressButton_ = TMouseButton::mbLeft;
  std::uint64_t LastPressTime_ = 0;
  gfx::TPoint LastPressPoint_;
  bool LastPressCounted_ = false;
  std::vector<OpenContext> Contexts_;
  // Contexts of closed paints, handed out again so that painting allocates nothing.
  std::vector<std::unique_ptr<TDeviceContext>> SpareContexts_;
  std::vector<gfx::TRegion> SpareRegions_;  // the touched areas of finished contexts, for reuse
  struct PaintingForms {
    std::vector<TCustomForm*> Forms;  // PaintPending's copy of Forms_
    bool InUse = false;
  };
  PaintingForms PaintingForms_;
  std::vector<TrackedCanvas> TrackedCanvases_;
  int DispatchDepth_ = 0;
  std::uint64_t LayoutGeneration_ = 1;
  std::vector<std::pair<LPARAM, TMenuItem*>> MenuCommands_;
  LPARAM NextMenuCommand_ = 1;
  struct AccessibleActionRequest {
    LPARAM Id = 0;
    TControl* Control = nullptr;
    std::string Action;
  };
  std::vector<AccessibleActionRequest> AccessibleActions_;
  LPARAM NextAccessibleAction_ = 1;
  THintController Hints_{*this};
  TAnimationFrames Frames_{*this};
};

// The application a component belongs to: the nearest application among it and its owners,
// a control's being its form's; null for one outside any.
TApplication* ApplicationOf(const TComponent* component);

constexpr unsigned DoubleClickTimeMs = 500;
constexpr int DoubleClickDistance = 2;

}  // namespace host
