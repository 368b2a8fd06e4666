// Top-level windows: a form owns a 24-bit screen surface of its client size, erases in its
// colour, keeps its active control and handles dialog keys.
#pragma once

#include <cstdint>
#include <string>

#include "host/gdi/Surface.h"
#include "host/window/Controls.h"

namespace host {

enum class TPosition { poDesigned, poDefault, poScreenCenter };

class TCustomForm : public TWinControl, public IFormSite {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;
  std::string_view ClassName() const override { return "TForm"; }

  TSurface& Screen() { return Screen_; }
  // Changes whenever the screen's pixels may have been overwritten other than by each window
  // drawing inside what it shows (a new size, a parent painting over its children), so that
  // windows know whether the pixels they left there are still there.
  std::uint64_t ScreenStamp() const { return ScreenStamp_; }
  void ScreenOverwritten() { ++ScreenStamp_; }
  // The application the form belongs to: the nearest application among its owners (or the
  // one it was registered with), null for a form outside any.
  TApplication* OwningApplication() const { return Application_; }
  void SetOwningApplication(TApplication* application) { Application_ = application; }
  int ClientWidth() const override { return Width(); }
  int ClientHeight() const override { return Height(); }

  TWinControl* ActiveControl() const override { return ActiveControl_; }
  void SetActiveControl(TWinControl* control) override;
  bool Active() const { return Active_; }
  TPosition Position() const { return Position_; }
  void SetPosition(TPosition position) { Position_ = position; }

  // The resolution the form's sizes are given in: the design resolution of its description
  // until it is shown, then the screen's once the form has scaled itself to it.
  int PixelsPerInch() const { return PixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch);
  // Whether the form scales itself (positions, sizes and fonts of itself and its controls)
  // to the screen's resolution when it is shown and when that resolution changes.
  bool Scaled() const { return Scaled_; }
  void SetScaled(bool scaled) { Scaled_ = scaled; }
  // The display reports a new resolution for the form's screen (another monitor scale or text
  // scale); a scaled form that is showing scales itself to it.
  void ScreenPixelsPerInchChanged(int pixelsPerInch);

  // Whether accelerator underlines show now: always, unless the display shows them only
  // while Alt is held.
  bool AcceleratorsVisible() const override;

  // IFormSite: what the form's controls ask of it.
  IControlServices* Services() const override;
  HWND FormWindow() const override { return AllocatedHandle(); }
  gfx::TPoint FormPosition() const override { return gfx::TPoint{Left(), Top()}; }
  bool FormActive() const override { return Active_; }
  void FocusNext(TWinControl* current) override { SelectNext(current, true, true); }
  gfx::TScale DeviceScale() const override;
  IFormSite* OwnFormSite() override { return this; }

  void Show();
  void Hide();
  void Close();
  bool Showing() const { return Shown_; }

  // Backend notifications.
  void Activate();
  void Deactivate();
  void ClientResized(int width, int height);

  // Offered every key press before the focused control sees it.
  virtual bool IsShortCut(std::uint16_t key, TShiftState shift);
  // Tab, Shift+Tab and arrows, unless the focused control asks for them. True if taken.
  bool DialogKey(std::uint16_t key, TShiftState shift);
  // Alt+letter, or the letter alone while the focused control takes no characters: offers
  // CM_DIALOGCHAR to the showing, enabled controls in tab order after the focused one. True
  // if a control took it.
  bool DialogChar(std::uint16_t key, TShiftState shift);
  // Alt went down or up (or the form lost the keyboard with it held).
  void AltHeldChanged(bool held);
  void SelectFirst();

  void WndProc(TMessage& message) override;
  void FocusChanged(TWinControl* control);
  TAccessibleDescription Describe() const override;
  // Sends a message to every control on the form, parents before children.
  void BroadcastToControls(unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);
  // Requests a repaint of the form and every windowed control on it.
  void InvalidateControls();
  // Shows every pixel of the form again, as after its window was uncovered: each window
  // copies the pixels it kept and paints only what it does not hold.
  void ExposeWindow();

  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnClose;

 protected:
  void CreateParams(TCreateParams& params) override;
  void BoundsChanged(const gfx::TRect& before, bool moved, bool resized) override;
  void Notification(TComponent* component, TOperation operation) override;
  void Retire() override;

 private:
  // Tells the display the window has gone and gives its handle back.
  void DestroyWindow();
  // The form's application; raises std::logic_error for a form outside any.
  TApplication& RequireApplication() const;

  TSurface Screen_{false};
  std::uint64_t ScreenStamp_ = 1;
  TApplication* Application_ = nullptr;
  TWinControl* ActiveControl_ = nullptr;
  bool Active_ = false;
  bool Shown_ = false;
  bool EverActivated_ = false;
  TPosition Position_ = TPosition::poDesigned;
  int PixelsPerInch_ = 96;
  bool Scaled_ = true;
  bool AltHeld_ = false;

  void ScaleToScreen(int pixelsPerInch);
};

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
};

}  // namespace host
