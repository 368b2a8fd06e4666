// Seeded random changes to shown forms — control properties, pointer and key input, bounds,
// stacking order, visibility, theme, scale, form colour, Alt and activation — where after
// every change the form as repainted by the paint cycle must equal, byte for byte, the form
// repainted from nothing, and so must the form uncovered after losing its pixels, from what
// its windows kept. A change that fails to invalidate every window whose pixels it reaches
// leaves stale pixels behind and shows here.
//
// A failure names the fixture, the seed, every step up to the failing one and the first
// differing pixel. To replay one seed: --gtest_filter='*RetainedRepaint*' with
// GLASS_RETAINED_SEED=<seed> (and GLASS_RETAINED_KIND=<kind name> for one change kind only).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/MainForm.h"
#include "backends/headless/HeadlessDisplay.h"
#include "controls/glassbutton/luGlassButton.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "host/core/Messages.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"
#include "tests/app/ScreenSnapshot.h"

namespace glassapp::testing {
namespace {

using lu::TluGlassButton;
using lu::TluVistaPanel;

// A headless display whose desktop underlines accelerators only while Alt is held, so that
// Alt changes pixels.
class TAltUnderlineDisplay : public host::THeadlessDisplay {
 public:
  // Captions such as "&B0" give the "Alt held" change an underline to show and hide.
  bool AcceleratorsOnlyWithAlt() const override { return true; }
};

// The form's pixels lost (the desktop drew over them) and its window uncovered again: every
// window brings back what it kept and paints only what it does not hold.
void ExposeAfterLoss(host::TApplication& app, host::TCustomForm& form) {
  // Magenta stands in for the lost pixels. Where a window fails to bring its part back, it stays
  // on the form and the next snapshot differs from the one before.
  const gfx::TPixelRows rows = form.Screen().Rows();
  for (int y = 0; y < rows.Height; ++y) std::fill(rows.Row(y), rows.Row(y) + rows.Width, gfx::TRGB24{0xFF, 0x00, 0xFF});
  // The form has to learn that its pixels are gone before the window is uncovered. The paint at
  // the end then works from what the windows kept, not from what the form's screen still seems to
  // hold.
  form.ScreenOverwritten();
  form.ExposeWindow();
  app.PaintPending();
}

// A shown, active form and the controls the changes pick from.
struct TScene {
  // App is built with a reference to Display, so Display must be declared first. Members are
  // destroyed in reverse order, which also lets App go while its display still exists.
  TAltUnderlineDisplay Display;
  host::TApplication App{Display};
  host::TClassRegistry Registry;
  host::TCustomForm* Form = nullptr;
  std::vector<TluGlassButton*> Buttons;
  std::vector<TluVistaPanel*> Panels;
  // Lent to buttons that have no list of their own when their ImageIndex changes.
  host::TCustomImageList* Images = nullptr;  // the demo's glyphs, when there are any
  bool DarkTheme = false;
  // Keys sent down on their own and not yet sent up, each listed once. The key changes look here
  // to avoid sending a KeyUp for a key that was not pressed.
  std::vector<std::uint16_t> KeysHeld;

  // The classes must be registered before a fixture loads a form through Registry.
  TScene() { RegisterDemoClasses(Registry); }

  // Walks the control tree depth first, so controls nested in panels are found too. The order
  // follows the tree, which gives a control the same index in each scene built from the same form,
  // and a seed therefore picks the same targets again. Images takes the list of the first button
  // that has one.
  void Collect(host::TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
      host::TControl* child = parent.Controls(i);
      if (auto* button = dynamic_cast<TluGlassButton*>(child)) {
        Buttons.push_back(button);
        if (Images == nullptr) Images = button->Images();
      }
      if (auto* panel = dynamic_cast<TluVistaPanel*>(child)) Panels.push_back(panel);
      if (auto* win = child->AsWinControl()) Collect(*win);
    }
  }
  // Finishes the first frame, including the changes that activation brings, before a step runs.
  // What is painted afterwards is then due to the step alone.
  void ShowAndActivate() {
    Form->Show();
    App.ProcessMessages();
    Display.Activate(Form->Handle());
    App.ProcessMessages();
    App.PaintPending();
  }
  // One index runs over the buttons and then the panels: with 8 buttons and 3 panels, pick goes
  // from 0 to 10 and 9 means Panels[1]. The scene must hold at least one control, because count -
  // 1 would wrap round at zero.
  host::TControl& AnyControl(std::mt19937& random) {
    const std::size_t count = Buttons.size() + Panels.size();
    const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    if (pick < Buttons.size()) return *Buttons[pick];
    return *Panels[pick - Buttons.size()];
  }
};

// Takes no number from the generator, so the form is the same for each seed and the seed decides
// only the changes.
void BuildDemo(TScene& scene, std::mt19937&) {
  scene.Form = &LoadForm1(scene.App, scene.Registry);
  scene.Collect(*scene.Form);
}

// Both ends are included, and low must not exceed high. Callers whose upper end comes from a
// control's size clamp it with std::max for that reason.
int Between(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
bool Coin(std::mt19937& random) { return Between(random, 0, 1) == 1; }

// Panels on the form, one nested in another, two of them translucent, overlapping one
// another, with overlapping glass buttons on them and on the form; the seed places them.
void BuildGenerated(TScene& scene, std::mt19937& random) {
  auto* form = scene.App.CreateForm<host::TForm>();
  scene.Form = form;
  form->SetName("Generated");
  form->SetClientSize(260, 180);
  form->SetColor(gfx::clBtnFace);
  // The name is taken from the number of panels so far, so the panel joins scene.Panels only after
  // it is named. The form owns each panel whatever its parent is.
  const auto panel = [&](host::TWinControl* parent, lu::TvgStyle style, std::uint8_t opacity, gfx::TRect bounds) {
    auto* p = host::TComponent::Create<TluVistaPanel>(form);
    p->SetName("Panel" + std::to_string(scene.Panels.size() + 1));
    p->SetParent(parent);
    p->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    p->SetStyle(style);
    p->SetColor1(gfx::RGB(Between(random, 0, 255), 200, 255));
    p->SetColor2(gfx::RGB(40, Between(random, 0, 255), 120));
    p->SetOpacity(opacity);
    scene.Panels.push_back(p);
    return p;
  };
  TluVistaPanel* outer =
      panel(form, lu::TvgStyle::vgVista, 255, gfx::Bounds(Between(random, 0, 20), Between(random, 0, 20), 150, 120));
  // Stays within the outer panel wherever the seed puts it: at most 50 + 90 = 140 of its 150
  // columns and 40 + 70 = 110 of its 120 rows.
  TluVistaPanel* inner =
      panel(outer, lu::TvgStyle::vgSimple, 150, gfx::Bounds(Between(random, 10, 50), Between(random, 10, 40), 90, 70));
  // Reaches at most column 250 and row 170, so it stays inside the 260 by 180 form.
  panel(form, lu::TvgStyle::vgAlpha, 110, gfx::Bounds(Between(random, 110, 150), Between(random, 40, 80), 100, 90));
  // Two buttons go on each of these, eight in all. Panels[2] is the translucent panel just added
  // to the form.
  const std::array<host::TWinControl*, 4> parents = {form, outer, inner, scene.Panels[2]};
  int index = 0;
  for (host::TWinControl* parent : parents)
    for (int i = 0; i < 2; ++i) {
      auto* button = host::TComponent::Create<TluGlassButton>(form);
      button->SetName("Button" + std::to_string(index + 1));
      button->SetParent(parent);
      // The clamp keeps the range valid once a parent is narrower than 50 or lower than 25. A
      // button may still reach past its parent's edge: in a client width of 90, Left can be 40 and
      // Width 80, which also puts clipped buttons to the test.
      button->SetBounds(Between(random, 0, std::max(0, parent->ClientWidth() - 50)),
                        Between(random, 0, std::max(0, parent->ClientHeight() - 25)), Between(random, 40, 80),
                        Between(random, 20, 32));
      // The name is numbered from 1 and the caption from 0, so Button1 shows B0. Keep this in mind
      // when matching a log with a picture.
      button->SetCaption("&B" + std::to_string(index++));
      button->SetColor(gfx::RGB(Between(random, 0, 255), Between(random, 0, 255), Between(random, 0, 255)));
      button->SetTabStop(true);
      scene.Buttons.push_back(button);
    }
}

// Colours a change picks from: plain ones and system colours, which follow the theme.
gfx::TColor AnyColor(std::mt19937& random) {
  static constexpr std::array<gfx::TColor, 6> system = {gfx::clBtnFace,    gfx::clWindow,    gfx::clHighlight,
                                                        gfx::clWindowText, gfx::clBtnShadow, gfx::clInfoBk};
  // One draw in three gives a system colour. Without these, a later "theme" step would find fewer
  // colours that follow it. The upper index must match the size of the array.
  if (Between(random, 0, 2) == 0) return system[static_cast<std::size_t>(Between(random, 0, 5))];
  return gfx::RGB(Between(random, 0, 255), Between(random, 0, 255), Between(random, 0, 255));
}

// The list must not be empty, or the upper end of the draw would be -1.
template <class T>
T& Pick(std::mt19937& random, const std::vector<T*>& items) {
  return *items[static_cast<std::size_t>(Between(random, 0, static_cast<int>(items.size()) - 1))];
}

// A point on the form: inside a control most of the time, anywhere otherwise.
gfx::TPoint AnyPoint(TScene& scene, std::mt19937& random) {
  if (Between(random, 0, 3) > 0) {
    host::TControl& control = scene.AnyControl(random);
    // Goes by way of screen coordinates because a control's own position is relative to its
    // parent, which may be a nested panel.
    const gfx::TPoint origin = scene.Form->ScreenToClient(control.ClientToScreen({0, 0}));
    // The point need not reach the control picked: that one may be hidden, covered by a sibling or
    // partly outside its parent, and the point can even lie off the form. The clamp serves
    // controls without width or height.
    return {origin.X + Between(random, 0, std::max(0, control.Width() - 1)),
            origin.Y + Between(random, 0, std::max(0, control.Height() - 1))};
  }
  return {Between(random, 0, scene.Form->ClientWidth() - 1), Between(random, 0, scene.Form->ClientHeight() - 1)};
}

std::string Where(gfx::TPoint p) { return "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")"; }
const std::string& NameOf(const host::TControl& control) { return control.Name(); }

// One kind of change: applies itself to a random target and says what it did.
struct TChangeKind {
  // GLASS_RETAINED_KIND is compared with the whole of this text. It is a view, so it must refer to
  // a string that outlives the table, such as a literal.
  std::string_view Name;
  // Must take its random choices from the generator passed in, or a seed would no longer replay
  // the same steps. The returned text becomes the step's line in the failure report.
  std::function<std::string(TScene&, std::mt19937&)> Apply;
};

using TButtonChange = std::function<std::string(TluGlassButton&, TScene&, std::mt19937&)>;
using TPanelChange = std::function<std::string(TluVistaPanel&, std::mt19937&)>;

// Picks the button first and then lets change draw its values, so both come from the one seed. The
// names are joined into a line such as "Button3.Glossy=true". The lambda copies change, since it
// lives on in the table after this function returns.
TChangeKind OnButton(std::string_view name, TButtonChange change) {
  return {name, [change](TScene& scene, std::mt19937& random) {
            TluGlassButton& button = Pick(random, scene.Buttons);
            return NameOf(button) + "." + change(button, scene, random);
          }};
}

// Works as OnButton does, on the scene's panels; a panel change gets no scene, as it touches
// nothing but its panel.
TChangeKind OnPanel(std::string_view name, TPanelChange change) {
  return {name, [change](TScene& scene, std::mt19937& random) {
            TluVistaPanel& panel = Pick(random, scene.Panels);
            return NameOf(panel) + "." + change(panel, random);
          }};
}

std::string ColorText(gfx::TColor color) {
  std::ostringstream text;
  text << "0x" << std::hex << color;
  return text.str();
}

// Puts the control on top of its siblings, or beneath all of them.
void Restack(host::TControl& control, bool toFront) {
  // Read before the control is taken out, because SetParent(nullptr) clears it.
  host::TWinControl* parent = control.Parent();
  // Gathered beforehand, since the loop below changes the parent's list while it runs.
  std::vector<host::TControl*> others;
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (parent->Controls(i) != &control) others.push_back(parent->Controls(i));
  control.SetParent(nullptr);
  control.SetParent(parent);
  // Adding a control back puts it on top, so sending one to the back means adding the others again
  // after it, in their old order. With A, B, C from bottom to top and B to go down, the order
  // becomes A, C, B, then C, B, A, then B, A, C.
  if (!toFront)
    for (host::TControl* other : others) {
      other->SetParent(nullptr);
      other->SetParent(parent);
    }
}

// The order of the rows is part of what a seed means: mixed runs draw a row by its index, and the
// single runs choose a seed by it. A row inserted in the middle changes what known seeds do, so
// replay a reported failure before editing the table.
std::vector<TChangeKind> ChangeKinds() {
  using namespace lu;
  return {
      OnButton("button colours",
               [](TluGlassButton& b, TScene&, std::mt19937& r) {
                 const gfx::TColor c = AnyColor(r);
                 // The property is drawn after the colour, in a statement of its own, so the two
                 // draws keep their order. A colour for a state the button is not in may change no
                 // pixel, and the step is compared all the same.
                 switch (Between(r, 0, 4)) {
                   case 0: b.SetColor(c); return "Color=" + ColorText(c);
                   case 1: b.SetColorDown(c); return "ColorDown=" + ColorText(c);
                   case 2: b.SetColorFocused(c); return "ColorFocused=" + ColorText(c);
                   case 3: b.SetColorShadow(c); return "ColorShadow=" + ColorText(c);
                   default: b.SetColorDisabled(c); return "ColorDisabled=" + ColorText(c);
                 }
               }),
      OnButton("button ColorFrame",
               [](TluGlassButton& b, TScene&, std::mt19937& r) {
                 const gfx::TColor c = AnyColor(r);
                 b.SetColorFrame(c);
                 return "ColorFrame=" + ColorText(c);
               }),
      OnButton(
          "button Caption",
          [](TluGlassButton& b, TScene&, std::mt19937& r) {
            // An empty text, an accelerator, a text likely to be wider than its button, a doubled
            // ampersand and a single letter. The draw below must cover exactly these five.
            static constexpr std::array<std::string_view, 5> captions = {"", "&Go", "Much longer caption", "A&&B", "x"};
            const std::string_view caption = captions[static_cast<std::size_t>(Between(r, 0, 4))];
            b.SetCaption(caption);
            return "Caption='" + std::string(caption) + "'";
          }),
      OnButton("button Glossy",
               [](TluGlassButton& b, TScene&, std::mt19937&) {
                 b.SetGlossy(!b.Glossy());
                 // Reads the property back after setting it, so the report tells what the button
                 // took, not what was asked for. The other switches do the same.
                 return std::string("Glossy=") + (b.Glossy() ? "true" : "false");
               }),
      OnButton("button GlossyLevel",
               [](TluGlassButton& b, TScene&, std::mt19937& r) {
                 const auto level = static_cast<std::uint8_t>(Between(r, 0, 255));
                 b.SetGlossyLevel(level);
                 return "GlossyLevel=" + std::to_string(level);
               }),
      OnButton("button ShadowStyle",
               [](TluGlassButton& b, TScene&, std::mt19937& r) {
                 // The number is cast straight to the enumeration, so the range has to follow its
                 // values; a style added later is not drawn until the upper end grows. This holds
                 // for GlyphPos, TextAlign and the panel's Style too.
                 const int style = Between(r, 0, 2);
                 b.SetShadowStyle(static_cast<TShadowStyle>(style));
                 return "ShadowStyle=" + std::to_string(style);
               }),
      OnButton("button Flat",
               [](TluGlassButton& b, TScene&, std::mt19937&) {
                 b.SetFlat(!b.Flat());
                 return std::string("Flat=") + (b.Flat() ? "true" : "false");
               }),
      OnButton("button DuoStyle",
               [](TluGlassButton& b, TScene&, std::mt19937&) {
                 b.SetDuoStyle(!b.DuoStyle());
                 return std::string("DuoStyle=") + (b.DuoStyle() ? "true" : "false");
               }),
      OnButton("button Arrow",
               [](TluGlassButton& b, TScene&, std::mt19937&) {
                 b.SetArrow(!b.Arrow());
                 return std::string("Arrow=") + (b.Arrow() ? "true" : "false");
               }),
      OnButton("button Enabled",
               [](TluGlassButton& b, TScene&, std::mt19937&) {
                 b.SetEnabled(!b.Enabled());
                 return std::string("Enabled=") + (b.Enabled() ? "true" : "false");
               }),
      OnButton("button ImageIndex",
               [](TluGlassButton& b, TScene& s, std::mt19937& r) {
                 // In the demo, a button without images borrows the list found by Collect. The
                 // generated form sets no list, so there the index changes with no image behind
                 // it.
                 if (b.Images() == nullptr && s.Images != nullptr) b.SetImages(s.Images);
                 // Includes -1, the usual index for no image.
                 const int index = Between(r, -1, 3);
                 b.SetImageIndex(index);
                 return "ImageIndex=" + std::to_string(index);
               }),
      OnButton("button GlyphPos",
               [](TluGlassButton& b, TScene&, std::mt19937& r) {
                 const int pos = Between(r, 0, 3);
                 b.SetGlyphPos(static_cast<TGlyphPos>(pos));
                 return "GlyphPos=" + std::to_string(pos);
               }),
      OnButton("button TextAlign",
               [](TluGlassButton& b, TScene&, std::mt19937& r) {
                 const int align = Between(r, 0, 2);
                 b.SetTextAlign(static_cast<TTextAlign>(align));
                 return "TextAlign=" + std::to_string(align);
               }),
      OnButton("button Down",
               [](TluGlassButton& b, TScene&, std::mt19937&) {
                 b.SetDown(!b.Down());
                 return std::string("Down=") + (b.Down() ? "true" : "false");
               }),
      OnButton("button AltRender",
               [](TluGlassButton& b, TScene&, std::mt19937&) {
                 b.SetAltRender(!b.AltRender());
                 return std::string("AltRender=") + (b.AltRender() ? "true" : "false");
               }),
      OnButton("button SingleBorder",
               [](TluGlassButton& b, TScene&, std::mt19937&) {
                 b.SetSingleBorder(!b.SingleBorder());
                 return std::string("SingleBorder=") + (b.SingleBorder() ? "true" : "false");
               }),
      OnButton("button Font",
               [](TluGlassButton& b, TScene&, std::mt19937& r) {
                 const int size = Between(r, 7, 14);
                 const gfx::TColor color = AnyColor(r);
                 const bool bold = Coin(r);
                 // The font object is changed in place, without a setter of the button, so the
                 // button has to hear of the change from its font. Each of these calls is a change
                 // of its own that must lead to a repaint.
                 b.Font().SetSize(size);
                 b.Font().SetColor(color);
                 b.Font().SetStyle(bold ? host::TFontStyles{host::TFontStyle::fsBold} : host::TFontStyles{});
                 return "Font=" + std::to_string(size) + "pt " + ColorText(color) + (bold ? " bold" : "");
               }),
      OnPanel("panel Style",
              [](TluVistaPanel& p, std::mt19937& r) {
                const int style = Between(r, 0, 4);
                p.SetStyle(static_cast<TvgStyle>(style));
                return "Style=" + std::to_string(style);
              }),
      OnPanel("panel colours",
              [](TluVistaPanel& p, std::mt19937& r) {
                const int which = Between(r, 1, 4);
                const gfx::TColor c = AnyColor(r);
                if (which == 1) p.SetColor1(c);
                if (which == 2) p.SetColor2(c);
                if (which == 3) p.SetColor3(c);
                if (which == 4) p.SetColor4(c);
                return "Color" + std::to_string(which) + "=" + ColorText(c);
              }),
      OnPanel("panel Opacity",
              [](TluVistaPanel& p, std::mt19937& r) {
                // Half of the draws are fully opaque, so panels often cross between covering what
                // is beneath them and blending with it. A plain draw from 0 to 255 would give 255
                // only once in 256.
                const auto opacity = static_cast<std::uint8_t>(Coin(r) ? 255 : Between(r, 0, 254));
                p.SetOpacity(opacity);
                return "Opacity=" + std::to_string(opacity);
              }),
      OnPanel("panel Frames",
              [](TluVistaPanel& p, std::mt19937& r) {
                TFrameOptions frames;
                std::string text;
                // Each side is in or out by its own coin toss, so no sides and all four both
                // occur. The report lists the sides by number and leaves out the frame colour,
                // which only a replay of the seed brings back.
                for (TFrameOption f :
                     {TFrameOption::frLeft, TFrameOption::frTop, TFrameOption::frRight, TFrameOption::frBottom})
                  if (Coin(r)) {
                    frames.Include(f);
                    text += std::to_string(static_cast<int>(f));
                  }
                p.SetFrames(frames);
                p.SetColorFrame(AnyColor(r));
                return "Frames=[" + text + "]";
              }),
      OnPanel("panel BorderStyle",
              [](TluVistaPanel& p, std::mt19937&) {
                p.SetBorderStyle(p.BorderStyle() == host::TBorderStyle::bsNone ? host::TBorderStyle::bsSingle
                                                                               : host::TBorderStyle::bsNone);
                return std::string("BorderStyle=") +
                       (p.BorderStyle() == host::TBorderStyle::bsNone ? "none" : "single");
              }),
      OnPanel("panel Center",
              [](TluVistaPanel& p, std::mt19937&) {
                p.SetCenter(!p.Center());
                return std::string("Center=") + (p.Center() ? "true" : "false");
              }),
      {"pointer move",
       [](TScene& s, std::mt19937& r) {
         const gfx::TPoint p = AnyPoint(s, r);
         s.Display.MovePointer(s.Form->Handle(), p.X, p.Y);
         return "MovePointer" + Where(p);
       }},
      {"pointer leaves",
       [](TScene& s, std::mt19937&) {
         s.Display.LeaveWindow(s.Form->Handle());
         return std::string("LeaveWindow");
       }},
      {"button press or release",
       [](TScene& s, std::mt19937& r) {
         const gfx::TPoint p = AnyPoint(s, r);
         s.Display.Wait(1000);  // no double clicks
         // Presses and releases are drawn separately. A button can thus stay pressed over several
         // steps while its properties change, and a release can come with no press before it.
         const bool press = Coin(r);
         if (press)
           s.Display.Press(s.Form->Handle(), host::TMouseButton::mbLeft, p.X, p.Y);
         else
           s.Display.Release(s.Form->Handle(), host::TMouseButton::mbLeft, p.X, p.Y);
         return std::string(press ? "Press" : "Release") + Where(p);
       }},
      {"keys",
       [](TScene& s, std::mt19937& r) {
         static constexpr std::array<std::uint16_t, 6> keys = {host::VK_TAB,  host::VK_SPACE, host::VK_RIGHT,
                                                               host::VK_LEFT, host::VK_DOWN,  host::VK_RETURN};
         const std::uint16_t key = keys[static_cast<std::size_t>(Between(r, 0, 5))];
         const bool held = std::ranges::find(s.KeysHeld, key) != s.KeysHeld.end();
         const int how = Between(r, 0, 2);  // 0 whole key, 1 down, 2 up
         // A key that is not held cannot come up, so such a draw turns into a whole key press. For
         // example, 2 for Space sends KeyUp if Space is listed in KeysHeld, and otherwise down and
         // up together.
         if (how == 0 || (how == 2 && !held)) {
           s.Display.Key(s.Form->Handle(), key);
           return "Key " + std::to_string(key);
         }
         if (how == 1) {
           s.Display.KeyDown(s.Form->Handle(), key);
           // A second KeyDown for a held key is still sent, as when a key repeats, but the key is
           // listed only once.
           if (!held) s.KeysHeld.push_back(key);
           return "KeyDown " + std::to_string(key);
         }
         s.Display.KeyUp(s.Form->Handle(), key);
         std::erase(s.KeysHeld, key);
         return "KeyUp " + std::to_string(key);
       }},
      {"focus",
       [](TScene& s, std::mt19937& r) {
         TluGlassButton& b = Pick(r, s.Buttons);
         // A button that cannot take the focus, for instance a disabled one, is left alone, and
         // the report line reads the same either way.
         if (b.CanFocus()) b.SetFocus();
         return NameOf(b) + ".SetFocus";
       }},
      {"Alt held",
       [](TScene& s, std::mt19937&) {
         // Switches Alt over on each call. Alt stays down over the steps between, so other changes
         // are painted with the underlines showing as well.
         const bool held = std::ranges::find(s.KeysHeld, host::VK_MENU) != s.KeysHeld.end();
         if (held) {
           s.Display.KeyUp(s.Form->Handle(), host::VK_MENU);
           std::erase(s.KeysHeld, host::VK_MENU);
         } else {
           s.Display.KeyDown(s.Form->Handle(), host::VK_MENU);
           s.KeysHeld.push_back(host::VK_MENU);
         }
         return std::string(held ? "KeyUp Alt" : "KeyDown Alt");
       }},
      {"move and resize",
       [](TScene& s, std::mt19937& r) {
         host::TControl& c = s.AnyControl(r);
         const host::TWinControl& parent = *c.Parent();
         // Sizes go up to two thirds of the parent, and positions may leave up to half the control
         // past the right or bottom edge. In a client width of 150, width is at most 100; with
         // width 60, left goes up to 120, which keeps 30 columns inside. The clamps keep each
         // range valid when the parent is very small.
         const int width = Between(r, 10, std::max(10, parent.ClientWidth() * 2 / 3));
         const int height = Between(r, 10, std::max(10, parent.ClientHeight() * 2 / 3));
         const int left = Between(r, -10, std::max(0, parent.ClientWidth() - width / 2));
         const int top = Between(r, -10, std::max(0, parent.ClientHeight() - height / 2));
         c.SetBounds(left, top, width, height);
         return NameOf(c) + ".SetBounds(" + std::to_string(left) + "," + std::to_string(top) + "," +
                std::to_string(width) + "," + std::to_string(height) + ")";
       }},
      {"stacking order",
       [](TScene& s, std::mt19937& r) {
         host::TControl& c = s.AnyControl(r);
         const bool toFront = Coin(r);
         Restack(c, toFront);
         return NameOf(c) + (toFront ? ".BringToFront" : ".SendToBack");
       }},
      {"parent",
       [](TScene& s, std::mt19937& r) {
         TluGlassButton& b = Pick(r, s.Buttons);
         // Zero stands for the form and n for Panels[n - 1]. Only buttons change parents, since a
         // panel could otherwise be drawn as its own parent. The bounds are not adapted here, so a
         // button may end up outside the panel it moves to.
         const int pick = Between(r, 0, static_cast<int>(s.Panels.size()));
         host::TWinControl* parent =
             pick == 0 ? static_cast<host::TWinControl*>(s.Form) : s.Panels[static_cast<std::size_t>(pick - 1)];
         b.SetParent(parent);
         return NameOf(b) + ".Parent=" + NameOf(*parent);
       }},
      {"visibility",
       [](TScene& s, std::mt19937& r) {
         host::TControl& c = s.AnyControl(r);
         // Hidden controls stay among those AnyControl picks, so a later step can show them again.
         // Hiding a panel takes everything on it off the screen too.
         c.SetVisible(!c.Visible());
         return NameOf(c) + ".Visible=" + (c.Visible() ? "true" : "false");
       }},
      {"theme",
       [](TScene& s, std::mt19937&) {
         s.DarkTheme = !s.DarkTheme;
         // Replaces the system colours of the whole application, so a window is affected only
         // where its colours name system ones.
         s.App.SetSystemColors(s.DarkTheme ? gfx::DarkSystemColors() : gfx::StandardSystemColors());
         return std::string(s.DarkTheme ? "dark theme" : "standard theme");
       }},
      {"scale",
       [](TScene& s, std::mt19937& r) {
         static constexpr std::array<int, 3> resolutions = {96, 120, 144};
         const int ppi = resolutions[static_cast<std::size_t>(Between(r, 0, 2))];
         // Sets an absolute resolution, where 96 is the usual 100 % and 144 is 150 %. The same
         // value may be drawn twice running, and the step then has nothing to rescale.
         s.Display.ChangePixelsPerInch(s.Form->Handle(), ppi);
         return "ChangePixelsPerInch(" + std::to_string(ppi) + ")";
       }},
      {"form colour",
       [](TScene& s, std::mt19937& r) {
         const gfx::TColor c = AnyColor(r);
         s.Form->SetColor(c);
         return "Form.Color=" + ColorText(c);
       }},
      {"form size",
       [](TScene& s, std::mt19937& r) {
         // The range lies on both sides of the generated form's 260 by 180, so a step may cut
         // controls off or uncover new ground.
         const int width = Between(r, 120, 460), height = Between(r, 90, 280);
         s.Display.Resize(s.Form->Handle(), width, height);
         return "Resize(" + std::to_string(width) + "," + std::to_string(height) + ")";
       }},
      {"activation",
       [](TScene& s, std::mt19937&) {
         // Kept from before the call, which changes it, so that the report names the right
         // direction.
         const bool active = s.Form->Active();
         if (active)
           s.Display.Deactivate(s.Form->Handle());
         else
           s.Display.Activate(s.Form->Handle());
         // With Alt still listed, the next "Alt held" step would send a KeyUp to a form that no
         // longer takes the key to be down.
         std::erase(s.KeysHeld, host::VK_MENU);  // the form forgets Alt when it loses the keyboard
         return std::string(active ? "Deactivate" : "Activate");
       }},
  };
}

// Build must set the scene's Form and fill Buttons and Panels with at least one control each,
// because the changes pick from both lists without looking whether they are empty. Name ends up in
// the test's name, so it may hold only letters, digits and underscores.
struct TFixture {
  std::string_view Name;
  std::function<void(TScene&, std::mt19937&)> Build;
};

const std::array<TFixture, 2> kFixtures = {{{"demo", BuildDemo}, {"generated", BuildGenerated}}};

// Fixed seeds, so that every run makes the same changes; a failure prints its seed.
// Chosen so that the whole test stays at a few seconds in the sanitizer build.
constexpr std::array<std::uint32_t, 3> kSeeds = {20261225u, 7u, 424242u};
// Counted for each seed of the mixed run, so one fixture makes 3 * 30 = 90 steps, and each step
// repaints the form twice more for its comparisons.
constexpr int kStepsPerSeed = 30;
// Kept low because it is multiplied by the number of change kinds.
constexpr int kStepsPerKind = 6;

// The text is read as a decimal number, and one that does not start with digits counts as seed 0.
// Without the variable the fixed seeds are used.
std::optional<std::uint32_t> SeedFromEnvironment() {
  if (const char* text = std::getenv("GLASS_RETAINED_SEED"))
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
  return std::nullopt;
}

// Runs steps random changes drawn from kinds on a fresh scene; returns the failure report
// (seed, steps so far, first differing pixel), or an empty string.
std::string RunSeed(const TFixture& fixture, std::uint32_t seed, const std::vector<const TChangeKind*>& kinds,
                    int steps) {
  // One generator serves both the building of the form and the steps. A draw added to a Build
  // function therefore shifts all the steps that follow it.
  std::mt19937 random(seed);
  TScene scene;
  // Builds the form before it is shown, so its first frame already holds all the controls.
  fixture.Build(scene, random);
  scene.ShowAndActivate();
  std::string log;
  for (int step = 0; step < steps; ++step) {
    const TChangeKind& kind = *kinds[static_cast<std::size_t>(Between(random, 0, static_cast<int>(kinds.size()) - 1))];
    // The report keeps the steps from the start, since a difference may need an earlier change,
    // such as a held key or a nested parent, to show at all.
    log += "  " + std::to_string(step) + " [" + std::string(kind.Name) + "] " + kind.Apply(scene, random) + "\n";
    // The messages come first because handling them can invalidate further windows; the paint then
    // covers those as well.
    scene.App.ProcessMessages();
    scene.App.PaintPending();
    const TSnapshot painted = Snapshot(*scene.Form);
    // Comes before the repaint from nothing on purpose. The uncovering has to work with the pixels
    // kept from the ordinary paint; after a full repaint, a stale copy in a window would have been
    // replaced and would go unnoticed.
    ExposeAfterLoss(scene.App, *scene.Form);
    const std::string exposed = FirstDifference(painted, Snapshot(*scene.Form), "painted", "uncovered");
    RepaintFromNothing(scene.App, *scene.Form);
    const TSnapshot fresh = Snapshot(*scene.Form);
    const std::string difference = FirstDifference(painted, fresh);
    // The run goes on only if both comparisons found nothing, and it ends at the first step that
    // differs, since later steps would start from a picture already known to be wrong.
    if (difference.empty() && exposed.empty()) continue;
    // A second repaint from nothing tells a stale window from a paint that depends on what
    // the window held before.
    RepaintFromNothing(scene.App, *scene.Form);
    // If this is empty, a full repaint gives a steady result and the ordinary paint has left
    // something stale. If not, the painting itself depends on earlier pixels.
    const std::string again = FirstDifference(fresh, Snapshot(*scene.Form));
    const std::string where = "fixture " + std::string(fixture.Name) + ", seed " + std::to_string(seed) + ", step " +
                              std::to_string(step) + ": ";
    return where + (difference.empty() ? "" : "repaint against from nothing: " + difference + "\n") +
           (exposed.empty() ? "" : "uncovered with the kept pixels against the repaint: " + exposed + "\n") +
           (again.empty() ? "" : "a second repaint from nothing differs from the first: " + again + "\n") + "steps:\n" +
           log;
  }
  return {};
}

// The rows a run takes: the one kind GLASS_RETAINED_KIND names, else all.
bool Selected(std::string_view name) {
  const char* only = std::getenv("GLASS_RETAINED_KIND");
  // An unset variable selects every kind; otherwise the name must match in full, including case
  // and spaces, as in "button Glossy".
  return only == nullptr || name == only;
}

// The parameter is an index into kFixtures, so the two tests below run once for each fixture.
class RetainedRepaint : public ::testing::TestWithParam<std::size_t> {};

// Every enabled change kind mixed together, over the fixed seeds (or the one seed asked for).
TEST_P(RetainedRepaint, MixedChangesRepaintAsFromNothing) {
  const TFixture& fixture = kFixtures[GetParam()];
  // Must outlive kinds, which holds pointers into it, and must not grow after they are taken.
  const std::vector<TChangeKind> all = ChangeKinds();
  std::vector<const TChangeKind*> kinds;
  for (const TChangeKind& kind : all)
    if (Selected(kind.Name)) kinds.push_back(&kind);
  // A misspelt name fails here, while the test of single kinds would just skip every row. The
  // variable is certainly set at this point, as all kinds are selected without it, so its text can
  // be printed.
  ASSERT_FALSE(kinds.empty()) << "no change kind named " << std::getenv("GLASS_RETAINED_KIND");
  std::vector<std::uint32_t> seeds(kSeeds.begin(), kSeeds.end());
  if (const auto seed = SeedFromEnvironment()) seeds = {*seed};
  for (const std::uint32_t seed : seeds) {
    const std::string failure = RunSeed(fixture, seed, kinds, kStepsPerSeed);
    // Expects instead of asserting, so the remaining seeds still run and report after a failure.
    EXPECT_TRUE(failure.empty()) << failure;
  }
}

// Each enabled change kind on its own, so that a fault shows under the kind that has it.
TEST_P(RetainedRepaint, EachChangeKindAloneRepaintsAsFromNothing) {
  const TFixture& fixture = kFixtures[GetParam()];
  const std::vector<TChangeKind> all = ChangeKinds();
  const std::optional<std::uint32_t> asked = SeedFromEnvironment();
  // The index counts skipped kinds as well, so a kind run alone through GLASS_RETAINED_KIND gets
  // the seed it has in a full run. Kind 4, for example, takes 4 % 3 = 1, which is seed 7.
  for (std::size_t i = 0; i < all.size(); ++i) {
    const TChangeKind& kind = all[i];
    if (!Selected(kind.Name)) continue;
    // One run per kind, the kinds taking the seeds in turn.
    const std::uint32_t seed = asked ? *asked : kSeeds[i % kSeeds.size()];
    const std::string failure = RunSeed(fixture, seed, {&kind}, kStepsPerKind);
    EXPECT_TRUE(failure.empty()) << "[" << kind.Name << " alone] " << failure;
  }
}

// The range leaves out its upper end, so it yields 0 and 1 for the two fixtures.
INSTANTIATE_TEST_SUITE_P(Fixtures, RetainedRepaint, ::testing::Range<std::size_t>(0, kFixtures.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(kFixtures[info.param].Name);
                         });

// The smallest forms that show one fault each: a form with a few controls, one change.
struct TSmallForm {
  // The order of these members matters: App needs Display, and Form is created through App while
  // the members are being initialised.
  TAltUnderlineDisplay Display;
  host::TApplication App{Display};
  host::TForm* Form = App.CreateForm<host::TForm>();

  TSmallForm() {
    Form->SetClientSize(200, 120);
    Form->SetColor(gfx::clBtnFace);
  }
  // Fully opaque panels get the vgVista style and all others vgSimple, so a case chooses between
  // covering and blending by the opacity alone. The form owns the panel, so the reference stays
  // good as long as the form lives.
  TluVistaPanel& Panel(host::TWinControl& parent, gfx::TRect bounds, std::uint8_t opacity = 255) {
    auto* panel = host::TComponent::Create<TluVistaPanel>(Form);
    panel->SetParent(&parent);
    panel->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    panel->SetStyle(opacity == 255 ? lu::TvgStyle::vgVista : lu::TvgStyle::vgSimple);
    panel->SetOpacity(opacity);
    return *panel;
  }
  // Controls added later lie above earlier siblings, which the overlapping cases rely on. The tab
  // stop lets the focus cases use any button made here.
  TluGlassButton& Button(host::TWinControl& parent, gfx::TRect bounds, std::string_view caption = "&Ok") {
    auto* button = host::TComponent::Create<TluGlassButton>(Form);
    button->SetParent(&parent);
    button->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    button->SetCaption(caption);
    button->SetTabStop(true);
    return *button;
  }
};

struct TSmallCase {
  // Turned into a test name with an underscore for each character that is not a letter or digit,
  // so two names must differ in more than punctuation.
  std::string_view Name;
  // Builds the controls and returns the change, which runs once the form is shown.
  std::function<std::function<void()>(TSmallForm&)> Build;
};

// The list is built on the first call and is the same one afterwards, so the indexes handed out as
// test parameters stay valid.
const std::vector<TSmallCase>& SmallCases() {
  static const std::vector<TSmallCase> cases = {
      // A panel clips its children, yet its change reaches the glass button on it, which
      // shows the panel through its face.
      {"panel colour under a glass button",
       [](TSmallForm& f) -> std::function<void()> {
         TluVistaPanel& panel = f.Panel(*f.Form, gfx::Bounds(0, 0, 160, 100));
         f.Button(panel, gfx::Bounds(20, 20, 80, 30));
         // Runs long after Build has returned. This works because panel refers to a control owned
         // by the form, not to a local object; the other cases depend on the same.
         return [&panel] { panel.SetColor1(gfx::clRed); };
       }},
      // The same for a translucent panel on a panel, which blends over the parent image.
      {"panel colour under a translucent panel",
       [](TSmallForm& f) -> std::function<void()> {
         TluVistaPanel& outer = f.Panel(*f.Form, gfx::Bounds(0, 0, 160, 100));
         // An opacity of 128 lets about half of the outer panel through, so its new colour must
         // show here too.
         f.Panel(outer, gfx::Bounds(20, 20, 100, 60), 128);
         return [&outer] { outer.SetColor1(gfx::clRed); };
       }},
      // The form's colour reaches the glass buttons on it.
      {"form colour under a glass button",
       [](TSmallForm& f) -> std::function<void()> {
         f.Button(*f.Form, gfx::Bounds(20, 20, 80, 30));
         return [&f] { f.Form->SetColor(gfx::clRed); };
       }},
      // Hiding a control repaints the sibling beneath where it was covered, although the
      // parent clips its children.
      {"hidden sibling above a glass button",
       [](TSmallForm& f) -> std::function<void()> {
         f.Button(*f.Form, gfx::Bounds(10, 10, 80, 30), "&Under");
         // The two buttons share columns 50 to 90 and rows 20 to 40. That is the part of the lower
         // one that must be painted when the upper one goes.
         TluGlassButton& above = f.Button(*f.Form, gfx::Bounds(50, 20, 80, 30), "&Over");
         return [&above] { above.SetVisible(false); };
       }},
      // Moving a control away likewise.
      {"sibling above a glass button moves away",
       [](TSmallForm& f) -> std::function<void()> {
         f.Button(*f.Form, gfx::Bounds(10, 10, 80, 30), "&Under");
         TluGlassButton& above = f.Button(*f.Form, gfx::Bounds(50, 20, 80, 30), "&Over");
         // The new place begins at column 100, clear of the lower button, which ends at 90, so the
         // whole shared part is uncovered.
         return [&above] { above.SetBounds(100, 70, 80, 30); };
       }},
      // A panel's border stays beneath the siblings stacked above the panel.
      {"panel border under a sibling above",
       [](TSmallForm& f) -> std::function<void()> {
         TluVistaPanel& beneath = f.Panel(*f.Form, gfx::Bounds(0, 0, 100, 80));
         // Covers the lower right corner of the first panel, from column 60 and row 40 on, so a
         // border drawn without regard to stacking would run across it.
         f.Panel(*f.Form, gfx::Bounds(60, 40, 100, 70));
         return [&beneath] { beneath.SetBorderStyle(host::TBorderStyle::bsSingle); };
       }},
      // The same for a sibling stacked above the panel's parent.
      {"panel border under a sibling above its parent",
       [](TSmallForm& f) -> std::function<void()> {
         TluVistaPanel& outer = f.Panel(*f.Form, gfx::Bounds(0, 0, 120, 100));
         TluVistaPanel& inner = f.Panel(outer, gfx::Bounds(10, 10, 60, 50));
         // On the form the inner panel spans columns 10 to 70 and rows 10 to 60. This button
         // starts at column 40 and row 30, so it lies over part of the right border, although it
         // is a sibling of the outer panel and not of the inner one.
         f.Button(*f.Form, gfx::Bounds(40, 30, 60, 30));
         return [&inner] { inner.SetBorderStyle(host::TBorderStyle::bsSingle); };
       }},
      // A button that reaches beyond its parent's client area: the frame colour samples the
      // corners, which the parent image does not cover there and the focus light mixes into.
      {"glass button beyond its parent repaints alike",
       [](TSmallForm& f) -> std::function<void()> {
         TluVistaPanel& panel = f.Panel(*f.Form, gfx::Bounds(0, 0, 100, 80));
         // Ends at column 120 of a panel 100 wide, so its right corners lie outside the parent.
         TluGlassButton& button = f.Button(panel, gfx::Bounds(60, 20, 60, 20));
         TluGlassButton& other = f.Button(panel, gfx::Bounds(10, 20, 40, 30));
         // The focus light reaches the top row of so low a button and mixes into the
         // corners it leaves uncovered, a little at each paint.
         return [&f, &button, &other] {
           // The paints in between make each change of focus reach the screen; without them only
           // the last state would be painted. The button is thus painted with the focus light
           // twice, the second time by the test after this returns.
           button.SetFocus();
           f.App.PaintPending();
           other.SetFocus();
           f.App.PaintPending();
           button.SetFocus();
         };
       }},
      // Enter holds the button down; another key lets go of it, and the pressed look goes.
      {"a key after Enter lets go of the button",
       [](TSmallForm& f) -> std::function<void()> {
         TluGlassButton& button = f.Button(*f.Form, gfx::Bounds(20, 20, 80, 30));
         return [&f, &button] {
           button.SetFocus();
           f.Display.KeyDown(f.Form->Handle(), host::VK_RETURN);
           // Lets the form handle Enter first, so the button is already held when the next key
           // arrives.
           f.App.ProcessMessages();
           f.Display.KeyDown(f.Form->Handle(), host::VK_DOWN);
         };
       }},
      // The same when another key comes up while Enter holds the button.
      {"a key coming up after Enter lets go of the button",
       [](TSmallForm& f) -> std::function<void()> {
         TluGlassButton& button = f.Button(*f.Form, gfx::Bounds(20, 20, 80, 30));
         return [&f, &button] {
           button.SetFocus();
           f.Display.KeyDown(f.Form->Handle(), host::VK_RETURN);
           f.App.ProcessMessages();
           // Space was never pressed here, so its release comes alone while Enter is still down.
           f.Display.KeyUp(f.Form->Handle(), host::VK_SPACE);
         };
       }},
  };
  return cases;
}

// The parameter is an index into SmallCases, so each case runs on a form of its own.
class RetainedRepaintSmallCase : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RetainedRepaintSmallCase, RepaintsAsFromNothing) {
  const TSmallCase& small = SmallCases()[GetParam()];
  TSmallForm f;
  // Building only prepares the change. It must not run before the first frame is complete, or that
  // frame would already include it and a missing invalidation could not show.
  const std::function<void()> change = small.Build(f);
  f.Form->Show();
  f.App.ProcessMessages();
  f.Display.Activate(f.Form->Handle());
  f.App.ProcessMessages();
  // Completes the first frame, so whatever the change fails to invalidate keeps its old pixels and
  // differs below.
  f.App.PaintPending();
  change();
  f.App.ProcessMessages();
  f.App.PaintPending();
  const TSnapshot painted = Snapshot(*f.Form);
  ExposeAfterLoss(f.App, *f.Form);
  // Expects instead of asserting, so the comparison with a repaint from nothing is also made when
  // this one fails.
  EXPECT_EQ(FirstDifference(painted, Snapshot(*f.Form), "painted", "uncovered"), "");
  RepaintFromNothing(f.App, *f.Form);
  EXPECT_EQ(FirstDifference(painted, Snapshot(*f.Form)), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, RetainedRepaintSmallCase, ::testing::Range<std::size_t>(0, SmallCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           std::string name;
                           // GoogleTest accepts only letters, digits and underscores in a name, so
                           // "form colour under a glass button" becomes
                           // form_colour_under_a_glass_button. The cast is needed because isalnum
                           // is undefined for negative values, which a plain char can have.
                           for (const char c : SmallCases()[info.param].Name)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace glassapp::testing
