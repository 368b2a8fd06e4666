// A form scaling itself to the screen's pixels per inch: positions and sizes by their edges,
// fonts, alignment, the form's own place, changes while it is shown, and the design
// resolution read from a description.
#include <gtest/gtest.h>

#include <climits>

#include "FrameworkFixture.h"
#include "host/catalog/FrameworkClasses.h"
#include "host/streaming/FormError.h"
#include "host/streaming/FormReader.h"

namespace host::testing {
namespace {

TEST(ScaleValue, RoundsHalfAwayFromZeroAndSaturates) {
  struct Case {
    int Value, M, D, Expected;
  };
  const Case cases[] = {
      {75, 2, 1, 150},    {75, 120, 96, 94},  {37, 120, 96, 46},  {-11, 120, 96, -14},  // -13.75
      {-12, 5, 8, -8},    {3, 1, 2, 2},       {-3, 1, 2, -2},     {0, 192, 96, 0},
      {INT_MAX, 2, 1, INT_MAX}, {INT_MIN, 3, 1, INT_MIN}, {INT_MAX, 1, 1, INT_MAX}, {7, 1, 0, 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScaleValue(c.Value, c.M, c.D), c.Expected) << c.Value << " * " << c.M << " / " << c.D;
}

// A form with two abutting buttons, a top-aligned strip with a child, and fonts of both kinds.
class FormScaling : public ::testing::Test, public TFrameworkFixture {
 protected:
  FormScaling() : TFrameworkFixture(301, 151) {
    Form->Font().SetHeight(-11);
    Strip = Add(Form, 0, 0, 10, 30);
    Strip->ControlStyle().Include(TControlStyleFlag::csAcceptsControls);
    Strip->SetAlign(TAlign::alTop);
    Inner = Add(Strip, 5, 3, 40, 21);
    Left = Add(Form, 7, 50, 37, 25);
    Right = Add(Form, 44, 50, 38, 25);
    Right->Font().SetHeight(-12);  // its own font from now on
  }
  TProbeControl* Add(TWinControl* parent, int l, int t, int w, int h) {
    auto* c = TComponent::Create<TProbeControl>(Form);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
  }
  TProbeControl* Strip = nullptr;
  TProbeControl* Inner = nullptr;
  TProbeControl* Left = nullptr;
  TProbeControl* Right = nullptr;
};

TEST_F(FormScaling, AtTheDesignResolutionNothingChanges) {
  ShowAndActivate();
  EXPECT_EQ(Form->PixelsPerInch(), 96);
  EXPECT_EQ(Form->BoundsRect(), gfx::Bounds(10, 20, 301, 151));
  EXPECT_EQ(Left->BoundsRect(), gfx::Bounds(7, 50, 37, 25));
  EXPECT_EQ(Strip->BoundsRect(), gfx::Bounds(0, 0, 301, 30));
  EXPECT_EQ(Left->Font().Height(), -11);
}

TEST_F(FormScaling, DoubleResolutionDoublesEverythingButTheFormsPlace) {
  Display.SetPixelsPerInch(192);
  ShowAndActivate();
  EXPECT_EQ(Form->PixelsPerInch(), 192);
  EXPECT_EQ(Form->BoundsRect(), gfx::Bounds(10, 20, 602, 302));
  EXPECT_EQ(Form->Screen().Width(), 602);
  EXPECT_EQ(Left->BoundsRect(), gfx::Bounds(14, 100, 74, 50));
  EXPECT_EQ(Inner->BoundsRect(), gfx::Bounds(10, 6, 80, 42));
  // Aligned to the top of the form at its new width, with its height doubled.
  EXPECT_EQ(Strip->BoundsRect(), gfx::Bounds(0, 0, 602, 60));
  // The parent's font reaches ParentFont controls; a control's own font scales itself.
  EXPECT_EQ(Form->Font().Height(), -22);
  EXPECT_EQ(Left->Font().Height(), -22);
  EXPECT_TRUE(Left->ParentFont());
  EXPECT_EQ(Right->Font().Height(), -24);
  EXPECT_FALSE(Right->ParentFont());
  // Points stay points at the new resolution.
  EXPECT_EQ(Left->Font().Size(), 8);
  EXPECT_EQ(Left->Font().PixelsPerInch(), 192);
  // The new pixels are painted: the strip's colour reaches its new bottom row.
  EXPECT_EQ(ScreenPixel(300, 59), (gfx::TRGB24{0, 0, 255}));
}

// Edges are scaled, not widths, so 1.25 keeps abutting controls abutting although 37 and 38
// would round to 46 and 48 on their own.
TEST_F(FormScaling, FractionalScaleKeepsNeighboursTouching) {
  Display.SetPixelsPerInch(120);
  ShowAndActivate();
  EXPECT_EQ(Left->Left() + Left->Width(), Right->Left());
  EXPECT_EQ(Left->BoundsRect(), gfx::Rect(9, 63, 55, 94));
  EXPECT_EQ(Right->BoundsRect(), gfx::Rect(55, 63, 103, 94));
  EXPECT_EQ(Form->Width(), 376);  // 301 * 1.25 = 376.25
  EXPECT_EQ(Right->Font().Height(), -15);
  EXPECT_EQ(Form->DeviceScale(), gfx::TScale(5, 4));
}

TEST_F(FormScaling, AFormThatIsNotScaledKeepsItsPixels) {
  Form->SetScaled(false);
  Display.SetPixelsPerInch(192);
  ShowAndActivate();
  EXPECT_EQ(Form->PixelsPerInch(), 96);
  EXPECT_EQ(Form->Width(), 301);
  EXPECT_EQ(Left->BoundsRect(), gfx::Bounds(7, 50, 37, 25));
  Display.ChangePixelsPerInch(Form->Handle(), 288);
  EXPECT_EQ(Form->Width(), 301);
  EXPECT_TRUE(Form->DeviceScale().IsOne()) << "its controls draw their images at their own pixels too";
}

TEST_F(FormScaling, FollowsTheScreenWhileShownAndComesBackExactly) {
  ShowAndActivate();
  Display.ChangePixelsPerInch(Form->Handle(), 192);
  EXPECT_EQ(Form->PixelsPerInch(), 192);
  EXPECT_EQ(Form->DeviceScale(), gfx::TScale(2, 1));
  EXPECT_EQ(Left->BoundsRect(), gfx::Bounds(14, 100, 74, 50));
  EXPECT_EQ(Form->Screen().Height(), 302);
  Display.ChangePixelsPerInch(Form->Handle(), 96);
  EXPECT_TRUE(Form->DeviceScale().IsOne());
  EXPECT_EQ(Form->BoundsRect(), gfx::Bounds(10, 20, 301, 151));
  EXPECT_EQ(Left->BoundsRect(), gfx::Bounds(7, 50, 37, 25));
  EXPECT_EQ(Right->BoundsRect(), gfx::Bounds(44, 50, 38, 25));
  EXPECT_EQ(Right->Font().Height(), -12);
  EXPECT_EQ(ScreenPixel(150, 29), (gfx::TRGB24{0, 0, 255}));
}

// Places and sizes that scaling would take beyond a control's limits are held at them: far
// out at the last position, large at the largest size a bitmap holds.
TEST_F(FormScaling, ScaledPlacesAndSizesStayWithinTheLimits) {
  TProbeControl* far = Add(Form, MaxControlCoordinate - 10, -MaxControlCoordinate + 5, 100, 100);
  TProbeControl* wide = Add(Form, 0, 0, MaxControlSide - 1, 6000);
  Display.SetPixelsPerInch(192);
  ShowAndActivate();
  EXPECT_EQ(far->Left(), MaxControlCoordinate);
  EXPECT_EQ(far->Top(), -MaxControlCoordinate);
  EXPECT_EQ(far->Width(), 200);
  EXPECT_EQ(far->Height(), 200);
  EXPECT_EQ(wide->Width(), MaxControlSide);
  EXPECT_EQ(wide->Height(), MaxSurfacePixels / MaxControlSide);
  EXPECT_EQ(Left->BoundsRect(), gfx::Bounds(14, 100, 74, 50));
}

// A hidden form takes a new resolution the next time it is shown.
TEST_F(FormScaling, AHiddenFormScalesWhenShownAgain) {
  ShowAndActivate();
  Form->Hide();
  Display.ChangePixelsPerInch(Form->Handle(), 192);
  EXPECT_EQ(Form->Width(), 301);
  Form->Show();
  EXPECT_EQ(Form->Width(), 602);
}

class FormDesignResolution : public ::testing::Test {
 protected:
  FormDesignResolution() { RegisterFrameworkClasses(Registry); }
  TForm& Load(const std::string& body) {
    TComponent* root = CreateFormFromText(Registry, "object F: TForm\n" + body + "end\n", App, "f.form");
    auto& form = dynamic_cast<TForm&>(*root);
    App.RegisterForm(&form);
    return form;
  }
  THeadlessDisplay Display;
  TApplication App{Display};
  TClassRegistry Registry;
};

// Sizes designed at 120 pixels per inch shrink on a 96 one; the font follows.
TEST_F(FormDesignResolution, SizesOfAnotherResolutionScaleToTheScreen) {
  TForm& form = Load("  ClientWidth = 500\n  ClientHeight = 250\n  Font.Height = -15\n  PixelsPerInch = 120\n");
  EXPECT_EQ(form.PixelsPerInch(), 120);
  form.Show();
  EXPECT_EQ(form.PixelsPerInch(), 96);
  EXPECT_TRUE(form.DeviceScale().IsOne()) << "images are drawn for 96 pixels per inch";
  EXPECT_EQ(form.ClientWidth(), 400);
  EXPECT_EQ(form.ClientHeight(), 200);
  EXPECT_EQ(form.Font().Height(), -12);
}

TEST_F(FormDesignResolution, ScaledFalseIsReadAndKeepsTheSizes) {
  TForm& form = Load("  ClientWidth = 500\n  ClientHeight = 250\n  PixelsPerInch = 120\n  Scaled = False\n");
  form.Show();
  EXPECT_EQ(form.ClientWidth(), 500);
}

TEST_F(FormDesignResolution, ResolutionOutOfReasonIsAnErrorNamingTheProperty) {
  for (const char* value : {"0", "-96", "23", "2401"}) {
    try {
      Load(std::string("  PixelsPerInch = ") + value + "\n");
      ADD_FAILURE() << value << " was accepted";
    } catch (const EFormError& e) {
      EXPECT_NE(std::string(e.what()).find("PixelsPerInch"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace host::testing
