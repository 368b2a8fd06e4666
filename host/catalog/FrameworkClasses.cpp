/*
 * Describes the framework's classes to a class registry, so that form descriptions can create them
 * and read or write their properties, events and children. Each registration is one chain of
 * calls: a property entry names its getter, setter and default, and the calls right after it, such
 * as a range or a stored test, qualify that entry. RegisterFrameworkClasses runs the groups in
 * turn, parent classes ahead of the classes that name them. The functions after it supply
 * enumeration names, nest controls and decide whether a value that an action or a parent control
 * could supply must be written.
 */
#include "host/catalog/FrameworkClasses.h"

#include <optional>
#include <span>

#include "host/drawing/ImgList.h"
#include "host/drawing/Picture.h"
#include "host/window/ActnList.h"
#include "host/window/Controls.h"
#include "host/window/Forms.h"
#include "host/window/Menus.h"

namespace host {
namespace {

// Values a description may carry that have no effect here (designer positions of
// non-visual components, design-time metrics): read and dropped, never written back.
constexpr auto kIgnoreInt = [](auto&, std::int64_t) {};
constexpr auto kIgnoreBool = [](auto&, bool) {};
// Getters for the dropped properties, since an entry needs one even when the class holds no such
// value. kNever also serves as a stored test: given to StoredWhen, it keeps the entry before it
// out of what is written.
constexpr auto kZero = [](const auto&) { return std::int64_t{0}; };
constexpr auto kNever = [](const auto&) { return false; };
// Design resolutions a description may give: a quarter to twenty-five times 96.
constexpr int MinPixelsPerInch = 24;
constexpr int MaxPixelsPerInch = 2400;

// The names stand in the order of the enumeration's values, so a new value needs its name at the
// same place here.
const std::vector<std::string>& PositionNames() {
  static const std::vector<std::string> names = {"poDesigned", "poDefault", "poScreenCenter"};
  return names;
}

const std::vector<std::string>& ColorDepthNames() {
  static const std::vector<std::string> names = {"cdDeviceDependent", "cd4Bit",  "cd8Bit",
                                                 "cd16Bit",           "cd24Bit", "cd32Bit"};
  return names;
}

// Height and Size set the same measure of the font, and only Height is written, so a saved font
// does not carry the measure twice. The defaults are nullopt because no single value can be taken
// for granted when one is missing.
void RegisterGraphicsObjects(TClassRegistry& registry) {
  Register<TFont>(registry, "TFont")
      .Charset("Charset", &TFont::Charset, &TFont::SetCharset, std::nullopt)
      .Color("Color", &TFont::Color, &TFont::SetColor, std::nullopt)
      .Int("Height", &TFont::Height, &TFont::SetHeight, std::nullopt)
      .String("Name", &TFont::Name, &TFont::SetName, std::nullopt)
      // Size is another view of Height: read when a description gives it, never written.
      .Int("Size", &TFont::Size, &TFont::SetSize, std::nullopt)
      .StoredWhen(kNever)
      .Set("Style", &TFont::Style, &TFont::SetStyle, FontStyleNames(), std::nullopt);

  Register<TPicture>(registry, "TPicture").Binary("Data", &TPicture::Data, &TPicture::LoadData);
}

// Registers the chain TComponent, TControl, TWinControl, TCustomControl. Each later class names
// the one before it as parent and lists only what it adds.
void RegisterControls(TClassRegistry& registry) {
  Register<TComponent>(registry, "TComponent");

  using C = TControl;
  // Left and Top may be negative, down to -MaxControlCoordinate, while Width and Height start at
  // 0. Caption, Hint, OnClick, Enabled and Visible can come from the bound action, and Font and
  // ShowHint from the parent control, so these entries carry a stored test that compares with that
  // source or asks whether the control follows it.
  Register<C>(registry, "TControl", "TComponent")
      .Int("Left", &C::Left, &C::SetLeft, std::nullopt)
      .Range(-MaxControlCoordinate, MaxControlCoordinate)
      .Int("Top", &C::Top, &C::SetTop, std::nullopt)
      .Range(-MaxControlCoordinate, MaxControlCoordinate)
      .Int("Width", &C::Width, &C::SetWidth, std::nullopt)
      .Range(0, MaxControlSide)
      .Int("Height", &C::Height, &C::SetHeight, std::nullopt)
      .Range(0, MaxControlSide)
      .Enum("Align", &C::Align, &C::SetAlign, AlignNames(), TAlign::alNone)
      .String("Caption", &C::Caption, &C::SetCaption, std::nullopt)
      .StoredWhen(&IsCaptionStored)
      .Bool("Enabled", &C::Enabled, &C::SetEnabled, true)
      .StoredAtDefaultWhen(&EnabledDiffersFromAction)
      .Bool("Visible", &C::Visible, &C::SetVisible, true)
      .StoredAtDefaultWhen(&VisibleDiffersFromAction)
      .Object("Font", [](C& control) -> TFont& { return control.Font(); })
      .StoredWhen(&IsFontStored)
      .Bool("ParentFont", &C::ParentFont, &C::SetParentFont, true)
      .Color("Color", &C::Color, &C::SetColor, gfx::clWindow)
      .Bool("ShowHint", &C::ShowHint, &C::SetShowHint, std::nullopt)
      .StoredWhen(&IsShowHintStored)
      .Bool("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, true)
      .String("Hint", &C::Hint, &C::SetHint, "")
      .StoredWhen(&IsHintStored)
      .Int("HelpContext", &C::HelpContext, &C::SetHelpContext, 0)
      .Int("Tag", &C::Tag, &C::SetTag, 0)
      .Component("Action", &C::Action, &C::SetAction)
      .Event("OnClick", &C::OnClick, &C::OnClick)
      .StoredWhen(&IsOnClickStored)
      .Event("OnDblClick", &C::OnDblClick, &C::OnDblClick)
      .Event("OnMouseDown", &C::OnMouseDown, &C::OnMouseDown)
      .Event("OnMouseUp", &C::OnMouseUp, &C::OnMouseUp)
      .Event("OnMouseMove", &C::OnMouseMove, &C::OnMouseMove)
      .Event("OnResize", &C::OnResize, &C::OnResize)
      .PlaceChild(&PlaceControl);

  using W = TWinControl;
  // StoredChildren belongs at this level because ChildControls needs a TWinControl; a plain
  // TControl has no children to write.
  Register<W>(registry, "TWinControl", "TControl")
      .Int("TabOrder", &W::TabOrder, &W::SetTabOrder, -1)
      .Bool("TabStop", &W::TabStop, &W::SetTabStop, false)
      .Event("OnEnter", &W::OnEnter, &W::OnEnter)
      .Event("OnExit", &W::OnExit, &W::OnExit)
      .Event("OnKeyDown", &W::OnKeyDown, &W::OnKeyDown)
      .Event("OnKeyUp", &W::OnKeyUp, &W::OnKeyUp)
      .StoredChildren(&ChildControls);

  // Adds no properties of its own; the entry makes the name known and links it to TWinControl.
  Register<TCustomControl>(registry, "TCustomControl", "TWinControl");
}

// A form is a top-level window: it publishes its outer position, its client size and its
// own font and colour, not the child-control properties of TControl.
void RegisterForm(TClassRegistry& registry) {
  using F = TForm;
  // ClientHeight and ClientWidth share one setter, so each passes the other's current value along.
  // With a client area of 300 x 200, reading ClientHeight 250 calls SetClientSize(300, 250), and
  // ClientWidth 400 then calls SetClientSize(400, 250). OldCreateOrder needs no stored test: its
  // getter gives false, which is also its default.
  Register<F>(registry, "TForm", "TComponent")
      .Int("Left", &F::Left, &F::SetLeft, std::nullopt)
      .Int("Top", &F::Top, &F::SetTop, std::nullopt)
      .String("Caption", &F::Caption, &F::SetCaption, std::nullopt)
      .Int("ClientHeight", &F::ClientHeight,
           [](F& form, int height) { form.SetClientSize(form.ClientWidth(), height); }, std::nullopt)
      .Int("ClientWidth", &F::ClientWidth,
           [](F& form, int width) { form.SetClientSize(width, form.ClientHeight()); }, std::nullopt)
      .Color("Color", &F::Color, &F::SetColor, gfx::clBtnFace)
      .Object("Font", [](F& form) -> TFont& { return form.Font(); })
      .Enum("Position", &F::Position, &F::SetPosition, PositionNames(), std::nullopt)
      .Bool("ShowHint", &F::ShowHint, &F::SetShowHint, false)
      // The resolution the stored sizes are in; a scaled form scales them to its screen's
      // when it is shown. The design font's text height is read and not used.
      .Int("PixelsPerInch", &F::PixelsPerInch, &F::SetPixelsPerInch, std::nullopt)
      .Range(MinPixelsPerInch, MaxPixelsPerInch)
      .Bool("Scaled", &F::Scaled, &F::SetScaled, true)
      .Int("TextHeight", kZero, kIgnoreInt, std::nullopt)
      .StoredWhen(kNever)
      .Bool("OldCreateOrder", kNever, kIgnoreBool, false)
      .StoredChildren(&ChildControls);
}

void RegisterImageLists(TClassRegistry& registry) {
  using I = TCustomImageList;
  // The side limits of 1 to 4096 rule out an image without area. Bitmap gives an empty byte vector
  // for a list without images, so SaveToPng is called only when there is something to encode.
  Register<I>(registry, "TCustomImageList", "TComponent")
      .Enum("ColorDepth", &I::ColorDepth, &I::SetColorDepth, ColorDepthNames(), TColorDepth::cd24Bit)
      .Int("Height", &I::Height, &I::SetHeight, 16)
      .Range(1, 4096)
      .Int("Width", &I::Width, &I::SetWidth, 16)
      .Range(1, 4096)
      .Int("Left", kZero, kIgnoreInt, std::nullopt)
      .StoredWhen(kNever)
      .Int("Top", kZero, kIgnoreInt, std::nullopt)
      .StoredWhen(kNever)
      // The images as one PNG strip; after Width and Height, since a new size clears the list.
      .Binary("Bitmap",
              [](const I& list) { return list.Count() == 0 ? std::vector<std::uint8_t>{} : list.SaveToPng(); },
              &I::LoadFromPng);
  Register<TImageList>(registry, "TImageList", "TCustomImageList");
}

void RegisterActions(TClassRegistry& registry) {
  using L = TActionList;
  // The actions are written as children of their list; on loading, the place-child hook of TAction
  // puts each one back into its list.
  Register<L>(registry, "TActionList", "TComponent")
      .Component("Images", &L::Images, &L::SetImages)
      .Int("Left", kZero, kIgnoreInt, std::nullopt)
      .StoredWhen(kNever)
      .Int("Top", kZero, kIgnoreInt, std::nullopt)
      .StoredWhen(kNever)
      .StoredChildren([](const L& list) {
        // Index order is kept, so that the actions come back in the same order. The vector only
        // points at the actions and does not own them.
        std::vector<TComponent*> actions;
        for (int i = 0; i < list.ActionCount(); ++i) actions.push_back(list.Actions(i));
        return actions;
      });

  using A = TAction;
  Register<A>(registry, "TAction", "TComponent")
      .Bool("AutoCheck", &A::AutoCheck, &A::SetAutoCheck, false)
      .String("Caption", &A::Caption, &A::SetCaption, "")
      .Bool("Checked", &A::Checked, &A::SetChecked, false)
      .Bool("Enabled", &A::Enabled, &A::SetEnabled, true)
      .Int("GroupIndex", &A::GroupIndex, &A::SetGroupIndex, 0)
      .Int("HelpContext", &A::HelpContext, &A::SetHelpContext, 0)
      .String("Hint", &A::Hint, &A::SetHint, "")
      .Int("ImageIndex", &A::ImageIndex, &A::SetImageIndex, -1)
      .Int("ShortCut", &A::ShortCut, &A::SetShortCut, 0)
      .Bool("Visible", &A::Visible, &A::SetVisible, true)
      .Event("OnExecute", &A::OnExecute, &A::OnExecute)
      .PlaceChild([](A& action, TComponent& container) {
        // An action can be nested only in an action list. Any other container gives a null cast,
        // leaves the action untouched and returns false to refuse the nesting.
        auto* list = dynamic_cast<L*>(&container);
        if (list != nullptr) action.SetActionList(list);
        return list != nullptr;
      });
}

void RegisterMenus(TClassRegistry& registry) {
  using P = TPopupMenu;
  Register<P>(registry, "TPopupMenu", "TComponent")
      .Enum("Alignment", &P::Alignment, &P::SetAlignment, PopupAlignmentNames(), TPopupAlignment::paLeft)
      .Int("Left", kZero, kIgnoreInt, std::nullopt)
      .StoredWhen(kNever)
      .Int("Top", kZero, kIgnoreInt, std::nullopt)
      .StoredWhen(kNever)
      .StoredChildren([](const P& menu) {
        // The items in menu order, as plain pointers the vector does not own.
        std::vector<TComponent*> items;
        for (int i = 0; i < menu.Count(); ++i) items.push_back(menu.Items(i));
        return items;
      });

  using M = TMenuItem;
  Register<M>(registry, "TMenuItem", "TComponent")
      .String("Caption", &M::Caption, &M::SetCaption, "")
      .Bool("Enabled", &M::Enabled, &M::SetEnabled, true)
      .Bool("Visible", &M::Visible, &M::SetVisible, true)
      .Event("OnClick", &M::OnClick, &M::OnClick)
      .PlaceChild([](M& item, TComponent& container) {
        // The menu takes the item through Add, so items line up in the order in which they are
        // placed. A container that is not a popup menu is refused.
        auto* menu = dynamic_cast<P*>(&container);
        if (menu != nullptr) menu->Add(&item);
        return menu != nullptr;
      });
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference handed out stays
// valid, and registration code elsewhere may call this without regard to the order in which static
// objects are set up.
const std::vector<std::string>& AlignNames() {
  static const std::vector<std::string> names = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
  return names;
}

const std::vector<std::string>& BorderStyleNames() {
  static const std::vector<std::string> names = {"bsNone", "bsSingle"};
  return names;
}

// These name the members of a set, so a description can give several of them at once.
const std::vector<std::string>& FontStyleNames() {
  static const std::vector<std::string> names = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
  return names;
}

const std::vector<std::string>& PopupAlignmentNames() {
  static const std::vector<std::string> names = {"paLeft", "paRight", "paCenter"};
  return names;
}

// The place of a name is also its bit: akLeft is bit 0 and akTop bit 1, which makes
// kAnchorsLeftTop 1 + 2 = 0x3. Reordering the names would change what that constant means.
const std::vector<std::string>& AnchorNames() {
  static const std::vector<std::string> names = {"akLeft", "akTop", "akRight", "akBottom"};
  return names;
}

// The cast is tested before the style is read, as the container may be no windowed control at all.
// On refusal the control keeps the parent it had.
bool PlaceControl(TControl& control, TComponent& container) {
  auto* parent = dynamic_cast<TWinControl*>(&container);
  if (parent == nullptr || !parent->ControlStyle().Contains(TControlStyleFlag::csAcceptsControls)) return false;
  control.SetParent(parent);
  return true;
}

std::vector<TComponent*> ChildControls(const TWinControl& container) {
  std::vector<TComponent*> children;
  for (int i = 0; i < container.ControlCount(); ++i) children.push_back(container.Controls(i));
  return children;
}

// True without an action, or with one that is no TCustomAction and so has no caption to give. With
// an action captioned "Save", a control showing "Save" leaves its caption out, and one showing
// "Save all" writes it.
bool IsCaptionStored(const TControl& control) {
  const auto* action = dynamic_cast<const TCustomAction*>(control.Action());
  return action == nullptr || action->Caption() != control.Caption();
}

// No cast is needed here, as OnExecute already belongs to TBasicAction. A control whose handler
// differs from the action's, even by being empty, has it written.
bool IsOnClickStored(const TControl& control) {
  const TBasicAction* action = control.Action();
  return action == nullptr || !(action->OnExecute == control.OnClick);
}

bool IsFontStored(const TControl& control) { return !control.ParentFont(); }

bool IsHintStored(const TControl& control) {
  const auto* action = dynamic_cast<const TCustomAction*>(control.Action());
  return action == nullptr || action->Hint() != control.Hint();
}

bool IsShowHintStored(const TControl& control) { return !control.ParentShowHint(); }

// Without an action this is false, the reverse of the caption and hint tests, because it adds a
// reason to write a value that would otherwise be left out as the default. Control true and action
// false gives true, so the true is written; both true gives false.
bool EnabledDiffersFromAction(const TControl& control) {
  const auto* action = dynamic_cast<const TCustomAction*>(control.Action());
  return action != nullptr && action->Enabled() != control.Enabled();
}

bool VisibleDiffersFromAction(const TControl& control) {
  const auto* action = dynamic_cast<const TCustomAction*>(control.Action());
  return action != nullptr && action->Visible() != control.Visible();
}

// RegisterControls comes ahead of the forms, image lists, actions and menus because it registers
// TComponent, which they name as their parent. Keep a new group after the one that registers its
// parent class.
void RegisterFrameworkClasses(TClassRegistry& registry) {
  RegisterGraphicsObjects(registry);
  RegisterControls(registry);
  RegisterForm(registry);
  RegisterImageLists(registry);
  RegisterActions(registry);
  RegisterMenus(registry);
}

}  // namespace host
