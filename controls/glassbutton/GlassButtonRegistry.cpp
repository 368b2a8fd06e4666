/*
 * Builds the table through which form descriptions read and write a glass button, pairing
 * published names with the accessors of the button and its framework bases. RegisterGlassButton
 * runs one chain of calls on the registry it is given, after the framework's classes are in it,
 * and the three name lists in the unnamed namespace supply the texts for the button's own
 * enumerations. The entries hold accessors rather than values, so one registration serves the
 * class and no button has to exist when it runs. The only state kept here is those name lists.
 * Painting reads the same properties later, through DescribeLook.
 */
#include "controls/glassbutton/GlassButtonRegistry.h"

#include <limits>
#include <optional>

#include "controls/glassbutton/luGlassButton.h"
#include "host/catalog/FrameworkClasses.h"
#include "host/window/ActnList.h"

namespace lu {

using enum TShadowStyle;

namespace {

// The list carries names without values beside them, so a name's position is what ties it to a
// TGlyphPos value: gpTop is entry 0 and gpRight entry 3, and the order has to follow the
// enumeration's. The names mean the side before mirroring. In a right-to-left button 100 wide, a
// gpLeft glyph 16 wide at offset 4 is first laid out at x = 4 and then moved to 100 - 4 - 16 = 80.
const std::vector<std::string>& GlyphPosNames() {
  // Built on the first call and kept until the program ends, so the reference returned outlives
  // the registration, and the list is ready even if registration runs during static
  // initialisation.
  static const std::vector<std::string> names = {"gpTop", "gpBottom", "gpLeft", "gpRight"};
  return names;
}

// As with the glyph positions, order matters: ssNone is entry 0 and ssDrop entry 2. ssNone makes
// the paint skip the halo mask, ssGlow blurs the shapes in place, and ssDrop first shifts them one
// pixel down and one sideways.
const std::vector<std::string>& ShadowStyleNames() {
  static const std::vector<std::string> names = {"ssNone", "ssGlow", "ssDrop"};
  return names;
}

// Entry 0 is taLeft and entry 2 taRight. DescribeLook swaps those two for a right-to-left button
// in the look alone and leaves the button's own setting as it was; taCenter stays the same both
// ways.
const std::vector<std::string>& TextAlignNames() {
  static const std::vector<std::string> names = {"taLeft", "taCenter", "taRight"};
  return names;
}

}  // namespace

// The button publishes its own selection of the framework's control properties (no Tag),
// so it registers every published property itself, in its published order, rather than
// inheriting TControl's list.
void RegisterGlassButton(host::TClassRegistry& registry) {
  using B = TluGlassButton;
  using host::TControl;
  using host::TWinControl;
  using std::nullopt;
  // Range, Distance, TypeName, StoredWhen and StoredAtDefaultWhen follow the property they
  // qualify, so an entry inserted between the two would take the qualifier over. A default given
  // here has to equal what a new button holds; nullopt declares none. Enabled is read through
  // TControl but written through the button's own SetEnabled, so a loaded value takes the same
  // path as a call on the button. ImageOffset, ImageSpacing and PopupOffset may be negative, while
  // LightHeight starts at 0.
  host::Register<B>(registry, "TluGlassButton", "TComponent")
      .Component("Action", &TControl::Action, &TControl::SetAction)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, host::AlignNames(), host::TAlign::alNone)
      .Bool("AltFocus", &B::AltFocus, &B::SetAltFocus, nullopt)
      .Bool("AltRender", &B::AltRender, &B::SetAltRender, nullopt)
      // The framework keeps every control at its left and top edges; other anchors are read
      // and have no effect.
      .Set("Anchors", [](const B&) { return host::kAnchorsLeftTop; }, [](B&, std::uint32_t) {}, host::AnchorNames(),
           host::kAnchorsLeftTop)
      .Bool("Arrow", &B::Arrow, &B::SetArrow, false)
      // The button never sizes itself to its content.
      .Bool("AutoSize", [](const B&) { return false; }, [](B&, bool) {}, false)
      .String("Caption", &TControl::Caption, &TControl::SetCaption, nullopt)
      .StoredWhen(&host::IsCaptionStored)
      .Color("Color", &B::Color, &B::SetColor, gfx::clWhite)
      .Color("ColorDown", &B::ColorDown, &B::SetColorDown, gfx::clBlack)
      .Color("ColorFocused", &B::ColorFocused, &B::SetColorFocused, 0x0000FFFF)
      .Color("ColorFrame", &B::ColorFrame, &B::SetColorFrame, gfx::clGray)
      .Color("ColorShadow", &B::ColorShadow, &B::SetColorShadow, 0x00000000)
      .Color("ColorDisabled", &B::ColorDisabled, &B::SetColorDisabled, 0x00C0C0C0)
      .Bool("Down", &B::Down, &B::SetDown, false)
      .Enum("DropDownAlignment", &B::DropDownAlignment, &B::SetDropDownAlignment, host::PopupAlignmentNames(),
            nullopt)
      .TypeName("PopupAlignment")
      .Component("DropDownMenu", &B::DropDownMenu, &B::SetDropDownMenu)
      .Bool("DuoStyle", &B::DuoStyle, &B::SetDuoStyle, false)
      .Bool("Enabled", &TControl::Enabled, &B::SetEnabled, true)
      .StoredAtDefaultWhen(&host::EnabledDiffersFromAction)
      .Bool("Flat", &B::Flat, &B::SetFlat, true)
      .Bool("FlatDown", &B::FlatDown, &B::SetFlatDown, false)
      .Object("Font", [](B& button) -> host::TFont& { return button.Font(); })
      .StoredWhen(&host::IsFontStored)
      .Bool("Glossy", &B::Glossy, &B::SetGlossy, false)
      // A new button reads 37 but has no gloss strength until the level is first assigned, and
      // only leaving the level out gives that state back; so the level is stored exactly
      // when it was assigned, whatever its value.
      .Int("GlossyLevel", &B::GlossyLevel, &B::SetGlossyLevel, nullopt)
      .Range(0, B::kMaxGlossyLevel)
      .StoredWhen([](const host::TObject& b) { return dynamic_cast<const B&>(b).GlossyLevelAssigned(); })
      .Enum("GlyphPos", &B::GlyphPos, &B::SetGlyphPos, GlyphPosNames(), nullopt)
      .Int("Height", &TControl::Height, &TControl::SetHeight, nullopt)
      .Range(0, host::MaxControlSide)
      .String("Hint", &TControl::Hint, &TControl::SetHint, "")
      .StoredWhen(&host::IsHintStored)
      .Int("ImageIndex", &B::ImageIndex, &B::SetImageIndex, nullopt)
      .Range(B::kNoImage, std::numeric_limits<TImageIndex>::max())
      .Int("ImageOffset", &B::ImageOffset, &B::SetImageOffset, 4)
      .Range(-B::kMaxDistance, B::kMaxDistance)
      .Distance()
      .Component("Images", &B::Images, &B::SetImages)
      .Int("ImageSpacing", &B::ImageSpacing, &B::SetImageSpacing, 4)
      .Range(-B::kMaxDistance, B::kMaxDistance)
      .Distance()
      .Int("Left", &TControl::Left, &TControl::SetLeft, nullopt)
      .Range(-host::MaxControlCoordinate, host::MaxControlCoordinate)
      .Int("LightHeight", &B::LightHeight, &B::SetLightHeight, nullopt)
      .Range(0, B::kMaxDistance)
      .Distance()
      .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Int("PopupOffset", &B::PopupOffset, &B::SetPopupOffset, 0)
      .Range(-B::kMaxDistance, B::kMaxDistance)
      .Distance()
      .Enum("ShadowStyle", &B::ShadowStyle, &B::SetShadowStyle, ShadowStyleNames(), ssNone)
      .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, nullopt)
      .StoredWhen(&host::IsShowHintStored)
      .Int("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
      .Enum("TextAlign", &B::TextAlign, &B::SetTextAlign, TextAlignNames(), nullopt)
      .Int("Top", &TControl::Top, &TControl::SetTop, nullopt)
      .Range(-host::MaxControlCoordinate, host::MaxControlCoordinate)
      .Bool("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .StoredAtDefaultWhen(&host::VisibleDiffersFromAction)
      .Int("Width", &TControl::Width, &TControl::SetWidth, nullopt)
      .Range(0, host::MaxControlSide)
      .Event("OnBeforePopup", &B::OnBeforePopup, &B::OnBeforePopup)
      .Event("OnClick", &TControl::OnClick, &TControl::OnClick)
      .StoredWhen(&host::IsOnClickStored)
      .Event("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick)
      .Event("OnEnter", &TWinControl::OnEnter, &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit, &TWinControl::OnExit)
      .Event("OnPopup", &B::OnPopup, &B::OnPopup)
      .Event("OnMouseEnter", &B::OnMouseEnter, &B::OnMouseEnter)
      .Event("OnMouseLeave", &B::OnMouseLeave, &B::OnMouseLeave)
      .Event("OnMouseDown", &TControl::OnMouseDown, &TControl::OnMouseDown)
      .Event("OnMouseUp", &TControl::OnMouseUp, &TControl::OnMouseUp)
      .Event("OnMouseMove", &TControl::OnMouseMove, &TControl::OnMouseMove)
      .Event("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::OnKeyDown)
      .Event("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::OnKeyUp)
      .Event("OnResize", &TControl::OnResize, &TControl::OnResize)
      .Bool("SingleBorder", &B::SingleBorder, &B::SetSingleBorder, false)
      .PlaceChild(&host::PlaceControl)
      .StoredChildren(&host::ChildControls);
}

}  // namespace lu
