// Popup menus: items with captions and click handlers, shown modally by the display.
#pragma once

#include <string>
#include <vector>

#include "graphics/Geometry.h"
#include "host/core/Classes.h"
#include "host/core/Events.h"
#include "host/display/PopupAlignment.h"

namespace host {

class TPopupMenu;

// What opened a menu: a key starts it with its first enabled item highlighted; the pointer,
// a program or a reader's action start it with none.
enum class TMenuOpening { ByPointer, ByKeyboard };

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner) : TComponent(owner) {}
  ~TMenuItem() override;
  std::string_view ClassName() const override { return "TMenuItem"; }

  const std::string& Caption() const { return Caption_; }
  void SetCaption(std::string_view caption) { Caption_ = std::string(caption); }
  bool Enabled() const { return Enabled_; }
  void SetEnabled(bool enabled) { Enabled_ = enabled; }
  bool Visible() const { return Visible_; }
  void SetVisible(bool visible) { Visible_ = visible; }
  TPopupMenu* Menu() const { return Menu_; }

  TNotifyEvent OnClick;
  virtual void Click();

 protected:
  void Retire() override;

 private:
  friend class TPopupMenu;
  std::string Caption_;
  bool Enabled_ = true;
  bool Visible_ = true;
  TPopupMenu* Menu_ = nullptr;
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner) : TComponent(owner) {}
  ~TPopupMenu() override;
  std::string_view ClassName() const override { return "TPopupMenu"; }

  int Count() const { return static_cast<int>(Items_.size()); }
  TMenuItem* Items(int index) const { return Items_[static_cast<std::size_t>(index)]; }
  void Add(TMenuItem* item);
  void Remove(TMenuItem* item);

  TPopupAlignment Alignment() const { return Alignment_; }
  void SetAlignment(TPopupAlignment alignment) { Alignment_ = alignment; }

  // Shows the menu at a screen point and returns when it has closed. A chosen item's
  // OnClick runs after the menu has closed, as a posted message.
  void Popup(int x, int y) { Popup(x, y, TMenuOpening::ByPointer); }
  virtual void Popup(int x, int y, TMenuOpening opening);
  TNotifyEvent OnPopup;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  void Retire() override;

 private:
  void LetItemsGo();

  std::vector<TMenuItem*> Items_;
  TPopupAlignment Alignment_ = TPopupAlignment::paLeft;
};

}  // namespace host
