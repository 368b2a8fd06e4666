#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "PixelTestSupport.h"
#include "graphics/Color.h"
#include "host/codecs/ImageCodecs.h"
#include "host/drawing/Bitmap.h"
#include "host/drawing/ImgList.h"
#include "host/gdi/DrawingScope.h"
#include "host/gdi/SystemColors.h"
#include "host/window/ActnList.h"

namespace host::testing {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// The colour of image i of the test strip.
Rgba StripColour(int i) {
  return {static_cast<std::uint8_t>(i * 30), static_cast<std::uint8_t>(255 - i * 30), static_cast<std::uint8_t>(i), 255};
}

// Eight solid 16 x 16 images, four a row, with one corner pixel of each left transparent.
TRgbaImage EightImageStrip(int rows) {
  TRgbaImage strip{64, 16 * rows, {}};
  strip.Pixels.assign(static_cast<std::size_t>(strip.Width) * strip.Height * 4, 0);
  for (int i = 0; i < 8; ++i)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        if (x == 15 && y == 15) continue;
        const std::size_t at = ((static_cast<std::size_t>(i / 4) * 16 + y) * 64 + (i % 4) * 16 + x) * 4;
        const Rgba c = StripColour(i);
        std::copy(c.begin(), c.end(), strip.Pixels.begin() + static_cast<std::ptrdiff_t>(at));
      }
  return strip;
}

// A 3 x 2 image: opaque at (0, 0) and (2, 1), three-quarters opaque at (1, 0), clear elsewhere.
std::vector<std::uint8_t> SmallImage() {
  return {200, 100, 0, 255, 0, 0, 255, 192, 0, 0, 0, 0,  //
          0,   0,   0, 0,   0, 0, 0,   0,   9, 9, 9, 255};
}

class SmallListTest : public ::testing::Test {
 protected:
  TComponent Owner{nullptr};
  TImageList* List = TComponent::Create<TImageList>(&Owner);
  void SetUp() override {
    List->SetWidth(3);
    List->SetHeight(2);
    List->AddStrip(3, 2, SmallImage());
  }
};

TEST(ImageListStripTest, EightImagesLoadFromAPngStripInOrder) {
  TComponent owner(nullptr);
  auto* list = TComponent::Create<TImageList>(&owner);
  EXPECT_EQ(list->Width(), 16);
  EXPECT_EQ(list->Height(), 16);
  list->LoadFromPng(EncodePngRgba(EightImageStrip(2)));
  ASSERT_EQ(list->Count(), 8);
  for (int i = 0; i < 8; ++i) {
    TBitmap target(16, 16);
    list->Draw(target.Canvas(), 0, 0, i);
    const Rgba c = StripColour(i);
    EXPECT_EQ(target.ScanLine(0)[0], Rgb(c[0], c[1], c[2])) << "image " << i;
    EXPECT_EQ(target.ScanLine(14)[15], Rgb(c[0], c[1], c[2])) << "image " << i;
    EXPECT_EQ(target.ScanLine(15)[15], WhitePixel) << "image " << i;
  }
  // Stored and loaded again, the list holds the same images.
  auto* copy = TComponent::Create<TImageList>(&owner);
  copy->LoadFromPng(list->SaveToPng());
  EXPECT_EQ(copy->SaveToPng(), list->SaveToPng());
  EXPECT_EQ(copy->Count(), 8);
}

// A 64 x 48 strip of eight holds four padding cells in its last row; a stored list keeps
// every image, a wholly transparent last one too.
TEST(ImageListStripTest, PaddingCellsAreDroppedButBlankImagesOfTheListSurvive) {
  TComponent owner(nullptr);
  auto* list = TComponent::Create<TImageList>(&owner);
  list->LoadFromPng(EncodePngRgba(EightImageStrip(3)));
  ASSERT_EQ(list->Count(), 8);
  list->AddStrip(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 0));
  ASSERT_EQ(list->Count(), 9);
  auto* copy = TComponent::Create<TImageList>(&owner);
  copy->LoadFromPng(list->SaveToPng());
  EXPECT_EQ(copy->Count(), 9);
}

TEST(ImageListStripTest, BrokenPngRaisesAndKeepsTheImages) {
  TComponent owner(nullptr);
  auto* list = TComponent::Create<TImageList>(&owner);
  list->LoadFromPng(EncodePngRgba(EightImageStrip(2)));
  std::vector<std::uint8_t> broken = EncodePngRgba(EightImageStrip(2));
  broken.resize(broken.size() / 2);
  EXPECT_THROW(list->LoadFromPng(broken), EInvalidGraphic);
  EXPECT_THROW(list->LoadFromPng(std::vector<std::uint8_t>{1, 2, 3}), EInvalidGraphic);
  EXPECT_EQ(list->Count(), 8);
}

// A strip must divide into whole images of the list's size; one that does not is refused
// whole instead of being cut to the images that fit, and the list keeps what it held.
TEST(ImageListStripTest, StripsThatDoNotDivideIntoImagesAreRefused) {
  TComponent owner(nullptr);
  auto* list = TComponent::Create<TImageList>(&owner);
  list->LoadFromPng(EncodePngRgba(EightImageStrip(2)));
  for (const auto& [width, height] : {std::pair{10, 10}, {17, 16}, {16, 17}, {64, 40}, {15, 32}}) {
    TRgbaImage strip{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255)};
    try {
      list->LoadFromPng(EncodePngRgba(strip));
      ADD_FAILURE() << width << " x " << height << " accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "expected an image strip a whole number of 16 x 16 images wide and high, found " +
                                           std::to_string(width) + " x " + std::to_string(height) + " pixels");
    }
    EXPECT_EQ(list->Count(), 8) << width << " x " << height;
    EXPECT_THROW(list->AddStrip(width, height, strip.Pixels), std::invalid_argument);
    EXPECT_EQ(list->Count(), 8);
  }
  list->LoadFromPng(EncodePngRgba(TRgbaImage{32, 16, std::vector<std::uint8_t>(32 * 16 * 4, 255)}));
  EXPECT_EQ(list->Count(), 2);
}

// A list holds what one stored row can carry and be read again: 2048 images of 16 x 16.
TEST(ImageListStripTest, HoldsNoMoreImagesThanItsStoredRowCanCarry) {
  TComponent owner(nullptr);
  auto* list = TComponent::Create<TImageList>(&owner);
  const std::vector<std::uint8_t> full(static_cast<std::size_t>(16 * 2048) * 16 * 4, 255);
  list->AddStrip(16 * 2048, 16, full);
  ASSERT_EQ(list->Count(), 2048);
  EXPECT_THROW(list->AddStrip(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 255)), std::invalid_argument);
  EXPECT_EQ(list->Count(), 2048);
  auto* copy = TComponent::Create<TImageList>(&owner);
  copy->LoadFromPng(list->SaveToPng());
  EXPECT_EQ(copy->Count(), 2048);
}

TEST_F(SmallListTest, NormalDrawBlendsAlphaOverWhatIsThere) {
  TBitmap target(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) target.ScanLine(y)[x] = Rgb(0, 0, 0);
  target.ScanLine(1)[2] = Rgb(255, 255, 255);
  List->Draw(target.Canvas(), 1, 1, 0);
  EXPECT_EQ(target.ScanLine(1)[1], Rgb(200, 100, 0));
  // Blue at 192 of 255: over white red and green keep 63/255, over black blue is 192.
  EXPECT_EQ(target.ScanLine(1)[2], Rgb(63, 63, 255));
  EXPECT_EQ(target.ScanLine(1)[3], BlackPixel);
  EXPECT_EQ(target.ScanLine(2)[3], Rgb(9, 9, 9));
  EXPECT_EQ(target.ScanLine(2)[1], BlackPixel);
  EXPECT_EQ(target.ScanLine(0)[1], BlackPixel);
}

// The disabled form: the edge colour one step right and down, the silhouette on top. In the
// light table they are the button highlight and shadow; in the dark table the shadow is darker
// than the face under light text, so the silhouette is the grey text instead.
TEST_F(SmallListTest, DisabledDrawPaintsTheEdgeShiftedThenTheSilhouetteOnTop) {
  struct Case {
    const char* Table;
    const gfx::TSystemColorTable& Colors;
    gfx::TRGB24 Edge, Silhouette;
  };
  const Case cases[] = {
      {"light", gfx::StandardSystemColors(), Rgb(255, 255, 255), Rgb(0xA0, 0xA0, 0xA0)},
      {"dark", gfx::DarkSystemColors(), Rgb(0x4F, 0x4F, 0x4F), Rgb(0x91, 0x91, 0x90)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Table);
    const TDrawingScope table(TDrawingEnvironment{&k.Colors, nullptr});
    TBitmap target(6, 5);
    const gfx::TRGB24 c = Rgb(0, 128, 0);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) target.ScanLine(y)[x] = c;
    List->Draw(target.Canvas(), 1, 1, 0, false);
    const gfx::TRGB24 h = k.Edge, s = k.Silhouette;
    const std::vector<std::vector<gfx::TRGB24>> expected = {
        {c, c, c, c, c, c},  //
        {c, s, s, c, c, c},  //
        {c, c, h, s, c, c},  //
        {c, c, c, c, h, c},  //
        {c, c, c, c, c, c},
    };
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) EXPECT_EQ(target.ScanLine(y)[x], expected[y][x]) << x << "," << y;
  }
}

TEST_F(SmallListTest, MonochromeIsBlackWhereTheImagePaints) {
  TBitmap mask;
  List->GetMonochrome(0, mask);
  EXPECT_TRUE(mask.Monochrome());
  ASSERT_EQ(mask.Width(), 3);
  ASSERT_EQ(mask.Height(), 2);
  EXPECT_EQ(Painted(mask), (PixelSet{{0, 0}, {1, 0}, {2, 1}}));
  EXPECT_EQ(mask.ScanLine(0)[0], BlackPixel);
}

TEST_F(SmallListTest, IndexOutsideTheListDrawsNothingAndLeavesTheMaskWhite) {
  for (int index : {-1, 1, 1000}) {
    TBitmap target(6, 5);
    FillPattern(target);
    const std::vector<gfx::TRGB24> before = Snapshot(target);
    List->Draw(target.Canvas(), 1, 1, index);
    List->Draw(target.Canvas(), 1, 1, index, false);
    EXPECT_EQ(Snapshot(target), before) << index;
    TBitmap mask(7, 7);
    mask.ScanLine(0)[0] = BlackPixel;
    List->GetMonochrome(index, mask);
    EXPECT_EQ(mask.Width(), 3);
    EXPECT_EQ(Painted(mask), PixelSet{}) << index;
  }
}

TEST_F(SmallListTest, DrawingHonoursOriginAndClipAndTheSurfaceEdges) {
  TBitmap target(4, 3);
  HDC dc = target.Canvas().Handle();
  SetViewportOrgEx(dc, -1, 0, nullptr);
  IntersectClipRect(dc, 0, 0, 2, 3);
  List->Draw(target.Canvas(), 0, 0, 0);  // image pixel (1, 0) lands on (0, 0); (2, 1) is clipped
  EXPECT_EQ(target.ScanLine(0)[0], Rgb(63, 63, 255));
  EXPECT_EQ(Painted(target), (PixelSet{{0, 0}}));
  // Only the shadow of image pixel (2, 1) and the highlight of (2, 1) stay inside.
  TBitmap corner(2, 2);
  FillRect(corner.Handle(), gfx::Rect(0, 0, 2, 2), gfx::clBlack);
  List->Draw(corner.Canvas(), -2, -1, 0, false);
  EXPECT_EQ(corner.ScanLine(0)[0], Rgb(0xA0, 0xA0, 0xA0));
  EXPECT_EQ(corner.ScanLine(1)[1], WhitePixel);
  EXPECT_EQ(corner.ScanLine(0)[1], BlackPixel);
  EXPECT_EQ(corner.ScanLine(1)[0], BlackPixel);
}

struct TLinkCounter : TObject {
  std::vector<TObject*> Senders;
  void Changed(TObject* sender) { Senders.push_back(sender); }
};

// ---- Images at more than one scale ----

// A list of 4 x 4 images of one solid colour each, with the same images drawn at 2 x in other
// colours, so that a draw tells which set it came from.
class ScaledListTest : public ::testing::Test {
 protected:
  static constexpr Rgba Own0{10, 20, 30, 255}, Own1{40, 50, 60, 255};
  static constexpr Rgba Twice0{200, 100, 0, 255}, Twice1{0, 100, 200, 255};
  static std::vector<std::uint8_t> Solid(int w, int h, std::initializer_list<Rgba> cells) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y)
      for (const Rgba& c : cells)
        for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), c.begin(), c.end());
    return rgba;
  }
  TComponent Owner{nullptr};
  TImageList* List = TComponent::Create<TImageList>(&Owner);
  void SetUp() override {
    List->SetWidth(4);
    List->SetHeight(4);
    List->AddStrip(8, 4, Solid(4, 4, {Own0, Own1}));
    List->AddScaledStrip(2, 16, 8, Solid(8, 8, {Twice0, Twice1}));
  }
  // Draws image index at (1, 1) of a white bitmap at the scale.
  TBitmap Drawn(int index, gfx::TScale scale) {
    TBitmap target(20, 20);
    List->Draw(target.Canvas(), 1, 1, index, true, scale);
    return target;
  }
  static PixelSet Block(int left, int top, int size) {
    PixelSet block;
    for (int y = top; y < top + size; ++y)
      for (int x = left; x < left + size; ++x) block.emplace(x, y);
    return block;
  }
};

// At a scale the list holds, its images are drawn as they are; at 1 the list's own; at a scale
// it lacks, the nearest held resized (of 1 and 2, equally near 3/2, the larger).
TEST_F(ScaledListTest, DrawsTheSetOfTheScaleOrResizesTheNearest) {
  struct Case {
    gfx::TScale Scale;
    int Size;
    Rgba Colour;
  };
  const Case cases[] = {{gfx::TScale{}, 4, Own1}, {gfx::TScale(2, 1), 8, Twice1}, {gfx::TScale(3, 2), 6, Twice1},
                        {gfx::TScale(5, 4), 5, Own1}, {gfx::TScale(3, 1), 12, Twice1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Scale.Numerator()) + "/" + std::to_string(c.Scale.Denominator()));
    EXPECT_EQ(List->ImageSize(c.Scale), (gfx::TPoint{c.Size, c.Size}));
    TBitmap target = Drawn(1, c.Scale);
    EXPECT_EQ(Painted(target), Block(1, 1, c.Size));
    EXPECT_EQ(target.ScanLine(1)[1], Rgb(c.Colour[0], c.Colour[1], c.Colour[2]));
    EXPECT_EQ(target.ScanLine(c.Size)[c.Size], Rgb(c.Colour[0], c.Colour[1], c.Colour[2]));
    TBitmap mask;
    List->GetMonochrome(1, mask, c.Scale);
    EXPECT_EQ(mask.Width(), c.Size);
    EXPECT_EQ(Painted(mask), Block(0, 0, c.Size));
  }
}

// Resized at 3/2, an edge between two colours is blended, not stepped: the enlarged image of
// two halves holds colours that are neither half.
TEST_F(ScaledListTest, ResizedImagesAreSmooth) {
  List->Clear();
  std::vector<std::uint8_t> halves;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const Rgba c = x < 2 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
      halves.insert(halves.end(), c.begin(), c.end());
    }
  List->AddStrip(4, 4, halves);
  TBitmap target = Drawn(0, gfx::TScale(3, 2));
  std::set<int> greys;
  for (int x = 1; x < 7; ++x) greys.insert(target.ScanLine(3)[x].G);
  EXPECT_GE(greys.size(), 4u);
}

// The disabled form at a scale: the edge lies the scaled pixel right of and below the
// silhouette.
TEST_F(ScaledListTest, TheDisabledEdgeMovesByTheScaledPixel) {
  TBitmap target(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) target.ScanLine(y)[x] = Rgb(0, 128, 0);
  List->Draw(target.Canvas(), 1, 1, 0, false, gfx::TScale(2, 1));
  const gfx::TDisabledGlyphColors colors = gfx::DisabledGlyphColors(gfx::StandardSystemColors());
  const gfx::TRGB24 edge = Rgb(gfx::GetRValue(colors.Edge), gfx::GetGValue(colors.Edge), gfx::GetBValue(colors.Edge));
  PixelSet edgePixels;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (target.ScanLine(y)[x] == edge) edgePixels.emplace(x, y);
  PixelSet expected;
  for (int y = 3; y < 11; ++y)
    for (int x = 3; x < 11; ++x)
      if (x >= 9 || y >= 9) expected.emplace(x, y);
  EXPECT_EQ(edgePixels, expected);
}

// What the list stores is its own images only: held scales do not reach the stored strip, and
// loading a strip of its own replaces them along with the images.
TEST_F(ScaledListTest, TheStoredStripIsTheListsOwnAndLoadingOneDropsTheScales) {
  auto* plain = TComponent::Create<TImageList>(&Owner);
  plain->SetWidth(4);
  plain->SetHeight(4);
  plain->AddStrip(8, 4, Solid(4, 4, {Own0, Own1}));
  EXPECT_EQ(List->SaveToPng(), plain->SaveToPng());
  EXPECT_EQ(List->Scales(), (std::vector<int>{2}));
  List->LoadFromPng(plain->SaveToPng());
  EXPECT_TRUE(List->Scales().empty());
  EXPECT_EQ(Drawn(1, gfx::TScale(2, 1)).ScanLine(1)[1], Rgb(Own1[0], Own1[1], Own1[2]));
  List->AddScaledStrip(3, 24, 12, Solid(12, 12, {Twice0, Twice1}));
  List->Clear();
  EXPECT_TRUE(List->Scales().empty());
}

// A scaled PNG strip may pad its cells like the list's own; beyond that it must fit.
TEST_F(ScaledListTest, ScaledStripsThatDoNotFitAreRefusedAndTheListKeepsWhatItHeld) {
  const std::vector<std::uint8_t> padded = EncodePngRgba(TRgbaImage{24, 8, Solid(8, 8, {Twice1, Twice0, Rgba{}})});
  List->LoadScaledPng(2, padded);
  EXPECT_EQ(Drawn(0, gfx::TScale(2, 1)).ScanLine(1)[1], Rgb(Twice1[0], Twice1[1], Twice1[2]));
  struct Case {
    const char* What;
    int Scale, Width, Height;
    std::vector<std::uint8_t> Rgba;
    std::string Message;
  };
  const Case cases[] = {
      {"scale 1", 1, 8, 4, Solid(4, 4, {Own0, Own1}), "expected a scale of 2 to 8 for the images, found 1"},
      {"scale 9", 9, 36, 36, Solid(36, 36, {Own0}), "expected a scale of 2 to 8 for the images, found 9"},
      {"cells of another size", 2, 14, 7, Solid(7, 7, {Own0, Own1}),
       "expected an image strip a whole number of 8 x 8 images wide and high, found 14 x 7 pixels"},
      {"more images than the list", 2, 24, 8, Solid(8, 8, {Own0, Own1, Own0}),
       "expected at most 2 images at scale 2, as many as the list holds, found 3"},
      {"data short of its size", 2, 16, 8, Solid(8, 4, {Own0, Own1}), "image strip data is smaller than its size says"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      List->AddScaledStrip(c.Scale, c.Width, c.Height, c.Rgba);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
    EXPECT_EQ(List->Scales(), (std::vector<int>{2}));
    EXPECT_EQ(Drawn(0, gfx::TScale(2, 1)).ScanLine(1)[1], Rgb(Twice1[0], Twice1[1], Twice1[2]));
  }
  // Images that at the scale would be wider than a readable strip.
  auto* wide = TComponent::Create<TImageList>(&Owner);
  wide->SetWidth(5000);
  EXPECT_THROW(wide->AddScaledStrip(8, 0, 0, {}), std::invalid_argument);
  EXPECT_TRUE(wide->Scales().empty());
}

// Fewer images at a scale than the list holds: the rest are resized from the list's own.
TEST_F(ScaledListTest, AnImageMissingAtAScaleIsResizedFromTheNearestThatHasIt) {
  List->AddScaledStrip(2, 8, 8, Solid(8, 8, {Twice0}));
  EXPECT_EQ(Drawn(0, gfx::TScale(2, 1)).ScanLine(1)[1], Rgb(Twice0[0], Twice0[1], Twice0[2]));
  TBitmap second = Drawn(1, gfx::TScale(2, 1));
  EXPECT_EQ(Painted(second), Block(1, 1, 8));
  EXPECT_EQ(second.ScanLine(4)[4], Rgb(Own1[0], Own1[1], Own1[2]));
}

TEST(ChangeLinkTest, LinksFireOnlyForTheirOwnList) {
  TComponent owner(nullptr);
  auto* a = TComponent::Create<TImageList>(&owner);
  auto* b = TComponent::Create<TImageList>(&owner);
  TLinkCounter countA, countB;
  TChangeLink linkA, linkB;
  linkA.OnChange = TNotifyEvent::Bind(&countA, &TLinkCounter::Changed);
  linkB.OnChange = TNotifyEvent::Bind(&countB, &TLinkCounter::Changed);
  a->RegisterChanges(&linkA);
  b->RegisterChanges(&linkB);
  a->AddStrip(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 255));
  EXPECT_EQ(countA.Senders, (std::vector<TObject*>{a}));
  EXPECT_TRUE(countB.Senders.empty());
  b->Clear();
  EXPECT_EQ(countB.Senders, (std::vector<TObject*>{b}));
  EXPECT_EQ(countA.Senders.size(), 1u);
  a->UnRegisterChanges(&linkA);
  EXPECT_EQ(linkA.Sender(), nullptr);
  a->Clear();
  EXPECT_EQ(countA.Senders.size(), 1u);
  // Registering with another list moves the link.
  b->RegisterChanges(&linkA);
  a->RegisterChanges(&linkA);
  b->Clear();
  EXPECT_EQ(countA.Senders.size(), 1u);
  EXPECT_EQ(countB.Senders.size(), 2u);
}

TEST(ChangeLinkTest, ALinkDestroyedFirstIsForgottenAndAListDestroyedFirstIsCleared) {
  TComponent owner(nullptr);
  auto* list = TComponent::Create<TImageList>(&owner);
  {
    TChangeLink early;
    list->RegisterChanges(&early);
  }
  list->Clear();  // must not reach the destroyed link
  TChangeLink late;
  list->RegisterChanges(&late);
  EXPECT_EQ(late.Sender(), list);
  TComponent::Free(list);
  EXPECT_EQ(late.Sender(), nullptr);
}

// A component that references an image list and asks to be told when it goes.
class TGlyphUser : public TComponent {
 public:
  using TComponent::TComponent;
  TCustomImageList* Images() const { return Images_; }
  void SetImages(TCustomImageList* images) {
    if (Images_) Images_->RemoveFreeNotification(this);
    Images_ = images;
    if (Images_) Images_->FreeNotification(this);
  }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == Images_) Images_ = nullptr;
  }

 private:
  TCustomImageList* Images_ = nullptr;
};

TEST(ImageListDestructionTest, ClearsTheReferencesOfComponentsThatAskedToBeTold) {
  TComponent form(nullptr);
  auto* list = TComponent::Create<TImageList>(&form);
  auto* other = TComponent::Create<TImageList>(&form);
  auto* user = TComponent::Create<TGlyphUser>(&form);
  auto* keeper = TComponent::Create<TGlyphUser>(&form);
  auto* actions = TComponent::Create<TActionList>(&form);
  user->SetImages(list);
  keeper->SetImages(other);
  actions->SetImages(list);
  TComponent::Free(list);
  EXPECT_EQ(user->Images(), nullptr);
  EXPECT_EQ(actions->Images(), nullptr);
  EXPECT_EQ(keeper->Images(), other);
  // A user that let go earlier is not told again, and a watcher gone first is forgotten.
  user->SetImages(other);
  user->SetImages(nullptr);
  TComponent::Free(keeper);
  TComponent::Free(other);
  EXPECT_EQ(user->Images(), nullptr);
}

}  // namespace
}  // namespace host::testing
