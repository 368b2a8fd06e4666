// Actions and action lists: commands with a caption, state, shortcut and execute handler,
// and the link that lets a control follow an action.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/core/Classes.h"
#include "host/core/Events.h"
#include "host/core/OrderedSet.h"

namespace host {

class TControl;
class TCustomImageList;
class TActionList;
class TActionLink;

// Shortcut values as the platform encodes them: modifier bits plus the virtual-key code.
using TShortCut = std::uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut ShortCut(std::uint16_t key, TShiftState shift) {
  TShortCut value = static_cast<TShortCut>(key & 0xFF);
  if (shift.Contains(TShiftFlag::ssShift)) value |= scShift;
  if (shift.Contains(TShiftFlag::ssCtrl)) value |= scCtrl;
  if (shift.Contains(TShiftFlag::ssAlt)) value |= scAlt;
  return value;
}

class TBasicAction : public TComponent {
 public:
  explicit TBasicAction(TComponent* owner) : TComponent(owner) {}
  ~TBasicAction() override;
  std::string_view ClassName() const override { return "TBasicAction"; }

  TNotifyEvent OnExecute;
  // Runs the action; false when nothing ran.
  virtual bool Execute();

  void RegisterLink(TActionLink* link);
  void UnregisterLink(TActionLink* link);

 protected:
  // Tells every linked control that a property changed.
  void Change();
  void Retire() override;

 private:
  void LetLinksGo();

  TOrderedSet<TActionLink> Links_;
};

class TCustomAction : public TBasicAction {
 public:
  explicit TCustomAction(TComponent* owner) : TBasicAction(owner) {}
  std::string_view ClassName() const override { return "TCustomAction"; }

  const std::string& Caption() const { return Caption_; }
  void SetCaption(std::string_view v);
  bool Enabled() const { return Enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return Visible_; }
  void SetVisible(bool v);
  bool Checked() const { return Checked_; }
  void SetChecked(bool v);
  bool AutoCheck() const { return AutoCheck_; }
  void SetAutoCheck(bool v) { AutoCheck_ = v; }
  int ImageIndex() const { return ImageIndex_; }
  void SetImageIndex(int v);
  TShortCut ShortCut() const { return ShortCut_; }
  void SetShortCut(TShortCut v) { ShortCut_ = v; }
  const std::string& Hint() const { return Hint_; }
  void SetHint(std::string_view v);
  int HelpContext() const { return HelpContext_; }
  void SetHelpContext(int v);
  int GroupIndex() const { return GroupIndex_; }
  void SetGroupIndex(int v) { GroupIndex_ = v; }

  TActionList* ActionList() const { return ActionList_; }
  void SetActionList(TActionList* list);

  // An enabled action first toggles Checked when AutoCheck is set, then runs OnExecute.
  bool Execute() override;

 private:
  std::string Caption_;
  bool Enabled_ = true;
  bool Visible_ = true;
  bool Checked_ = false;
  bool AutoCheck_ = false;
  int ImageIndex_ = -1;
  TShortCut ShortCut_ = 0;
  std::string Hint_;
  int HelpContext_ = 0;
  int GroupIndex_ = 0;
  TActionList* ActionList_ = nullptr;
};

class TAction : public TCustomAction {
 public:
  using TCustomAction::TCustomAction;
  std::string_view ClassName() const override { return "TAction"; }
};

class TActionList : public TComponent {
 public:
  explicit TActionList(TComponent* owner) : TComponent(owner) {}
  ~TActionList() override;
  std::string_view ClassName() const override { return "TActionList"; }

  TCustomImageList* Images() const { return Images_; }
  void SetImages(TCustomImageList* images);
  int ActionCount() const { return static_cast<int>(Actions_.size()); }
  TCustomAction* Actions(int index) const { return Actions_[static_cast<std::size_t>(index)]; }
  void AddAction(TCustomAction* action);
  void RemoveAction(TCustomAction* action);
  // Executes the first enabled action with this shortcut; true if one ran.
  bool IsShortCut(std::uint16_t key, TShiftState shift);

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  void Retire() override;

 private:
  void Forget(const TComponent* action);
  void LetActionsGo();

  TCustomImageList* Images_ = nullptr;
  std::vector<TCustomAction*> Actions_;
  // The same actions for a quick look-up, by their component: a component that tells of its
  // end may already be no more than a component.
  std::unordered_set<const TComponent*> Members_;
};

// Connects a control to an action: the action tells the control of its changes.
class TActionLink {
 public:
  explicit TActionLink(TControl& client) : Client_(client) {}
  ~TActionLink();
  TActionLink(const TActionLink&) = delete;
  TActionLink& operator=(const TActionLink&) = delete;

  TBasicAction* Action() const { return Action_; }
  void SetAction(TBasicAction* action);
  void Changed();
  bool Execute();
  // The action's execute handler, to tell whether OnClick is the action's own.
  TNotifyEvent ActionHandler() const;

 private:
  TControl& Client_;
  TBasicAction* Action_ = nullptr;
};

}  // namespace host
