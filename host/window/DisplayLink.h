// The application's side of the display port: turns what the display hands over into the
// application's queue and timers, answers its questions about windows and controls from the
// forms, and hands out the accessible ids controls cross the port as.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/display/DisplayBackend.h"

namespace host {

class TApplication;
class TControl;
class TCustomForm;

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

}  // namespace host
