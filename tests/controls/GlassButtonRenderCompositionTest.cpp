// How a render meets its surroundings: the parent's image beneath the button, the copy to
// the window during a paint and outside one, the paint entry's canvas handling, renders
// during construction, and sizes too small for the geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GlassButtonRenderFixture.h"

namespace lu::testing {
namespace {

// Three different channel values, so a copy that swaps red and blue cannot pass unnoticed.
constexpr gfx::TRGB24 FormColour = Rgb(200, 180, 160);

TEST(GlassButtonParentImage, ShowsTheFormBeneathTheButton) {
  TButtonFixture f(300, 300, ToColor(FormColour));
  f.Button->SetParent(f.Form);
  f.Button->SetBounds(20, 200, 50, 20);
  f.Show();
  const TImage img = f.Render();
  EXPECT_EQ(img.At(0, 0), FormColour);
  EXPECT_EQ(img.At(49, 19), FormColour);
}

// Beyond the parent's client area the bitmap keeps what it held, but for its corners, which
// the frame colour samples: they take the nearest pixel the parent's image covers.
TEST(GlassButtonParentImage, KeepsOwnPixelsBeyondTheParentsEdgeButExtendsTheImageToItsCorners) {
  TButtonFixture f(100, 60, ToColor(FormColour));
  TluGlassButton& b = *f.Button;
  b.SetParent(f.Form);
  const int inside = 12;
  b.SetBounds(f.Form->ClientWidth() - inside, f.Form->ClientHeight() - 10, 40, 24);
  f.Show();
  PaintImage(TluGlassButtonAccess::Bitmap(b), TImage(40, 24, Rgb(1, 2, 3)));
  const TImage img = f.Render();
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool overParent = x < inside && y < 10;
      const bool corner = (x == 0 || x == 39) && (y == 0 || y == 23);
      ASSERT_EQ(img.At(x, y), overParent || corner ? FormColour : Rgb(1, 2, 3)) << x << ", " << y;
    }
}

// A button cut by its parent's edge, whatever its bitmap held before, shows over the parent
// the very pixels of the same button lying whole on a parent of the same colour: its frame
// takes its colour from the parent as if the parent went on past the edge. Idle, hot and
// focused (the focus light mixes into the corners between the two frame passes).
TEST(GlassButtonParentImage, CutByTheParentsEdgeDrawsTheFrameOfAWholeButton) {
  constexpr int W = 40, H = 24;
  struct TCut {
    const char* Edge;
    int Left, Top;
  };
  // On a 100 x 60 form.
  const TCut cuts[] = {{"right", 100 - 15, 20}, {"bottom", 30, 60 - 9}, {"left", -22, 20}, {"top", 30, -13},
                       {"bottom right", 100 - 6, 60 - 5}};
  enum class TState { Idle, Hot, Focused };
  for (const TState state : {TState::Idle, TState::Hot, TState::Focused}) {
    const auto render = [state](TButtonFixture& f) {
      TluGlassButton& b = *f.Button;
      b.SetFlat(false);
      b.SetTabStop(true);
      b.SetColor(gfx::RGB(40, 90, 200));
      b.SetColorFrame(gfx::RGB(250, 20, 20));
      b.SetLightHeight(H);
      f.Show();
      if (state == TState::Focused) b.SetFocus();
      f.App.ProcessMessages();
      TluGlassButtonAccess::BtnIdx(b) = state == TState::Hot ? 0 : -1;
      return f.Render();
    };
    TButtonFixture whole(200, 100, ToColor(FormColour));
    whole.Button->SetParent(whole.Form);
    whole.Button->SetBounds(50, 30, W, H);
    const TImage expected = render(whole);
    for (const TCut& cut : cuts)
      for (const gfx::TRGB24 before : {Rgb(1, 2, 3), Rgb(255, 255, 255)}) {
        TButtonFixture f(100, 60, ToColor(FormColour));
        f.Button->SetParent(f.Form);
        f.Button->SetBounds(cut.Left, cut.Top, W, H);
        PaintImage(TluGlassButtonAccess::Bitmap(*f.Button), TImage(W, H, before));
        const TImage img = render(f);
        for (int y = 0; y < H; ++y)
          for (int x = 0; x < W; ++x) {
            if (!gfx::PtInRect(f.Form->ClientRect(), {cut.Left + x, cut.Top + y})) continue;
            ASSERT_EQ(img.At(x, y), expected.At(x, y))
                << "cut by the " << cut.Edge << " edge, state " << static_cast<int>(state) << ", at " << x << ", " << y;
          }
      }
  }
}

TEST(GlassButtonParentImage, WithoutParentLeavesTheBitmapAlone) {
  TButtonFixture f;
  // There is no SetParent and no Show here, so the render has no image to fetch and the marker
  // must survive up to its last pixel, (74, 24).
  PaintImage(TluGlassButtonAccess::Bitmap(*f.Button), TImage(75, 25, Rgb(1, 2, 3)));
  const TImage img = f.Render();
  EXPECT_EQ(img.At(0, 0), Rgb(1, 2, 3));
  EXPECT_EQ(img.At(74, 24), Rgb(1, 2, 3));
}

// Copies the pixels out, so later painting does not change the result. The rectangle is in the
// form's screen coordinates and is not clipped, so it must lie within the screen. A button's
// bounds can be passed as they are only while the form is its direct parent.
TImage ScreenArea(host::TCustomForm& form, gfx::TRect r) {
  TImage img(r.Width(), r.Height());
  const gfx::TPixelRows rows = form.Screen().Rows();
  for (int y = 0; y < img.H; ++y)
    for (int x = 0; x < img.W; ++x) img.At(x, y) = rows.Row(r.Top + y)[r.Left + x];
  return img;
}

TEST(GlassButtonWindowCopy, PaintShowsTheBitmapOnScreen) {
  TButtonFixture f(120, 80, ToColor(FormColour));
  TluGlassButton& b = *f.Button;
  b.SetParent(f.Form);
  b.SetBounds(10, 12, 40, 24);
  b.SetFlat(false);
  f.Show();
  // Counted after Show, so renders made while showing do not blur the check for exactly one render
  // per paint.
  const int before = TluGlassButtonAccess::RenderCount(b);
  // Invalidate only marks the window; the paint itself happens when ProcessMessages runs.
  b.Invalidate();
  f.App.ProcessMessages();
  EXPECT_EQ(TluGlassButtonAccess::RenderCount(b), before + 1);
  EXPECT_TRUE(SameImage(ScreenArea(*f.Form, gfx::Bounds(10, 12, 40, 24)), ImageOf(TluGlassButtonAccess::Bitmap(b))));
  // The paint entry gives the canvas back and hands the control's font to the bitmap.
  EXPECT_EQ(b.Canvas().CurrentHandle(), nullptr);
  EXPECT_EQ(b.Canvas().LockCount(), 0);
  EXPECT_TRUE(TluGlassButtonAccess::Bitmap(b).Canvas().Font().SameAs(b.Font()));
}

// Renders a button directly while handling a message of its own, as input handlers do.
class TDirectRenderer : public host::TWinControl {
 public:
  static constexpr unsigned RenderNow = host::WM_USER + 40;
  TDirectRenderer(host::TComponent* owner, TluGlassButton& button) : TWinControl(owner), Button_(button) {}
  // Filled inside the message handler, before control returns to the loop, so a paint handled
  // later cannot be what brought the pixels to the screen.
  TImage ScreenRightAfter{0, 0};
  void WndProc(host::TMessage& message) override {
    // RenderNow ends here and is not passed on; all other messages go to the base class.
    if (message.Msg == RenderNow) {
      TluGlassButtonAccess::Render(Button_);
      ScreenRightAfter = ScreenArea(*ParentForm(),
                                    gfx::Bounds(Button_.Left(), Button_.Top(), Button_.Width(), Button_.Height()));
      return;
    }
    TWinControl::WndProc(message);
  }

 private:
  // Held by reference and not owned, so the button must live for as long as RenderNow can arrive.
  TluGlassButton& Button_;
};

TEST(GlassButtonWindowCopy, DirectRenderReachesTheScreenAtOnce) {
  TButtonFixture f(120, 80, ToColor(FormColour));
  TluGlassButton& b = *f.Button;
  b.SetParent(f.Form);
  b.SetBounds(10, 12, 40, 24);
  auto* renderer = host::TComponent::Create<TDirectRenderer>(f.Form, b);
  // Placed clear of the button, which spans x 10 to 49, so that the renderer's own window does not
  // cover the compared area.
  renderer->SetBounds(100, 0, 5, 5);
  renderer->SetParent(f.Form);
  f.Show();
  // The result is dropped on purpose: what Show presented must not count in the check at the end.
  f.Display.TakePresented();
  const int paintsBefore = f.App.PaintCount(b.Handle());

  // The hot frame makes the bitmap differ from the bare form. Without it, a render that never
  // reached the screen could still compare equal.
  TluGlassButtonAccess::BtnIdx(b) = 0;
  f.App.PostMessage(renderer->Handle(), TDirectRenderer::RenderNow, 0, 0);
  f.App.ProcessMessages();

  const TImage bitmap = ImageOf(TluGlassButtonAccess::Bitmap(b));
  EXPECT_NE(bitmap.At(5, 0), FormColour) << "the hot button has a frame";
  EXPECT_TRUE(SameImage(renderer->ScreenRightAfter, bitmap));
  // An unchanged paint count shows that the pixels came from the direct render and not from a
  // paint message.
  EXPECT_EQ(f.App.PaintCount(b.Handle()), paintsBefore);
  const gfx::TRegion presented = f.Display.TakePresented();
  // These are the first and last pixels of the button on the form: 10 + 40 - 1 = 49 and 12 + 24 -
  // 1 = 35.
  EXPECT_TRUE(presented.Contains({10, 12}));
  EXPECT_TRUE(presented.Contains({49, 35}));
  EXPECT_EQ(b.Canvas().CurrentHandle(), nullptr) << "the window's context is given back after the message";
}

// The window table keeps no copy of a glass button's pixels; the bitmap the paint copied
// to the screen serves instead. Whatever happened since the paint, the form's pixels lost
// and uncovered again show the button as a paint from nothing does.
TEST(GlassButtonWindowCopy, AnUncoveredButtonShowsWhatAPaintFromNothingShows) {
  struct TSince {
    const char* Name;
    std::function<void(TButtonFixture&, TluGlassButton& cover)> Apply;
    bool RendersOnExpose;
  };
  const TSince cases[] = {
      {"nothing", [](TButtonFixture&, TluGlassButton&) {}, false},
      // Input renders at once, outside a paint, into the bitmap the window keeps.
      {"a direct render of the hot look",
       [](TButtonFixture& f, TluGlassButton&) {
         auto* renderer = host::TComponent::Create<TDirectRenderer>(f.Form, *f.Button);
         renderer->SetParent(f.Form);
         renderer->SetBounds(100, 0, 5, 5);
         TluGlassButtonAccess::BtnIdx(*f.Button) = 0;
         f.App.PostMessage(renderer->Handle(), TDirectRenderer::RenderNow, 0, 0);
         f.App.ProcessMessages();
       },
       true},
      // The sibling lay over half of it: the uncovered half is painted, the rest kept.
      {"a sibling moved off it",
       [](TButtonFixture& f, TluGlassButton& cover) {
         cover.SetBounds(80, 50, 20, 20);
         f.App.ProcessMessages();
       },
       false},
      {"a resize", [](TButtonFixture& f, TluGlassButton&) {
         f.Button->SetBounds(10, 12, 44, 26);
         f.App.ProcessMessages();
       },
       false},
  };
  for (const TSince& since : cases) {
    SCOPED_TRACE(since.Name);
    TButtonFixture f(120, 80, ToColor(FormColour));
    TluGlassButton& b = *f.Button;
    b.SetParent(f.Form);
    b.SetBounds(10, 12, 40, 24);
    b.SetFlat(false);
    auto* cover = host::TComponent::Create<TluGlassButton>(f.Form);
    cover->SetParent(f.Form);
    cover->SetBounds(30, 4, 40, 20);
    f.Show();
    since.Apply(f, *cover);
    const int renders = TluGlassButtonAccess::RenderCount(b);
    const gfx::TPixelRows rows = f.Form->Screen().Rows();
    for (int y = 0; y < rows.Height; ++y) std::fill(rows.Row(y), rows.Row(y) + rows.Width, Rgb(255, 0, 255));
    f.Form->ScreenOverwritten();
    f.Form->ExposeWindow();
    f.App.PaintPending();
    EXPECT_EQ(TluGlassButtonAccess::RenderCount(b) != renders, since.RendersOnExpose);
    const gfx::TRect area = b.BoundsRect();
    const TImage uncovered = ScreenArea(*f.Form, area);
    f.App.DiscardKeptPixels();
    f.Form->InvalidateControls();
    f.App.PaintPending();
    EXPECT_TRUE(SameImage(uncovered, ScreenArea(*f.Form, area)));
  }
}

TEST(GlassButtonRender, DoesNothingWhileConstructing) {
  TButtonFixture f(120, 80, ToColor(FormColour));
  TluGlassButton& b = *f.Button;
  b.SetParent(f.Form);
  b.SetBounds(10, 12, 40, 24);
  f.Show();
  // The size, 7 by 5, is deliberately not the button's 40 by 24, so both a resize and a redraw of
  // the bitmap would show.
  PaintImage(TluGlassButtonAccess::Bitmap(b), TImage(7, 5, Rgb(1, 2, 3)));
  const TImage screen = ScreenArea(*f.Form, gfx::Bounds(10, 12, 40, 24));
  const int renders = TluGlassButtonAccess::RenderCount(b);
  TluGlassButtonAccess::InCreate(b) = true;
  // The hot state would change the look, so a render that did run would also show in the screen
  // comparison.
  TluGlassButtonAccess::BtnIdx(b) = 0;
  EXPECT_TRUE(SameImage(f.Render(), TImage(7, 5, Rgb(1, 2, 3))));
  EXPECT_EQ(TluGlassButtonAccess::RenderCount(b), renders);
  EXPECT_TRUE(SameImage(ScreenArea(*f.Form, gfx::Bounds(10, 12, 40, 24)), screen));
  // Reset before the fixture destroys the button, so that teardown meets it in its normal state.
  TluGlassButtonAccess::InCreate(b) = false;
}

// Every state and option on sizes too small for the frame, the split and the arrow zone:
// the render must stay inside its bitmaps (the sanitizer build checks the memory).
TEST(GlassButtonRender, TinySizesStayInsideTheBitmap) {
  // Everything that adds drawing is switched on once before the loops: frame, gloss, arrow,
  // caption and focus. The loops then make 2 * 3 * 2 * 27 * 8 * 3 = 7776 renders.
  TButtonFixture f(60, 40, ToColor(FormColour));
  TluGlassButton& b = *f.Button;
  b.SetParent(f.Form);
  b.SetFlat(false);
  b.SetGlossy(true);
  b.SetGlossyLevel(100);
  b.SetArrow(true);
  b.SetCaption("Tiny");
  f.Show();
  b.SetFocus();
  f.App.ProcessMessages();
  for (const bool duo : {false, true})
    for (const TShadowStyle shadow : {TShadowStyle::ssNone, TShadowStyle::ssGlow, TShadowStyle::ssDrop})
      for (const bool flatDown : {false, true})
        for (int w = 0; w <= 26; ++w)
          for (int h = 0; h <= 7; ++h)
            for (const int btnIdx : {-1, 0, 1}) {
              b.SetDuoStyle(duo);
              b.SetShadowStyle(shadow);
              b.SetFlatDown(flatDown);
              b.SetBounds(2, 2, w, h);
              // The state is written after SetBounds and right before the render. Index 1 is also
              // tried with DuoStyle off, and widths and heights start at 0, so empty bitmaps are
              // covered.
              TluGlassButtonAccess::BtnIdx(b) = btnIdx;
              TluGlassButtonAccess::ButtonDown(b) = btnIdx != -1;
              const TImage img = f.Render();
              ASSERT_EQ(img.W, w);
              ASSERT_EQ(img.H, h);
            }
}

}  // namespace
}  // namespace lu::testing
