// The demo's main window. Everything on it comes from its stored description; the form's
// own code is the one action handler.
#pragma once

#include "controls/glassbutton/luGlassButton.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "host/drawing/ImgList.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/ActnList.h"
#include "host/window/Forms.h"
#include "host/window/Menus.h"

namespace glassapp {

class TForm1 : public host::TForm {
 public:
  explicit TForm1(host::TComponent* owner) : host::TForm(owner) {}
  std::string_view ClassName() const override { return "TForm1"; }

  // Shows the demo's message; the sender is not used.
  void Action1Execute(host::TObject* sender);
  // Once the description is read: ImageList1 gets its glyphs drawn for screens of scale 2,
  // when it holds the demo's own glyphs.
  void Loaded() override;

  // Published fields, filled by name when the description is read.
  host::TImageList* ImageList1 = nullptr;
  lu::TluVistaPanel* luVistaPanel4 = nullptr;
  lu::TluGlassButton* luGlassButton1 = nullptr;
  lu::TluGlassButton* luGlassButton3 = nullptr;
  lu::TluGlassButton* luGlassButton6 = nullptr;
  lu::TluGlassButton* luGlassButton7 = nullptr;
  lu::TluGlassButton* luGlassButton10 = nullptr;
  lu::TluGlassButton* luGlassButton11 = nullptr;
  lu::TluGlassButton* luGlassButton4 = nullptr;
  lu::TluGlassButton* luGlassButton9 = nullptr;
  lu::TluGlassButton* luGlassButton5 = nullptr;
  lu::TluVistaPanel* luVistaPanel5 = nullptr;
  lu::TluGlassButton* luGlassButton20 = nullptr;
  lu::TluGlassButton* luGlassButton8 = nullptr;
  lu::TluGlassButton* luGlassButton19 = nullptr;
  lu::TluGlassButton* luGlassButton21 = nullptr;
  host::TActionList* ActionList1 = nullptr;
  host::TAction* Action1 = nullptr;
  lu::TluGlassButton* luGlassButton2 = nullptr;
  host::TPopupMenu* pm1 = nullptr;
  host::TMenuItem* his1 = nullptr;
  host::TMenuItem* is1 = nullptr;
  host::TMenuItem* just1 = nullptr;
  host::TMenuItem* a1 = nullptr;
  host::TMenuItem* test1 = nullptr;
};

// The text shown by Action1Execute.
inline constexpr std::string_view kActionMessage = "This is a messagge";

// Registers TForm1 with its published fields and method (needs TForm registered).
void RegisterForm1(host::TClassRegistry& registry);

}  // namespace glassapp
