// What the built demo form must hold, component by component: the stored values of its
// description and, where nothing is stored, the constructor values. Shared by the tests of
// the loaded form and of a form stored and read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Unit1.h"

namespace glassapp::testing {

// Compares a loaded TForm1 with fixed expected values, reading it through getters and public
// fields without changing it. ExpectWholeDemoForm is the entry point: it checks the window, the
// panels, the child order and the non-visual components, then hands each row of the button table
// to ExpectButton, which finds its button by name. A failed ASSERT leaves just the helper it
// stands in, so the remaining helpers still run and report. The sizes and font heights are those
// at 96 pixels per inch; a form laid out at another scale does not match them.
struct TButtonRow {
  const char* Name;
  // Name of the direct parent, either a panel or Form1 itself. Left and Top are relative to it,
  // not to the window.
  const char* Parent;
  int Left, Top, Width, Height;
  // Counted separately within each parent. The buttons on Form1 start at 1 because luVistaPanel4
  // holds position 0 there.
  int TabOrder;
  const char* Caption;
  gfx::TColor FontColor;
  bool Bold;
  // Six neighbours of one type: swapping two of them in a row still compiles and shows up just as
  // a failed comparison.
  gfx::TColor Color, ColorDown, ColorFocused, ColorFrame, ColorShadow, ColorDisabled;
  bool Flat;
  int GlossyLevel;
  bool AltFocus, AltRender;
  lu::TShadowStyle ShadowStyle;
  bool SingleBorder;
  lu::TGlyphPos GlyphPos;
  // -1 means no image. It is independent of HasImages: luGlassButton11 has the image list set but
  // index -1.
  int ImageIndex;
  bool HasImages;
  int ImageOffset, ImageSpacing, LightHeight;
  // From here on the fields have defaults, so a row may end after LightHeight. To set a later one,
  // a row must spell out those before it, as luGlassButton5 does to reach HasMenu.
  bool DuoStyle = false;
  bool Enabled = true;
  bool Down = false;
  // Decides two checks: the button's Action and its OnClick, which must be the form's
  // Action1Execute.
  bool BoundToAction = false;
  bool HasMenu = false;
};

// Makes GoogleTest name the button in its messages instead of printing the row's raw bytes.
inline void PrintTo(const TButtonRow& row, std::ostream* out) { *out << row.Name; }

// Colours are stored as 0x00BBGGRR, with red in the lowest byte. So 0x000080FF in a row is orange
// (red 255, green 128, blue 0), and 0x00FF8000 is a blue.
constexpr gfx::TColor kWhite = 0x00FFFFFF, kSilver = 0x00C0C0C0, kGray = 0x00808080, kBlack = 0x00000000;
constexpr gfx::TColor kYellowFocus = 0x0000FFFF, kGreyDisabled = 0x00C0C0C0;  // constructor values
// A focus colour that differs from the constructor's yellow in its blue byte, 0x80 instead of 0.
constexpr gfx::TColor kPaleYellow = 0x0080FFFF;

// Values in the rows that the description does not store are the constructor's: Flat True,
// ColorFocused 0x0000FFFF, ColorShadow black, ColorDisabled 0x00C0C0C0, SingleBorder False,
// ImageOffset and ImageSpacing 4.
inline const std::vector<TButtonRow>& ButtonRows() {
  using enum lu::TShadowStyle;
  using enum lu::TGlyphPos;
  // Built once, on the first call, and alive until the program ends, so callers may keep the
  // reference. Rows are filled by position: a new field in the middle of TButtonRow shifts the
  // values after it in each row, and since a bool converts to int, the compiler need not notice.
  // Within a parent the rows run in tab order.
  static const std::vector<TButtonRow> rows = {
      {"luGlassButton1", "luVistaPanel4", 175, 135, 69, 38, 0, "Click me... not", kBlack, true, 0x008000FF, kSilver,
       0x00FF00FF, 0x00400080, kWhite, kGreyDisabled, false, 50, false, true, ssNone, true, gpTop, 0, true, 4, 0, 169},
      {"luGlassButton3", "luVistaPanel4", 268, 110, 137, 30, 1, "Out of ideas...", kWhite, false, kWhite, kSilver,
       kYellowFocus, kWhite, kGray, kGreyDisabled, false, 25, false, false, ssNone, true, gpTop, -1, false, 4, 4, 27},
      {"luGlassButton6", "luVistaPanel4", 20, 93, 121, 38, 2, "Left Caption", kWhite, false, 0x00FF8000, 0x00FF8000,
       kPaleYellow, kBlack, kBlack, kGreyDisabled, false, 50, false, true, ssDrop, false, gpLeft, 3, true, 8, 4, 12},
      {"luGlassButton7", "luVistaPanel4", 20, 137, 119, 30, 3, "Still Center", kBlack, false, 0x00C1FFFF, kSilver,
       kYellowFocus, kBlack, kGray, kGreyDisabled, false, 75, false, true, ssNone, true, gpRight, 2, true, 6, 4, 27,
       /*DuoStyle*/ true},
      {"luGlassButton10", "luVistaPanel4", 175, 66, 82, 27, 4, "Disabled", kBlack, false, kWhite, kSilver, kPaleYellow,
       kGray, kGray, kGray, false, 50, false, false, ssNone, true, gpRight, 4, true, 4, 4, 30, false,
       /*Enabled*/ false},
      {"luGlassButton11", "luVistaPanel4", 175, 99, 82, 30, 5, "Disabled", kBlack, false, kWhite, kSilver, kPaleYellow,
       kGray, kGray, kGray, true, 50, false, false, ssNone, true, gpTop, -1, true, 4, 4, 30, false,
       /*Enabled*/ false},
      {"luGlassButton2", "luVistaPanel4", 278, 66, 119, 30, 6, "&Funny", kBlack, false, 0x00C1FFFF, kSilver,
       kYellowFocus, kBlack, kGray, kGreyDisabled, false, 75, false, false, ssNone, true, gpRight, 2, true, 6, 4, 27,
       false, true, /*Down*/ true, /*BoundToAction*/ true},
      {"luGlassButton20", "luVistaPanel5", 63, 6, 54, 42, 0, "Tools", kBlack, false, kWhite, kSilver, kPaleYellow,
       kGray, kWhite, kGreyDisabled, true, 37, false, false, ssNone, true, gpBottom, 0, true, 4, 0, 30},
      {"luGlassButton8", "luVistaPanel5", 3, 6, 54, 42, 1, "Tools", kBlack, false, kWhite, kSilver, kPaleYellow, kGray,
       kWhite, kGreyDisabled, true, 37, false, false, ssNone, true, gpTop, 1, true, 4, 0, 30},
      {"luGlassButton19", "luVistaPanel5", 123, 13, 65, 29, 2, "Left", kBlack, false, kWhite, kSilver, kPaleYellow,
       kGray, kWhite, kGreyDisabled, true, 37, false, false, ssNone, true, gpLeft, 3, true, 4, 0, 30},
      {"luGlassButton21", "luVistaPanel5", 194, 13, 65, 29, 3, "Right", kBlack, false, kWhite, kSilver, kPaleYellow,
       kGray, kWhite, kGreyDisabled, true, 37, false, false, ssNone, true, gpRight, 4, true, 4, 4, 30},
      {"luGlassButton4", "Form1", 163, 200, 59, 30, 1, "Simple", kBlack, false, kSilver, kSilver, 0x00FF8000, kBlack,
       kGray, kGreyDisabled, false, 50, true, true, ssNone, false, gpTop, -1, false, 0, 4, 12},
      {"luGlassButton9", "Form1", 98, 200, 59, 30, 2, "Color", kBlack, false, 0x000080FF, kSilver, kPaleYellow, kBlack,
       kGray, kGreyDisabled, false, 60, false, true, ssNone, false, gpTop, -1, false, 0, 0, 12},
      {"luGlassButton5", "Form1", 20, 200, 72, 30, 3, "Sample", kBlack, false, 0x00C1FFFF, kSilver, kYellowFocus,
       kBlack, kWhite, kGreyDisabled, false, 75, false, true, ssNone, true, gpTop, -1, false, 4, 4, 27,
       /*DuoStyle*/ true, true, false, false, /*HasMenu*/ true},
  };
  return rows;
}

// Every value of one button, read back through the getters.
inline void ExpectButton(const TForm1& form, const TButtonRow& row) {
  // Adds the button's name to each failure below, which would otherwise not tell which row it came
  // from.
  SCOPED_TRACE(row.Name);
  // The cast gives null both when no component has the name and when the one found is of another
  // class, so one assertion covers both.
  const auto* button = dynamic_cast<const lu::TluGlassButton*>(form.FindComponent(row.Name));
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->Parent(), nullptr);
  EXPECT_EQ(button->Parent()->Name(), row.Parent);
  EXPECT_EQ(button->Owner(), &form);
  // Bounds takes a width and height and yields edges: 175, 135, 69, 38 becomes right 244 and
  // bottom 173.
  EXPECT_EQ(button->BoundsRect(), gfx::Bounds(row.Left, row.Top, row.Width, row.Height));
  EXPECT_EQ(button->TabOrder(), row.TabOrder);
  EXPECT_EQ(button->Caption(), row.Caption);

  // Name, height and charset are the same for all the buttons, so they are written here and not in
  // the rows. The form's own font is Tahoma, so a button that wrongly inherited its parent's font
  // would fail here.
  EXPECT_EQ(button->Font().Name(), "Segoe UI");
  // A negative height measures the characters without the leading: 12 pixels at 96 per inch is 12
  // * 72 / 96 = 9 points.
  EXPECT_EQ(button->Font().Height(), -12);
  EXPECT_EQ(button->Font().Charset(), host::ANSI_CHARSET);
  EXPECT_EQ(button->Font().Color(), row.FontColor);
  EXPECT_EQ(button->Font().Style(), row.Bold ? host::TFontStyles{host::TFontStyle::fsBold} : host::TFontStyles{});
  EXPECT_FALSE(button->ParentFont());
  EXPECT_TRUE(button->TabStop());
  EXPECT_TRUE(button->Glossy());
  EXPECT_EQ(button->TextAlign(), lu::TTextAlign::taCenter);
  EXPECT_EQ(button->DropDownAlignment(), host::TPopupAlignment::paLeft);

  EXPECT_EQ(button->Color(), row.Color);
  EXPECT_EQ(button->ColorDown(), row.ColorDown);
  EXPECT_EQ(button->ColorFocused(), row.ColorFocused);
  EXPECT_EQ(button->ColorFrame(), row.ColorFrame);
  EXPECT_EQ(button->ColorShadow(), row.ColorShadow);
  EXPECT_EQ(button->ColorDisabled(), row.ColorDisabled);

  EXPECT_EQ(button->Flat(), row.Flat);
  EXPECT_EQ(button->GlossyLevel(), row.GlossyLevel);
  EXPECT_EQ(button->AltFocus(), row.AltFocus);
  EXPECT_EQ(button->AltRender(), row.AltRender);
  EXPECT_EQ(button->ShadowStyle(), row.ShadowStyle);
  EXPECT_EQ(button->SingleBorder(), row.SingleBorder);
  EXPECT_EQ(button->GlyphPos(), row.GlyphPos);
  EXPECT_EQ(button->ImageIndex(), row.ImageIndex);
  // Compares pointers, so the reference must lead to this form's own image list, not to an equal
  // one elsewhere. The menu and action checks below work the same way.
  EXPECT_EQ(button->Images(), row.HasImages ? form.ImageList1 : nullptr);
  EXPECT_EQ(button->ImageOffset(), row.ImageOffset);
  EXPECT_EQ(button->ImageSpacing(), row.ImageSpacing);
  EXPECT_EQ(button->LightHeight(), row.LightHeight);
  EXPECT_EQ(button->DuoStyle(), row.DuoStyle);
  EXPECT_EQ(button->Enabled(), row.Enabled);
  EXPECT_EQ(button->Down(), row.Down);
  EXPECT_EQ(button->DropDownMenu(), row.HasMenu ? form.pm1 : nullptr);
  EXPECT_EQ(button->Action(), row.BoundToAction ? form.Action1 : nullptr);

  // Never stored: the constructor's values.
  EXPECT_FALSE(button->Arrow());
  EXPECT_FALSE(button->FlatDown());
  EXPECT_EQ(button->PopupOffset(), 0);
  EXPECT_TRUE(button->Visible());
  EXPECT_EQ(button->Align(), host::TAlign::alNone);
  // An event converts to false while no handler is bound to it.
  EXPECT_FALSE(button->OnBeforePopup);
  EXPECT_FALSE(button->OnPopup);
  EXPECT_FALSE(button->OnMouseEnter);
  EXPECT_FALSE(button->OnMouseLeave);
  EXPECT_FALSE(button->OnDblClick);
  EXPECT_FALSE(button->OnMouseDown);
  // The bound action supplies the click event of luGlassButton2; nobody else has one.
  EXPECT_EQ(button->OnClick,
            row.BoundToAction ? host::TNotifyEvent::Bind(const_cast<TForm1*>(&form), &TForm1::Action1Execute)
                              : host::TNotifyEvent{});
}

inline void ExpectMainWindow(const TForm1& form) {
  EXPECT_EQ(form.Name(), "Form1");
  EXPECT_EQ(form.Caption(), "Form1");
  EXPECT_EQ(form.Left(), 206);
  EXPECT_EQ(form.Top(), 154);
  // The client area is checked, not the outer size, which would depend on the window frame around
  // it.
  EXPECT_EQ(form.ClientWidth(), 425);
  EXPECT_EQ(form.ClientHeight(), 239);
  // A symbolic system colour, compared as such. The test does not depend on the colour table in
  // use.
  EXPECT_EQ(form.Color(), gfx::clBtnFace);
  EXPECT_EQ(form.Font().Name(), "Tahoma");
  EXPECT_EQ(form.Font().Height(), -11);
  EXPECT_EQ(form.Font().Charset(), host::DEFAULT_CHARSET);
  EXPECT_EQ(form.Font().Color(), gfx::clWindowText);
  EXPECT_EQ(form.Font().Style(), host::TFontStyles{});
  EXPECT_EQ(form.Position(), host::TPosition::poDesigned);
}

inline void ExpectPanels(const TForm1& form) {
  // Both pointers are asserted before the references below are formed from them.
  ASSERT_NE(form.luVistaPanel4, nullptr);
  ASSERT_NE(form.luVistaPanel5, nullptr);
  const lu::TluVistaPanel& outer = *form.luVistaPanel4;
  const lu::TluVistaPanel& inner = *form.luVistaPanel5;
  EXPECT_EQ(outer.Parent(), &form);
  EXPECT_EQ(inner.Parent(), &outer);
  // With alTop a panel sits at the top edge of its parent and takes its full width, so 425 is the
  // form's client width in both rectangles and has to change with it.
  EXPECT_EQ(outer.BoundsRect(), gfx::Bounds(0, 0, 425, 194));
  EXPECT_EQ(inner.BoundsRect(), gfx::Bounds(0, 0, 425, 60));
  EXPECT_EQ(outer.Align(), host::TAlign::alTop);
  EXPECT_EQ(inner.Align(), host::TAlign::alTop);

  EXPECT_EQ(outer.Style(), lu::TvgStyle::vgImage);
  EXPECT_EQ(outer.Color1(), kWhite);
  EXPECT_EQ(outer.Color2(), kSilver);
  EXPECT_EQ(outer.Color3(), gfx::TColor{0x0000FFFF});
  EXPECT_EQ(outer.Color4(), gfx::TColor{0x00808000});
  EXPECT_EQ(outer.ColorFrame(), gfx::TColor{0x00008000});
  EXPECT_EQ(outer.Frames(), lu::TFrameOptions{});
  EXPECT_EQ(outer.Opacity(), 255);
  // The graphic must exist before its class name is read. The width and height after it are the
  // picture's own 200 x 132, not the panel's 425 x 194.
  ASSERT_NE(outer.Picture().Graphic(), nullptr);
  EXPECT_EQ(outer.Picture().Graphic()->ClassName(), "TJPEGImage");
  EXPECT_EQ(outer.Picture().Width(), 200);
  EXPECT_EQ(outer.Picture().Height(), 132);

  EXPECT_EQ(inner.Style(), lu::TvgStyle::vgSimple);
  EXPECT_EQ(inner.Color1(), kGray);
  EXPECT_EQ(inner.Color2(), kWhite);
  EXPECT_EQ(inner.Color3(), gfx::TColor{0x0000FFFF});
  EXPECT_EQ(inner.Color4(), gfx::TColor{0x00808000});
  EXPECT_EQ(inner.ColorFrame(), kGray);
  // Here just the bottom edge is framed, while the outer panel has an empty set.
  EXPECT_EQ(inner.Frames(), lu::TFrameOptions{lu::TFrameOption::frBottom});
  EXPECT_EQ(inner.Opacity(), 196);
  EXPECT_TRUE(inner.Picture().Empty());

  for (const lu::TluVistaPanel* panel : {&outer, &inner}) {
    EXPECT_EQ(panel->BorderStyle(), host::TBorderStyle::bsNone);
    EXPECT_FALSE(panel->Center());
  }
}

// Creation order is stacking order and, for the panels, tab position.
inline void ExpectChildOrder(const TForm1& form) {
  // Lists direct children in index order, so the buttons on a nested panel appear under that panel
  // and not under the form.
  auto names = [](const host::TWinControl& parent) {
    std::vector<std::string> result;
    for (int i = 0; i < parent.ControlCount(); ++i) result.push_back(parent.Controls(i)->Name());
    return result;
  };
  EXPECT_EQ(names(form), (std::vector<std::string>{"luVistaPanel4", "luGlassButton4", "luGlassButton9",
                                                   "luGlassButton5"}));
  // luVistaPanel5 comes last although it lies along the top edge: the order is that of creation,
  // not of position.
  EXPECT_EQ(names(*form.luVistaPanel4),
            (std::vector<std::string>{"luGlassButton1", "luGlassButton3", "luGlassButton6", "luGlassButton7",
                                      "luGlassButton10", "luGlassButton11", "luGlassButton2", "luVistaPanel5"}));
  EXPECT_EQ(names(*form.luVistaPanel5),
            (std::vector<std::string>{"luGlassButton20", "luGlassButton8", "luGlassButton19", "luGlassButton21"}));
  EXPECT_EQ(form.luVistaPanel4->TabOrder(), 0);
  // The seven buttons beside it on luVistaPanel4 take 0 to 6, which leaves 7 for the panel.
  EXPECT_EQ(form.luVistaPanel5->TabOrder(), 7);
}

inline void ExpectNonVisualComponents(const TForm1& form) {
  ASSERT_NE(form.ImageList1, nullptr);
  EXPECT_EQ(form.ImageList1->Count(), 8);
  EXPECT_EQ(form.ImageList1->Width(), 16);
  EXPECT_EQ(form.ImageList1->Height(), 16);
  EXPECT_EQ(form.ImageList1->ColorDepth(), host::TColorDepth::cd32Bit);

  ASSERT_NE(form.ActionList1, nullptr);
  ASSERT_NE(form.Action1, nullptr);
  EXPECT_EQ(form.ActionList1->Images(), form.ImageList1);
  // Asserted, not just expected, because the next line reads the action at index 0.
  ASSERT_EQ(form.ActionList1->ActionCount(), 1);
  EXPECT_EQ(form.ActionList1->Actions(0), form.Action1);
  const host::TAction& action = *form.Action1;
  EXPECT_EQ(action.ActionList(), form.ActionList1);
  // The button bound to this action has its own caption, "&Funny". The two must stay different,
  // which shows that the binding did not overwrite the button's stored text.
  EXPECT_EQ(action.Caption(), "&Funnier");
  // 0x4046 is the 16454 of the description: 0x4000 for Ctrl plus 0x46, the code of F.
  EXPECT_EQ(action.ShortCut(), 0x4046);
  EXPECT_EQ(action.ImageIndex(), 2);
  EXPECT_TRUE(action.AutoCheck());
  // The cast is there just to build an event to compare with; nothing is called through it, so the
  // form stays unchanged.
  EXPECT_EQ(action.OnExecute, host::TNotifyEvent::Bind(const_cast<TForm1*>(&form), &TForm1::Action1Execute));
  EXPECT_TRUE(action.Enabled());
  EXPECT_TRUE(action.Visible());
  // Stays false even though the bound button luGlassButton2 is stored with Down set. Loading must
  // not carry that state over to the action.
  EXPECT_FALSE(action.Checked());
  EXPECT_EQ(action.GroupIndex(), 0);
  EXPECT_EQ(action.Hint(), "");

  ASSERT_NE(form.pm1, nullptr);
  EXPECT_EQ(form.pm1->Alignment(), host::TPopupAlignment::paLeft);
  // Pairs each field of the form with the caption at the same place in the menu, so a field bound
  // to the wrong item is caught too. The blank at the end of "This " is part of the stored
  // caption.
  const std::vector<std::pair<host::TMenuItem*, std::string>> items = {
      {form.his1, "This "}, {form.is1, "is"}, {form.just1, "just"}, {form.a1, "a"}, {form.test1, "test"}};
  // Must stop the helper on a mismatch: the loop runs to the menu's count and indexes items with
  // it, which a longer menu would overrun.
  ASSERT_EQ(form.pm1->Count(), static_cast<int>(items.size()));
  for (int i = 0; i < form.pm1->Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(form.pm1->Items(i), items[static_cast<std::size_t>(i)].first);
    EXPECT_EQ(form.pm1->Items(i)->Caption(), items[static_cast<std::size_t>(i)].second);
    EXPECT_FALSE(form.pm1->Items(i)->OnClick);
  }
}

// Call this on a form that has been loaded but not yet used: a click on the "&Funny" button, for
// one, toggles the action's checked state, which is expected to be false here.
inline void ExpectWholeDemoForm(const TForm1& form) {
  ExpectMainWindow(form);
  ExpectPanels(form);
  ExpectChildOrder(form);
  ExpectNonVisualComponents(form);
  for (const TButtonRow& row : ButtonRows()) ExpectButton(form, row);
}

}  // namespace glassapp::testing
