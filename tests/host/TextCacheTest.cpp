// Laid-out text kept between draws: a draw from the cache gives the bytes an uncached draw
// gives, whatever the position, clip and colour; the cache stays within its bounds; and a
// change of the font configuration empties it.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PixelTestSupport.h"
#include "host/drawing/Bitmap.h"
#include "host/gdi/TextEngine.h"

namespace host::testing {
namespace {

constexpr unsigned CaptionFlags = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS;

// A negative height is the em size in pixels, a positive one the height of the line.
TFontDesc Font(int height, TFontStyles style = {}) {
  TFontDesc font;
  font.Height = height;
  font.Style = style;
  return font;
}

struct TDrawCase {
  const char* Name;
  std::u16string Text;
  gfx::TRect Rect;
  unsigned Flags = CaptionFlags;
  // Qualified because inside the struct the member's own name hides the function Font.
  TFontDesc Font = testing::Font(-11);
  gfx::TColor Color = gfx::clBlack;
  std::optional<gfx::TRect> Clip;  // device coordinates
  gfx::TPoint Origin;
  friend void PrintTo(const TDrawCase& c, std::ostream* out) { *out << c.Name; }
};

// Parameters follow the field order, so a row that sets only the origin must spell out font,
// colour and an empty clip before it.
TDrawCase Case(const char* name, std::u16string text, gfx::TRect rect, unsigned flags = CaptionFlags,
               TFontDesc font = Font(-11), gfx::TColor color = gfx::clBlack,
               std::optional<gfx::TRect> clip = std::nullopt, gfx::TPoint origin = {}) {
  TDrawCase c;
  c.Name = name;
  c.Text = std::move(text);
  c.Rect = rect;
  c.Flags = flags;
  c.Font = std::move(font);
  c.Color = color;
  c.Clip = clip;
  c.Origin = origin;
  return c;
}

class TextCacheTest : public ::testing::Test {
 protected:
  // The limits are shared by the whole process, and tests here lower them to zero, so they are
  // restored on both sides of a test.
  void SetUp() override { SetTextCacheLimits(DefaultTextCacheEntries, DefaultTextCacheBytes); }
  void TearDown() override { SetTextCacheLimits(DefaultTextCacheEntries, DefaultTextCacheBytes); }

  // Draws the case on a fresh 90 x 40 bitmap of a pale colour and returns its pixels.
  static std::vector<gfx::TRGB24> Drawn(const TDrawCase& c) {
    TBitmap bitmap(90, 40);
    const gfx::TPixelRows rows = bitmap.Rows();
    for (int y = 0; y < rows.Height; ++y)
      for (int x = 0; x < rows.Width; ++x) rows.Row(y)[x] = gfx::TRGB24{230, 250, 240};
    std::optional<gfx::TRegion> clip;
    if (c.Clip) clip.emplace(*c.Clip);
    // The target holds only a pointer to the region, so clip has to outlive DrawText; a null
    // pointer means no clipping at all.
    const TTextTarget target{rows, clip ? &*clip : nullptr, c.Origin};
    gfx::TRect rect = c.Rect;
    DrawText(target, c.Font, c.Color, c.Text, rect, c.Flags);
    return Snapshot(bitmap);
  }
};

class TextCacheDrawTest : public TextCacheTest, public ::testing::WithParamInterface<TDrawCase> {};

TEST_P(TextCacheDrawTest, FirstAndLaterCachedDrawsEqualAnUncachedOne) {
  // Limits of zero keep nothing, which gives the reference pixels and leaves an empty cache for
  // the draw that fills it.
  SetTextCacheLimits(0, 0);
  const std::vector<gfx::TRGB24> uncached = Drawn(GetParam());
  EXPECT_EQ(TextCacheStats().Entries, 0u);

  SetTextCacheLimits(DefaultTextCacheEntries, DefaultTextCacheBytes);
  const std::vector<gfx::TRGB24> first = Drawn(GetParam());
  // Read after the filling draw, so exactly the one lookup of the repeated draw is counted; a
  // second lookup, or a layout made anew, fails the test.
  const std::uint64_t hits = TextCacheStats().Hits;
  const std::vector<gfx::TRGB24> again = Drawn(GetParam());
  EXPECT_EQ(TextCacheStats().Hits, hits + 1);
  EXPECT_EQ(first, uncached);
  EXPECT_EQ(again, uncached);
  EXPECT_NE(uncached, Drawn(Case("blank", u"", gfx::TRect{})));  // the case draws something
}

// OverTheEdge has a rectangle reaching x 120 on a bitmap 90 wide, and ShiftedOrigin puts {0, 0,
// 80, 30} at {-7, 5, 73, 35}, so both place a layout in a rectangle that lies partly outside the
// pixels. ClippedLeftHalf cuts in the middle of the 90 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCacheDrawTest,
    ::testing::Values(
        Case("Caption", u"&Funny", {2, 2, 88, 38}),
        Case("Ellipsis", u"A caption far too long for this", {4, 4, 60, 30}),
        Case("SeveralLines", u"Two\nlines here", {0, 0, 90, 40}, DT_CENTER),
        Case("ClippedLeftHalf", u"Clipped text", {0, 0, 90, 40}, CaptionFlags, Font(-13), gfx::clBlack,
                  gfx::TRect{0, 0, 45, 40}),
        Case("OverTheEdge", u"Edge", {60, 10, 120, 30}, DT_SINGLELINE | DT_LEFT),
        Case("ShiftedOrigin", u"Origin", {0, 0, 80, 30}, CaptionFlags, Font(-11), gfx::clBlack, std::nullopt,
                  gfx::TPoint{-7, 5}),
        Case("Red", u"&Funny", {2, 2, 88, 38}, CaptionFlags, Font(-11), gfx::clRed),
        Case("NoPrefix", u"A && B", {2, 2, 88, 38}, CaptionFlags | DT_NOPREFIX),
        Case("BoldUnderline", u"Styled", {2, 2, 88, 38}, CaptionFlags,
                  Font(-14, TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline}))),
    [](const ::testing::TestParamInfo<TDrawCase>& info) { return std::string(info.param.Name); });

// One laid-out text serves every colour and every position.
TEST_F(TextCacheTest, OneLayoutServesOtherColoursAndPlaces) {
  const TDrawCase black = Case("black", u"&Funny", {2, 2, 88, 38});
  Drawn(black);
  const std::size_t entries = TextCacheStats().Entries;
  TDrawCase blue = black;
  // Only colour and origin differ from the black case, so the entry count must not grow; the later
  // uncached draw proves that the kept layout was coloured and moved correctly.
  blue.Color = gfx::clBlue;
  blue.Origin = gfx::TPoint{3, -2};
  const std::vector<gfx::TRGB24> cached = Drawn(blue);
  EXPECT_EQ(TextCacheStats().Entries, entries);
  SetTextCacheLimits(0, 0);
  EXPECT_EQ(cached, Drawn(blue));
}

// The same text at another ellipsis width, in another font or with other flags is another
// layout: each draw equals its own uncached draw.
TEST_F(TextCacheTest, SameTextWithAnotherWidthFontOrFlagsIsLaidOutAgain) {
  const std::u16string text = u"A caption far too long";
  // From row to row the width goes from 90 to 50, the font from -11 to -14, then the alignment and
  // the ellipsis go; the last pair differs in DT_HIDEPREFIX alone. If the cache told layouts apart
  // without one of these, a draw would get its neighbour's layout and differ from its own uncached
  // draw.
  const TDrawCase variants[] = {Case("wide", text, {0, 4, 90, 30}), Case("narrow", text, {0, 4, 50, 30}),
                                Case("bigger", text, {0, 4, 50, 30}, CaptionFlags, Font(-14)),
                                Case("left", text, {0, 4, 50, 30}, DT_SINGLELINE | DT_END_ELLIPSIS, Font(-14)),
                                Case("no ellipsis", text, {0, 4, 50, 30}, DT_SINGLELINE, Font(-14)),
                                Case("underlined", u"&Funny", {0, 4, 90, 30}),
                                Case("underline hidden", u"&Funny", {0, 4, 90, 30}, CaptionFlags | DT_HIDEPREFIX)};
  std::vector<std::vector<gfx::TRGB24>> cached;
  for (const TDrawCase& c : variants) cached.push_back(Drawn(c));
  SetTextCacheLimits(0, 0);
  for (std::size_t i = 0; i < std::size(variants); ++i) EXPECT_EQ(cached[i], Drawn(variants[i])) << variants[i].Name;
}

TEST_F(TextCacheTest, StaysWithinItsEntriesAndBytes) {
  // Ten texts, "Text A" to "Text J", go through a cache of four, so at least six are dropped, and
  // the bound is checked after each draw.
  SetTextCacheLimits(4, DefaultTextCacheBytes);
  std::vector<std::vector<gfx::TRGB24>> drawn;
  for (int i = 0; i < 10; ++i) {
    drawn.push_back(Drawn(Case("count", u"Text " + std::u16string(1, static_cast<char16_t>(u'A' + i)), {2, 2, 88, 38})));
    EXPECT_LE(TextCacheStats().Entries, 4u);
  }
  // The first ones were dropped; drawn again they come out the same.
  EXPECT_EQ(Drawn(Case("again", u"Text A", {2, 2, 88, 38})), drawn[0]);

  constexpr std::size_t smallBudget = 3000;
  // With room for 100 entries, ten texts can only run into the byte budget. One layout larger than
  // the budget may stay alone, so the check accepts an excess when a single entry is left.
  SetTextCacheLimits(100, smallBudget);
  for (int i = 0; i < 10; ++i) {
    Drawn(Case("bytes", u"Some longer text " + std::u16string(1, static_cast<char16_t>(u'a' + i)), {0, 0, 90, 40}));
    const TTextCacheStats stats = TextCacheStats();
    EXPECT_TRUE(stats.Bytes <= smallBudget || stats.Entries == 1) << stats.Bytes << " bytes in " << stats.Entries;
  }
}

TEST_F(TextCacheTest, MeasuringSharesTheCacheAndAgreesWithCalcRect) {
  const TFontDesc font = Font(-12);
  const gfx::TPoint size = MeasureText(font, u"Measured");
  const std::uint64_t hits = TextCacheStats().Hits;
  EXPECT_EQ(MeasureText(font, u"Measured"), size);
  EXPECT_EQ(TextCacheStats().Hits, hits + 1);
  // Starting from a zero rectangle makes the calculated right and bottom edges the size itself.
  // DT_NOPREFIX matches MeasureText, which takes an ampersand literally.
  gfx::TRect rect{0, 0, 0, 0};
  TBitmap bitmap(4, 4);
  DrawText(TTextTarget{bitmap.Rows(), nullptr, {}}, font, gfx::clBlack, u"Measured", rect,
           DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  EXPECT_EQ(gfx::Point(rect.Right, rect.Bottom), size);
}

TEST_F(TextCacheTest, AChangeOfTheFontConfigurationEmptiesIt) {
  const TDrawCase caption = Case("caption", u"&Funny", {2, 2, 88, 38});
  const std::vector<gfx::TRGB24> before = Drawn(caption);
  ASSERT_GT(TextCacheStats().Entries, 0u);
  const std::uint64_t generation = FontGeneration();
  // The entries must be gone at once, not at the next draw, and the generation steps by exactly
  // one. The extra miss afterwards shows that the caption was laid out again, with the same pixels
  // as before.
  FontsChanged();
  EXPECT_EQ(TextCacheStats().Entries, 0u);
  EXPECT_EQ(FontGeneration(), generation + 1);
  const std::uint64_t misses = TextCacheStats().Misses;
  EXPECT_EQ(Drawn(caption), before);
  EXPECT_EQ(TextCacheStats().Misses, misses + 1);
}

}  // namespace
}  // namespace host::testing
