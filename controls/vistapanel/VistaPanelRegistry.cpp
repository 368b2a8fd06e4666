#include "controls/vistapanel/VistaPanelRegistry.h"

#include <optional>

#include "controls/vistapanel/luVistaPanel.h"
#include "host/catalog/FrameworkClasses.h"

namespace lu {
namespace {

const std::vector<std::string>& StyleNames() {
  static const std::vector<std::string> names = {"vgVista", "vgGlass", "vgSimple", "vgImage", "vgAlpha"};
  return names;
}

const std::vector<std::string>& FrameNames() {
  static const std::vector<std::string> names = {"frLeft", "frTop", "frRight", "frBottom"};
  return names;
}

}  // namespace

// The panel publishes neither Color, Font, Caption, TabStop nor TabOrder, so it lists the
// framework properties it does publish itself instead of inheriting TControl's list.
void RegisterVistaPanel(host::TClassRegistry& registry) {
  using P = TluVistaPanel;
  using host::TControl;
  using host::TWinControl;
  using std::nullopt;
  host::Register<P>(registry, "TluVistaPanel", "TComponent")
      .Enum("BorderStyle", &P::BorderStyle, &P::SetBorderStyle, host::BorderStyleNames(), host::TBorderStyle::bsNone)
      .Bool("Center", &P::Center, &P::SetCenter, false)
      .Color("Color1", &P::Color1, &P::SetColor1, gfx::clWhite)
      .Color("Color2", &P::Color2, &P::SetColor2, gfx::clSilver)
      .Color("Color3", &P::Color3, &P::SetColor3, gfx::clYellow)
      .Color("Color4", &P::Color4, &P::SetColor4, gfx::clTeal)
      .Color("ColorFrame", &P::ColorFrame, &P::SetColorFrame, gfx::clGreen)
      .Set("Frames", &P::Frames, &P::SetFrames, FrameNames(), nullopt)
      .Int("Opacity", &P::Opacity, &P::SetOpacity, 255)
      .Range(0, P::kMaxOpacity)
      // A stored picture is read straight into the panel's own picture.
      .Object("Picture", [](P& panel) -> host::TPicture& { return panel.Picture(); })
      .Enum("Style", &P::Style, &P::SetStyle, StyleNames(), nullopt)
      .TypeName("GradientStyle")
      .Int("Tag", &TControl::Tag, &TControl::SetTag, 0)
      .Int("Left", &TControl::Left, &TControl::SetLeft, nullopt)
      .Range(-host::MaxControlCoordinate, host::MaxControlCoordinate)
      .Int("Top", &TControl::Top, &TControl::SetTop, nullopt)
      .Range(-host::MaxControlCoordinate, host::MaxControlCoordinate)
      .Int("Width", &TControl::Width, &TControl::SetWidth, nullopt)
      .Range(0, host::MaxControlSide)
      .Int("Height", &TControl::Height, &TControl::SetHeight, nullopt)
      .Range(0, host::MaxControlSide)
      .String("Hint", &TControl::Hint, &TControl::SetHint, "")
      .Int("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext, 0)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, host::AlignNames(), host::TAlign::alNone)
      // Read for compatibility; the framework keeps controls at their left and top edges.
      .Set("Anchors", [](const P&) { return host::kAnchorsLeftTop; }, [](P&, std::uint32_t) {}, host::AnchorNames(),
           host::kAnchorsLeftTop)
      // The panel never sizes itself to its content.
      .Bool("AutoSize", [](const P&) { return false; }, [](P&, bool) {}, false)
      .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      // The panel paints every pixel of itself; it never takes its parent's background.
      .Bool("ParentBackground", [](const P&) { return false; }, [](P&, bool) {}, false)
      .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, nullopt)
      .StoredWhen(&host::IsShowHintStored)
      .Bool("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnEnter", &TWinControl::OnEnter, &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit, &TWinControl::OnExit)
      .Event("OnResize", &TControl::OnResize, &TControl::OnResize)
      .Event("OnClick", &TControl::OnClick, &TControl::OnClick)
      .Event("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick)
      .Event("OnMouseEnter", &TControl::OnMouseEnter, &TControl::OnMouseEnter)
      .Event("OnMouseLeave", &TControl::OnMouseLeave, &TControl::OnMouseLeave)
      .Event("OnMouseDown", &TControl::OnMouseDown, &TControl::OnMouseDown)
      .Event("OnMouseUp", &TControl::OnMouseUp, &TControl::OnMouseUp)
      .Event("OnMouseMove", &TControl::OnMouseMove, &TControl::OnMouseMove)
      .Event("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::OnKeyDown)
      .Event("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::OnKeyUp)
      // The bounds an aligned panel would go back to without its alignment: here simply its
      // current bounds, so the stored values are read and not written back.
      .Int("ExplicitLeft", &TControl::Left, [](P&, int) {}, nullopt)
      .Range(-host::MaxControlCoordinate, host::MaxControlCoordinate)
      .StoredWhen([](const P&) { return false; })
      .Int("ExplicitTop", &TControl::Top, [](P&, int) {}, nullopt)
      .Range(-host::MaxControlCoordinate, host::MaxControlCoordinate)
      .StoredWhen([](const P&) { return false; })
      .PlaceChild(&host::PlaceControl)
      .StoredChildren(&host::ChildControls);
}

}  // namespace lu
