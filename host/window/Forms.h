// Top-level windows: a form owns a 24-bit screen surface of its client size, erases in its
// colour, keeps its active control and handles dialog keys.
#pragma once

#include <string>

#include "host/gdi/Surface.h"
#include "host/window/Controls.h"

namespace host {

enum class TPosition { poDesigned, poDefault, poScreenCenter };
using enum TPosition;

class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;
  std::string_view ClassName() const override { return "TForm"; }

  TSurface& Screen() { return Screen_; }
  int ClientWidth() const override { return Width(); }
  int ClientHeight() const override { return Height(); }

  TWinControl* ActiveControl() const { return ActiveControl_; }
  void SetActiveControl(TWinControl* control);
  bool Active() const { return Active_; }
  TPosition Position() const { return Position_; }
  void SetPosition(TPosition position) { Position_ = position; }
  int PixelsPerInch() const { return 96; }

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
  void SelectFirst();

  void WndProc(TMessage& message) override;
  void FocusChanged(TWinControl* control);
  TAccessibleDescription Describe() const override;

  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnClose;

 protected:
  void CreateParams(TCreateParams& params) override;
  void BoundsChanged(bool moved, bool resized) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TSurface Screen_{false};
  TWinControl* ActiveControl_ = nullptr;
  bool Active_ = false;
  bool Shown_ = false;
  bool EverActivated_ = false;
  TPosition Position_ = poDesigned;
};

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
};

}  // namespace host
