/*
 * Checks text drawing by rendering into small white surfaces in memory and looking at the pixels
 * that result. A test typically builds one or more TSurface objects, draws through Draw or
 * straight through DrawText, then asks for the ink's bounding box, compares two surfaces byte for
 * byte, or checks the guard bytes. Expected results mostly come from a second rendering or from
 * MeasureText rather than from stored images, so exact glyph shapes stay out of the tests. Prefix
 * stripping, font family lookup and the coverage blend are also called directly, with tables of
 * inputs and results.
 */
#include "host/gdi/TextEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/PixelKernels.h"
#include "host/gdi/CoverageBlend.h"
#include "host/gdi/SystemColors.h"
#include "host/gdi/TextPrefix.h"

namespace host {
namespace {

using gfx::TRect;

// Taking DT_END_ELLIPSIS out of this set gives the same placement with plain clipping, which the
// ellipsis tests use to draw their expected pictures.
constexpr unsigned CaptionFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
// Differs from the 0xFF of the white ground and the 0x00 of black ink, so a stray write of either
// changes a guard.
constexpr std::uint8_t GuardByte = 0x5A;

// A white 24-bit surface stored bottom-up, with padding at the end of each row and guard
// bytes before and after, so that stride mistakes and stray writes show.
class TSurface {
 public:
  // A 120 by 40 surface has rows of 360 pixel bytes and 5 padding bytes, 365 in all, and a buffer
  // of 14600 bytes plus 64 guard bytes at either end. Everything starts as GuardByte.
  TSurface(int width, int height)
      : Width_(width), Height_(height), RowBytes_(width * 3 + 5), Bytes_(2 * Guard + RowBytes_ * height, GuardByte) {
    // Only the pixel bytes turn white; the padding keeps GuardByte, so GuardsIntact can tell when
    // a row was written past its right edge.
    for (int y = 0; y < Height_; ++y) std::fill_n(RowStart(y), Width_ * 3, std::uint8_t{0xFF});
  }

  // Row 0 is the top row but lies last in memory, so the base pointer is the start of the last
  // stored row and the stride is negative.
  gfx::TPixelRows Rows() { return {RowStart(0), -static_cast<std::ptrdiff_t>(RowBytes_), Width_, Height_}; }
  // The target holds the clip by pointer, so the region must outlive the drawing call. Null means
  // no clip region, which is different from a region that is empty.
  TTextTarget Target(const gfx::TRegion* clip = nullptr, gfx::TPoint origin = {}) { return {Rows(), clip, origin}; }

  gfx::TRGB24 Pixel(int x, int y) { return Rows().Row(y)[x]; }
  bool IsInk(int x, int y) { return Pixel(x, y) != gfx::TRGB24{0xFF, 0xFF, 0xFF}; }
  bool IsBlank() { return Ink().IsEmpty(); }

  // Bounding box of every pixel that is not white; the zero rectangle when there is none.
  TRect Ink() { return InkWithin(gfx::Rect(0, 0, Width_, Height_)); }
  // The area must lie within the surface, because Pixel does no range check.
  TRect InkWithin(const TRect& area) {
    // The box starts as the zero rectangle and relies on Union ignoring an empty operand;
    // otherwise each result would stretch back to the top left corner.
    TRect box;
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x)
        if (IsInk(x, y)) box = gfx::Union(box, gfx::Rect(x, y, x + 1, y + 1));
    return box;
  }

  // Walks the whole buffer and requires GuardByte wherever no pixel lives. On a surface 40 pixels
  // wide a row has 125 bytes: offsets 0 to 119 are pixels and 120 to 124 must be untouched.
  bool GuardsIntact() const {
    for (std::size_t i = 0; i < Bytes_.size(); ++i) {
      // Wraps round to a huge value for the leading guard bytes. That is well defined for an
      // unsigned type, and the test of i >= Guard below keeps the wrapped value from being used.
      const std::size_t inPixels = i - Guard;
      const bool isPixel = i >= Guard && i < Bytes_.size() - Guard && inPixels % RowBytes_ < std::size_t(Width_) * 3;
      if (!isPixel && Bytes_[i] != GuardByte) return false;
    }
    return true;
  }

  // Compares guards and padding along with the pixels, but not the width and height, so it is
  // meant for surfaces built with the same size.
  friend bool operator==(const TSurface& a, const TSurface& b) { return a.Bytes_ == b.Bytes_; }

 private:
  static constexpr std::size_t Guard = 64;
  // Counts rows from the bottom: in a surface 40 rows high, y = 39 starts right after the leading
  // guard and y = 0 is 39 rows further on.
  std::uint8_t* RowStart(int y) { return Bytes_.data() + Guard + std::size_t(RowBytes_) * (Height_ - 1 - y); }

  int Width_;
  int Height_;
  // Must stay declared before Bytes_. Members are initialised in declaration order, and the size
  // of Bytes_ is computed from RowBytes_.
  int RowBytes_;
  std::vector<std::uint8_t> Bytes_;
};

// The sign of the height matters: a negative value gives the em size in pixels, a positive one the
// height of the whole line, as LargerEmSizeDrawsTallerGlyphs and CellHeightTest show.
TFontDesc Font(int height, TFontStyles style = {}, std::string name = "Tahoma") {
  TFontDesc font;
  font.Name = std::move(name);
  font.Height = height;
  font.Style = style;
  return font;
}

// Takes the rectangle by value, so whatever DrawText writes back to it is lost. Tests that look at
// the rectangle afterwards, as with DT_CALCRECT, call DrawText themselves.
int Draw(TSurface& surface, std::u16string_view text, TRect rect, unsigned flags, const TFontDesc& font = Font(-11),
         gfx::TColor color = gfx::clBlack) {
  return DrawText(surface.Target(), font, color, text, rect, flags);
}

// Right and bottom edges are exclusive, so equal edges count as inside. The zero rectangle of a
// blank surface can pass or fail depending on the outer one, which is why blankness is checked
// separately.
bool Inside(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

// --- placement -------------------------------------------------------------------------

struct TPlacementCase {
  const char* Name;
  std::u16string Text;
  unsigned Flags;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages;
// without it the parameter would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const TPlacementCase& c) { return out << c.Name; }

class InkPlacementTest : public ::testing::TestWithParam<TPlacementCase> {};

TEST_P(InkPlacementTest, InkStaysInsideTheRectangle) {
  // The surface is larger than the rectangle on all four sides, so text that overflows it lands on
  // visible white pixels instead of being cut by the surface's edge.
  TSurface surface(120, 40);
  const TRect rect = gfx::Rect(10, 8, 70, 30);
  Draw(surface, GetParam().Text, rect, GetParam().Flags);
  const TRect ink = surface.Ink();
  EXPECT_FALSE(ink.IsEmpty());
  EXPECT_TRUE(Inside(ink, rect)) << ink.Left << "," << ink.Top << "," << ink.Right << "," << ink.Bottom;
  EXPECT_TRUE(surface.GuardsIntact());
}

// The names end up in the test names, so each must be unique in its table and hold only letters,
// digits and underscores. The Overflow cases are wider than the 60 pixels of the rectangle, and
// the last case overflows downwards, with four lines in 22 pixels.
INSTANTIATE_TEST_SUITE_P(
    Flags, InkPlacementTest,
    ::testing::Values(TPlacementCase{"Left", u"Glass", DT_SINGLELINE}, TPlacementCase{"Caption", u"Glass", CaptionFlags},
                    TPlacementCase{"CaptionCentred", u"Glass", CaptionFlags | DT_CENTER},
                    TPlacementCase{"CaptionRight", u"Glass", CaptionFlags | DT_RIGHT},
                    TPlacementCase{"Bottom", u"Glass", DT_SINGLELINE | DT_BOTTOM},
                    TPlacementCase{"OverflowLeftClipped", u"A caption far too wide to fit", DT_SINGLELINE},
                    TPlacementCase{"OverflowCentredClipped", u"A caption far too wide to fit",
                                   DT_SINGLELINE | DT_CENTER | DT_VCENTER},
                    TPlacementCase{"OverflowRightClipped", u"A caption far too wide to fit", DT_SINGLELINE | DT_RIGHT},
                    TPlacementCase{"MultiLineClipped", u"one\ntwo\nthree\nfour", DT_LEFT}),
    [](const ::testing::TestParamInfo<TPlacementCase>& info) { return std::string(info.param.Name); });

TEST(TextEngine, InkStaysInsideTheClipRegion) {
  TSurface surface(120, 30);
  gfx::TRegion clip(gfx::Rect(0, 0, 20, 30));
  // The second rectangle is shorter and ten columns away from the first. Clipping to the region's
  // bounding box would leave ink in columns 20 to 29, or below row 12 on the right, and fail the
  // loop.
  clip.Union(gfx::Rect(30, 0, 40, 12));
  TRect rect = gfx::Rect(0, 0, 120, 30);
  DrawText(surface.Target(&clip), Font(-16, {TFontStyle::fsBold}), gfx::clBlack, u"WWWWWWWWWW", rect, CaptionFlags);

  EXPECT_FALSE(surface.InkWithin(gfx::Rect(0, 0, 20, 30)).IsEmpty());
  EXPECT_FALSE(surface.InkWithin(gfx::Rect(30, 0, 40, 12)).IsEmpty());
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x)
      if (surface.IsInk(x, y)) {
        EXPECT_TRUE(clip.Contains(gfx::Point(x, y))) << x << "," << y;
      }
}

TEST(TextEngine, EmptyClipRegionDrawsNothing) {
  TSurface surface(60, 20);
  // An empty region passed by address clips everything away, whereas a null pointer would clip
  // nothing.
  const gfx::TRegion nothing;
  TRect rect = gfx::Rect(0, 0, 60, 20);
  DrawText(surface.Target(&nothing), Font(-11), gfx::clBlack, u"Glass", rect, CaptionFlags);
  EXPECT_TRUE(surface.IsBlank());
}

TEST(TextEngine, OriginMovesLogicalCoordinatesOnTheSurface) {
  TSurface direct(100, 40);
  Draw(direct, u"&Funny", gfx::Rect(17, 9, 80, 30), CaptionFlags | DT_CENTER);

  TSurface shifted(100, 40);
  // Adding the origin (10, 12) to this rectangle gives 17, 9, 80, 30, the one drawn directly
  // above. The negative top is therefore an ordinary logical coordinate and must not be clipped
  // before the origin is added.
  TRect rect = gfx::Rect(7, -3, 70, 18);
  DrawText(shifted.Target(nullptr, gfx::Point(10, 12)), Font(-11), gfx::clBlack, u"&Funny", rect,
           CaptionFlags | DT_CENTER);
  EXPECT_TRUE(direct == shifted);
}

class VerticalCentringTest : public ::testing::TestWithParam<int> {};

// The line box sits with equal margins above and below (the lower one larger by at most a
// pixel), and the glyphs move down by the upper margin.
TEST_P(VerticalCentringTest, CentresTheLineBox) {
  const int rectHeight = GetParam();
  const TFontDesc font = Font(-13);
  const int lineHeight = MeasureText(font, u"H").Y;

  TSurface top(60, 80);
  Draw(top, u"H", gfx::Rect(5, 10, 55, 10 + rectHeight), DT_SINGLELINE, font);
  TSurface centred(60, 80);
  const int returned = Draw(centred, u"H", gfx::Rect(5, 10, 55, 10 + rectHeight), DT_SINGLELINE | DT_VCENTER, font);

  // With DT_VCENTER the result is the distance from the rectangle's top to the bottom of the line
  // box, so taking off the line height leaves the upper margin. If 15 pixels are spare, the
  // margins must be 7 above and 8 below.
  const int topMargin = returned - lineHeight;
  const int bottomMargin = rectHeight - returned;
  // This also holds when the line is taller than the rectangle and both margins are negative. The
  // split then has to round down: a spare of -9 must become -5 above and -4 below, while
  // truncating towards zero would give -4 and -5 and fail.
  EXPECT_GE(bottomMargin - topMargin, 0);
  EXPECT_LE(bottomMargin - topMargin, 1);
  // In a rectangle lower than the line, clipping cuts the two drawings at different places of the
  // glyph, so their ink can be compared only when the line fits.
  if (rectHeight >= lineHeight) {
    ASSERT_FALSE(top.IsBlank());
    EXPECT_EQ(centred.Ink(), gfx::Offset(top.Ink(), 0, topMargin));
  }
}

// 30 and 31 differ in parity, so one of them leaves an odd number of spare pixels; 8 is lower than
// the line itself.
INSTANTIATE_TEST_SUITE_P(RectHeights, VerticalCentringTest, ::testing::Values(16, 30, 31, 47, 8));

TEST(TextEngine, VerticalCentringKeepsTheGlyphNearTheMiddle) {
  TSurface surface(60, 60);
  const TRect rect = gfx::Rect(5, 5, 55, 55);
  Draw(surface, u"H", rect, DT_SINGLELINE | DT_VCENTER, Font(-16));
  const TRect ink = surface.Ink();
  // Cap height sits above the centre of the line box, the descent below; allow for that.
  EXPECT_LE(std::abs((ink.Top - rect.Top) - (rect.Bottom - ink.Bottom)), 4);
}

TEST(TextEngine, BottomAlignsTheLineBoxToTheBottomEdge) {
  TSurface surface(60, 60);
  // The result is measured from the rectangle's top, so a box that ends on the bottom edge gives
  // the full height, 55 - 5 = 50.
  EXPECT_EQ(Draw(surface, u"H", gfx::Rect(5, 5, 55, 55), DT_SINGLELINE | DT_BOTTOM), 50);
}

TEST(TextEngine, HorizontalAlignment) {
  const TRect rect = gfx::Rect(10, 5, 110, 25);
  TSurface left(120, 30), centred(120, 30), right(120, 30);
  Draw(left, u"HIH", rect, DT_SINGLELINE);
  Draw(centred, u"HIH", rect, DT_SINGLELINE | DT_CENTER);
  Draw(right, u"HIH", rect, DT_SINGLELINE | DT_RIGHT);
  const TRect l = left.Ink(), c = centred.Ink(), r = right.Ink();

  // The slack of two pixels leaves room for the blank space a glyph has beside its ink.
  EXPECT_LE(l.Left - rect.Left, 2);
  EXPECT_LE(rect.Right - r.Right, 2);
  EXPECT_LE(std::abs((c.Left - rect.Left) - (rect.Right - c.Right)), 2);
  // The same glyphs, only moved.
  EXPECT_EQ(c.Width(), l.Width());
  EXPECT_EQ(r.Width(), l.Width());
  EXPECT_EQ(c.Top, l.Top);
}

// Each line has to be aligned by its own width. If the block were moved as one, the short second
// line would start under the left edge of the wide first one and miss both checks.
TEST(TextEngine, AlignsEachLineOfSeveral) {
  const TRect rect = gfx::Rect(0, 0, 100, 40);
  TSurface centred(100, 40), right(100, 40);
  Draw(centred, u"WWWWWW\nI", rect, DT_CENTER);
  Draw(right, u"WWWWWW\nI", rect, DT_RIGHT);
  const int line = MeasureText(Font(-11), u"I").Y;
  // Looks only below the first line box, so the wide first line does not count. The line height
  // must be measured with the font that Draw uses by default.
  const TRect shortCentred = centred.InkWithin(gfx::Rect(0, line, 100, 40));
  const TRect shortRight = right.InkWithin(gfx::Rect(0, line, 100, 40));
  EXPECT_LE(std::abs(shortCentred.Left - (100 - shortCentred.Right)), 3);
  EXPECT_GE(shortRight.Right, 97);
}

TEST(TextEngine, ReturnsTheLineHeightWithoutVerticalPlacement) {
  TSurface surface(60, 40);
  // The result is a height, not a coordinate: the rectangle's top of 3 is not part of it.
  EXPECT_EQ(Draw(surface, u"Glass", gfx::Rect(0, 3, 60, 40), DT_SINGLELINE), MeasureText(Font(-11), u"Glass").Y);
}

// --- accelerator prefixes -------------------------------------------------------------

TEST(TextEngine, AcceleratorUnderlinesOnlyItsCharacter) {
  const TFontDesc font = Font(-16);
  const TRect rect = gfx::Rect(4, 4, 116, 36);
  TSurface plain(120, 40), prefixed(120, 40), letterF(120, 40);
  Draw(plain, u"Funny", rect, DT_SINGLELINE, font);
  Draw(prefixed, u"&Funny", rect, DT_SINGLELINE, font);
  Draw(letterF, u"F", rect, DT_SINGLELINE, font);
  const TRect f = letterF.Ink();
  // The ink box's bottom is exclusive, so this is the first row below the letter, the highest one
  // the underline may touch.
  const int baseline = f.Bottom;  // F has no descender

  // Collects the pixels that differ between the two drawings. As the glyphs are the same, what is
  // left is the underline alone.
  TRect added;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x)
      if (plain.Pixel(x, y) != prefixed.Pixel(x, y)) added = gfx::Union(added, gfx::Rect(x, y, x + 1, y + 1));

  ASSERT_FALSE(added.IsEmpty()) << "no underline drawn";
  EXPECT_GE(added.Top, baseline);
  EXPECT_LE(added.Left, f.Left + 1);
  EXPECT_GE(added.Right, f.Right - 1);
  EXPECT_LE(added.Right, f.Right + 2) << "the underline runs on under the following letters";
  // A continuous run on one row: a line, not stray pixels.
  int longestRun = 0;
  for (int y = added.Top; y < added.Bottom; ++y) {
    int run = 0;
    for (int x = added.Left; x < added.Right; ++x) {
      // Counts neighbouring pixels that are both inked and changed, and starts again at zero on a
      // gap: eight such pixels, a gap and three more give a longest run of 8.
      run = prefixed.IsInk(x, y) && plain.Pixel(x, y) != prefixed.Pixel(x, y) ? run + 1 : 0;
      longestRun = std::max(longestRun, run);
    }
  }
  EXPECT_GE(longestRun, f.Width() - 1);
}

struct TPrefixCase {
  const char* Name;
  std::u16string Prefixed;
  std::u16string Shown;  // drawn with DT_NOPREFIX, must look the same
};
std::ostream& operator<<(std::ostream& out, const TPrefixCase& c) { return out << c.Name; }

class PrefixDrawingTest : public ::testing::TestWithParam<TPrefixCase> {};

TEST_P(PrefixDrawingTest, LooksLikeTheTextWithoutPrefixes) {
  TSurface prefixed(100, 24), shown(100, 24);
  Draw(prefixed, GetParam().Prefixed, gfx::Rect(2, 2, 98, 22), CaptionFlags);
  Draw(shown, GetParam().Shown, gfx::Rect(2, 2, 98, 22), CaptionFlags | DT_NOPREFIX);
  // Two blank surfaces would also be equal, so the comparison below proves something only once
  // there is ink.
  EXPECT_FALSE(shown.IsBlank());
  EXPECT_TRUE(prefixed == shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefixDrawingTest,
    ::testing::Values(TPrefixCase{"DoubleAmpersand", u"Salt && pepper", u"Salt & pepper"},
                    TPrefixCase{"TrailingAmpersandDropped", u"Open&", u"Open"},
                    TPrefixCase{"OnlyDoubleAmpersand", u"&&", u"&"},
                    TPrefixCase{"NoPrefixKeepsAmpersand", u"A&&B", u"A&B"}),
    [](const ::testing::TestParamInfo<TPrefixCase>& info) { return std::string(info.param.Name); });

TEST(TextEngine, NoPrefixDrawsTheAmpersand) {
  TSurface withFlag(100, 24), without(100, 24);
  Draw(withFlag, u"&Funny", gfx::Rect(2, 2, 98, 22), CaptionFlags | DT_NOPREFIX);
  Draw(without, u"Funny", gfx::Rect(2, 2, 98, 22), CaptionFlags | DT_NOPREFIX);
  // The ampersand takes room only when it is drawn as a character, so the flagged drawing has to
  // be wider than the bare word.
  EXPECT_GT(withFlag.Ink().Width(), without.Ink().Width());
}

struct TStripCase {
  const char* Name;
  std::string Text;
  std::string Shown;
  // Half-open byte ranges into Shown, not into Text: in "Fu&nny" the marked letter is byte 3 of
  // the input but byte 2 of the result, hence {2, 3}.
  std::vector<TByteRange> Accelerators;
};
std::ostream& operator<<(std::ostream& out, const TStripCase& c) { return out << c.Name; }

class StripPrefixesTest : public ::testing::TestWithParam<TStripCase> {};

TEST_P(StripPrefixesTest, RemovesPrefixesAndMarksAccelerators) {
  const TPrefixedText result = StripPrefixes(GetParam().Text);
  EXPECT_EQ(result.Text, GetParam().Shown);
  EXPECT_EQ(result.Accelerators, GetParam().Accelerators);
}

// In "&&&x" the first two ampersands become one literal "&" at byte 0 and the third marks the x,
// giving {1, 2}. Multi-byte characters are marked whole, so a two-byte letter gives {0, 2}. When
// adding cases, remember that a hex escape swallows all hex digits that follow: "\xE2z" works
// because z is not one.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripPrefixesTest,
    ::testing::Values(TStripCase{"Plain", "Funny", "Funny", {}}, TStripCase{"First", "&Funny", "Funny", {{0, 1}}},
                    TStripCase{"Middle", "Fu&nny", "Funny", {{2, 3}}},
                    TStripCase{"Escaped", "a&&b", "a&b", {}}, TStripCase{"EscapedThenMarked", "&&&x", "&x", {{1, 2}}},
                    TStripCase{"Trailing", "ab&", "ab", {}}, TStripCase{"Alone", "&", "", {}},
                    TStripCase{"TwoMarks", "&a&b", "ab", {{0, 1}, {1, 2}}},
                    TStripCase{"MultiByteAccelerator", "&\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", {{0, 2}}},
                    TStripCase{"AstralAccelerator", "x&\xF0\x9F\x98\x80", "x\xF0\x9F\x98\x80", {{1, 5}}},
                    // An ill-formed byte after "&" is marked alone; the letter after it stays.
                    TStripCase{"CutShortAccelerator", "&\xE2z", "\xE2z", {{0, 1}}},
                    TStripCase{"StrayContinuationAccelerator", "&\x80\x80", "\x80\x80", {{0, 1}}},
                    TStripCase{"CutShortAtTheEnd", "a&\xF0\x9F", "a\xF0\x9F", {{1, 3}}}),
    [](const ::testing::TestParamInfo<TStripCase>& info) { return std::string(info.param.Name); });

// --- ellipsis ------------------------------------------------------------------------

TEST(TextEngine, LongCaptionEndsInAnEllipsisInsideTheRectangle) {
  const std::u16string caption = u"This caption is much too long";
  const TRect rect = gfx::Rect(6, 2, 76, 22);
  TSurface ellipsized(100, 24);
  Draw(ellipsized, caption, rect, CaptionFlags);
  EXPECT_TRUE(Inside(ellipsized.Ink(), rect));
  EXPECT_TRUE(ellipsized.GuardsIntact());

  // It looks exactly like some beginning of the caption followed by "…".
  bool matched = false;
  // Stops short of the full caption, since a shown ellipsis means at least one character was
  // dropped.
  for (std::size_t length = 1; length < caption.size() && !matched; ++length) {
    TSurface candidate(100, 24);
    // Without the ellipsis flag a candidate that is too wide is clipped rather than shortened
    // again, so it cannot match by being ellipsized itself.
    Draw(candidate, caption.substr(0, length) + u"\u2026", rect, CaptionFlags & ~DT_END_ELLIPSIS);
    matched = candidate == ellipsized;
  }
  EXPECT_TRUE(matched);
}

// The ellipsis keeps the longest beginning that fits with it: at a room exactly as wide as a
// beginning and "…", that beginning shows; one pixel less, and it is one character shorter.
TEST(TextEngine, EllipsisKeepsTheLongestBeginningThatFits) {
  const std::u16string caption = u"Wide caption to cut";
  const TFontDesc font = Font(-11);
  for (const std::size_t kept : {std::size_t{4}, std::size_t{9}}) {
    const std::u16string shown = caption.substr(0, kept) + u"\u2026";
    const int room = MeasureText(font, shown).X;
    // For 4 kept characters, the exact room must show "Wide…" and a room one pixel narrower
    // "Wid…". This catches a limit that is off by one in either direction.
    for (const auto& [width, expected] :
         {std::pair{room, shown}, std::pair{room - 1, caption.substr(0, kept - 1) + u"\u2026"}}) {
      SCOPED_TRACE(std::to_string(kept) + " kept, room " + std::to_string(width));
      const TRect rect = gfx::Rect(2, 2, 2 + width, 22);
      TSurface ellipsized(100, 24), literal(100, 24);
      Draw(ellipsized, caption, rect, CaptionFlags);
      Draw(literal, expected, rect, CaptionFlags & ~DT_END_ELLIPSIS);
      EXPECT_TRUE(ellipsized == literal);
    }
  }
}

// A caption far longer than its room is shaped only as far as it can show, and draws just as
// a shorter one that also overflows; a long run of characters without width first still
// lets the visible ones after it show.
TEST(TextEngine, AVeryLongCaptionDrawsAsItsVisibleBeginning) {
  const TRect rect = gfx::Rect(2, 2, 72, 22);
  std::u16string huge;
  for (int i = 0; i < 200000; ++i) huge += static_cast<char16_t>(u'a' + i % 26);
  TSurface whole(100, 24), beginning(100, 24);
  Draw(whole, huge, rect, CaptionFlags);
  // Forty letters already overflow the 70 pixels, so both drawings must be cut at the same place.
  Draw(beginning, std::u16string_view(huge).substr(0, 40), rect, CaptionFlags);
  EXPECT_TRUE(whole == beginning);
  EXPECT_FALSE(whole.IsBlank());

  const std::u16string visible = u"Visible after nothing at all";
  TSurface afterRun(100, 24), plain(100, 24);
  // The 3000 zero-width spaces use up none of the 70 pixels, so shaping that stopped after a fixed
  // number of characters, without regard to width, could end before the visible text.
  Draw(afterRun, std::u16string(3000, u'\u200B') + visible, rect, CaptionFlags);
  Draw(plain, visible, rect, CaptionFlags);
  EXPECT_TRUE(afterRun == plain);
}

TEST(TextEngine, CaptionThatFitsIsNotEllipsized) {
  TSurface with(100, 24), without(100, 24);
  // Right alignment makes the comparison stricter: width set aside for an ellipsis that is not
  // needed would shift the text to the left.
  Draw(with, u"Fits", gfx::Rect(2, 2, 98, 22), CaptionFlags | DT_RIGHT);
  Draw(without, u"Fits", gfx::Rect(2, 2, 98, 22), DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  EXPECT_TRUE(with == without);
}

// --- colour, size, style ------------------------------------------------------------------

class InkColourTest : public ::testing::TestWithParam<gfx::TColor> {};

// Fully covered pixels take the text colour exactly; partly covered ones lie between the
// background and the colour.
TEST_P(InkColourTest, DarkestPixelIsTheTextColour) {
  // The parameter may be a system colour such as clBtnText, so it is resolved before being
  // compared with pixels. Draw gets it unresolved, which means the engine has to do the same
  // lookup.
  const gfx::TColor rgb = host::ColorToRGB(GetParam());
  TSurface surface(100, 30);
  Draw(surface, u"Bold", gfx::Rect(2, 2, 98, 28), CaptionFlags, Font(-16, {TFontStyle::fsBold}), GetParam());
  const gfx::TRGB24 expected{gfx::GetBValue(rgb), gfx::GetGValue(rgb), gfx::GetRValue(rgb)};
  bool found = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) {
      const gfx::TRGB24 p = surface.Pixel(x, y);
      found = found || p == expected;
      // On a white ground blending only lowers channels towards the text colour. For clRed the red
      // channel must therefore stay at 255 in every pixel, while green and blue may fall anywhere
      // down to 0.
      EXPECT_GE(p.B, expected.B);
      EXPECT_GE(p.G, expected.G);
      EXPECT_GE(p.R, expected.R);
    }
  EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Colours, InkColourTest,
                         ::testing::Values(gfx::clBlack, gfx::clRed, gfx::RGB(0x20, 0x40, 0x80), gfx::clBtnText));

TEST(TextEngine, LargerEmSizeDrawsTallerGlyphs) {
  TSurface small(60, 30), large(60, 30);
  Draw(small, u"H", gfx::Rect(0, 0, 60, 30), DT_SINGLELINE, Font(-11));
  // One pixel of em size must already make a difference, both in the glyph and in the line height.
  Draw(large, u"H", gfx::Rect(0, 0, 60, 30), DT_SINGLELINE, Font(-12));
  EXPECT_GT(large.Ink().Height(), small.Ink().Height());
  EXPECT_GT(MeasureText(Font(-12), u"H").Y, MeasureText(Font(-11), u"H").Y);
}

class CellHeightTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CellHeightTest, PositiveHeightIsTheLineHeight) {
  for (int height : {13, 20, 32}) {
    const int line = MeasureText(Font(height, {}, GetParam()), u"Hg").Y;
    // A whole pixel of slack, because the font's scaled ascent and descent need not add up to
    // exactly the requested height.
    EXPECT_LE(std::abs(line - height), 1) << "height " << height << " gave " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Families, CellHeightTest, ::testing::Values("Tahoma", "Segoe UI"));

TEST(TextEngine, ZeroHeightIsAReadableDefault) {
  const int line = MeasureText(Font(0), u"H").Y;
  EXPECT_GE(line, 10);
  EXPECT_LE(line, 20);
}

struct TStyleLineCase {
  const char* Name;
  TFontStyle Style;
};
std::ostream& operator<<(std::ostream& out, const TStyleLineCase& c) { return out << c.Name; }

class StyleLineTest : public ::testing::TestWithParam<TStyleLineCase> {};

// Underline and strike-out add a line across the whole text on one row.
TEST_P(StyleLineTest, AddsALineAcrossTheText) {
  const TRect rect = gfx::Rect(4, 4, 116, 36);
  TSurface plain(120, 40), styled(120, 40);
  Draw(plain, u"Funny", rect, DT_SINGLELINE, Font(-16));
  Draw(styled, u"Funny", rect, DT_SINGLELINE, Font(-16, {GetParam().Style}));
  const TRect text = plain.Ink();

  int widestAddedRow = 0;
  for (int y = 0; y < 40; ++y) {
    int added = 0;
    // Adds one for each pixel that differs. Where the line crosses ink that is already black
    // nothing changes, so the check below allows four pixels fewer than the text's width.
    for (int x = text.Left; x < text.Right; ++x) added += plain.Pixel(x, y) != styled.Pixel(x, y);
    widestAddedRow = std::max(widestAddedRow, added);
  }
  EXPECT_GE(widestAddedRow, text.Width() - 4);
}

INSTANTIATE_TEST_SUITE_P(Styles, StyleLineTest,
                         ::testing::Values(TStyleLineCase{"Underline", TFontStyle::fsUnderline},
                                         TStyleLineCase{"StrikeOut", TFontStyle::fsStrikeOut}),
                         [](const ::testing::TestParamInfo<TStyleLineCase>& info) {
                           return std::string(info.param.Name);
                         });

TEST(TextEngine, BoldAndItalicChangeTheGlyphs) {
  const TRect rect = gfx::Rect(2, 2, 98, 28);
  TSurface regular(100, 30), bold(100, 30), italic(100, 30);
  Draw(regular, u"Illinois", rect, DT_SINGLELINE, Font(-16));
  Draw(bold, u"Illinois", rect, DT_SINGLELINE, Font(-16, {TFontStyle::fsBold}));
  Draw(italic, u"Illinois", rect, DT_SINGLELINE, Font(-16, {TFontStyle::fsItalic}));
  // Bold must widen the ink, while for italic only a difference is required, since slanting need
  // not change the width in a known way.
  EXPECT_GT(bold.Ink().Width(), regular.Ink().Width());
  EXPECT_FALSE(italic == regular);
}

// --- fonts ----------------------------------------------------------------------------

struct TFamilyCase {
  const char* Requested;
  const char* Resolved;
};

class FamilyTest : public ::testing::TestWithParam<TFamilyCase> {};

TEST_P(FamilyTest, ResolvesToTheSubstitute) {
  EXPECT_EQ(ResolvedFontFamily(GetParam().Requested), GetParam().Resolved);
}

// The expected names depend on the fonts the engine can find: Tahoma must resolve to itself and
// Segoe UI to Noto Sans.
INSTANTIATE_TEST_SUITE_P(Substitutes, FamilyTest,
                         ::testing::Values(TFamilyCase{"Tahoma", "Tahoma"}, TFamilyCase{"Segoe UI", "Noto Sans"}));

TEST(TextEngine, UnknownFamilyStillRenders) {
  EXPECT_FALSE(ResolvedFontFamily("No Such Family 12345").empty());
  TSurface surface(60, 20);
  Draw(surface, u"Glass", gfx::Rect(0, 0, 60, 20), CaptionFlags, Font(-11, {}, "No Such Family 12345"));
  EXPECT_FALSE(surface.IsBlank());
}

// --- measuring -----------------------------------------------------------------------

TEST(TextEngine, CalcRectMeasuresWithoutDrawing) {
  TSurface surface(100, 30), untouched(100, 30);
  // The starting size of one pixel must not limit the result. Left and top stay where they are,
  // and only the right and bottom edges are rewritten.
  TRect rect = gfx::Rect(5, 3, 6, 4);
  const int height = DrawText(surface.Target(), Font(-11), gfx::clBlack, u"&Glass", rect, CaptionFlags | DT_CALCRECT);
  // Measured without the ampersand, because MeasureText takes text literally while DrawText strips
  // the prefix first.
  const gfx::TPoint size = MeasureText(Font(-11), u"Glass");
  EXPECT_TRUE(surface == untouched);
  EXPECT_EQ(rect, gfx::Rect(5, 3, 5 + size.X, 3 + size.Y));
  EXPECT_EQ(height, size.Y);
}

TEST(TextEngine, CalcRectCountsLinesWithoutSingleLine) {
  TSurface surface(100, 30);
  const int line = MeasureText(Font(-11), u"Glass").Y;
  TRect rect = gfx::Rect(0, 0, 1, 1);
  DrawText(surface.Target(), Font(-11), gfx::clBlack, u"one\nthree", rect, DT_CALCRECT);
  // Two lines must be counted, with one pixel of slack for rounding, and the width is that of the
  // wider line.
  EXPECT_GE(rect.Height(), 2 * line - 1);
  EXPECT_EQ(rect.Width(), MeasureText(Font(-11), u"three").X);

  // The call above overwrote the rectangle, so it is set again. With DT_SINGLELINE the line break
  // no longer starts a second line, and the height is that of one.
  rect = gfx::Rect(0, 0, 1, 1);
  DrawText(surface.Target(), Font(-11), gfx::clBlack, u"one\nthree", rect, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(rect.Height(), line);
}

TEST(TextEngine, EmptyTextDrawsNothingAndMeasuresNoWidth) {
  TSurface surface(60, 20);
  TRect rect = gfx::Rect(3, 4, 50, 18);
  const int line = MeasureText(Font(-11), u"").Y;
  // The empty line is still centred: the result is the bottom of its box below rect.Top.
  EXPECT_EQ(Draw(surface, u"", rect, CaptionFlags), (rect.Height() - line) / 2 + line);
  EXPECT_TRUE(surface.IsBlank());
  // Draw worked on a copy, so the rectangle still has its first values here. Measuring empty text
  // pulls the right edge back to the left one at 3 and leaves the height of one line.
  DrawText(surface.Target(), Font(-11), gfx::clBlack, u"", rect, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(rect.Right, 3);
  EXPECT_EQ(rect.Bottom, 4 + line);
}

TEST(TextEngine, MeasureTakesTextLiterally) {
  // A caller that measures a caption with prefixes has to strip them first, or the ampersand is
  // counted in the width.
  EXPECT_GT(MeasureText(Font(-11), u"&Funny").X, MeasureText(Font(-11), u"Funny").X);
  EXPECT_GT(MeasureText(Font(-11), u"Funny and more").X, MeasureText(Font(-11), u"Funny").X);
}

// --- hostile input -------------------------------------------------------------------

struct THostileCase {
  const char* Name;
  TRect Rect;
  gfx::TPoint Origin;
};
std::ostream& operator<<(std::ostream& out, const THostileCase& c) { return out << c.Name; }

class HostileCoordinatesTest : public ::testing::TestWithParam<THostileCase> {};

TEST_P(HostileCoordinatesTest, NothingOutsideChanges) {
  // The list needs elements of a single type, which is why the plain flags are written as
  // unsigned{...}.
  for (unsigned flags : {CaptionFlags, CaptionFlags | DT_CENTER, CaptionFlags | DT_RIGHT, unsigned{DT_SINGLELINE},
                         unsigned{DT_SINGLELINE | DT_BOTTOM}, unsigned{DT_LEFT}}) {
    TSurface surface(40, 20);
    TRect rect = GetParam().Rect;
    DrawText(surface.Target(nullptr, GetParam().Origin), Font(-11), gfx::clBlack, u"&Glass button", rect, flags);
    EXPECT_TRUE(surface.GuardsIntact()) << "flags " << flags;
    // Without DT_CALCRECT the rectangle is input only, so clipping or alignment must not leave
    // altered edges in it.
    EXPECT_EQ(rect, GetParam().Rect);
  }
}

// The width of the Huge rectangle, INT_MAX - INT_MIN, is 4294967295 and does not fit an int, and
// HugeWithOrigin adds INT_MAX to a right edge that is already INT_MAX. Plain int arithmetic on the
// edges would overflow in both cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileCoordinatesTest,
    ::testing::Values(THostileCase{"Huge", gfx::Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), {}},
                    THostileCase{"HugeWithOrigin", gfx::Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), {INT_MAX, INT_MIN}},
                    THostileCase{"FarNegative", gfx::Rect(-100000, -100000, -99900, -99980), {}},
                    THostileCase{"FarPositive", gfx::Rect(INT_MAX - 100, INT_MAX - 20, INT_MAX, INT_MAX), {}},
                    THostileCase{"OriginPushesOff", gfx::Rect(0, 0, 40, 20), {INT_MIN, INT_MAX}},
                    THostileCase{"StraddlesTopLeft", gfx::Rect(-30, -8, 20, 8), {}},
                    THostileCase{"StraddlesBottomRight", gfx::Rect(25, 12, 90, 40), {}},
                    THostileCase{"Empty", gfx::Rect(10, 5, 10, 15), {}},
                    THostileCase{"Inverted", gfx::Rect(30, 15, 5, 2), {}}),
    [](const ::testing::TestParamInfo<THostileCase>& info) { return std::string(info.param.Name); });

TEST(TextEngine, EmptyOrInvertedRectanglesDrawNothing) {
  // One rectangle has no width, one has both pairs of edges reversed, and one is 30 pixels wide
  // but has no height.
  for (TRect rect : {gfx::Rect(10, 5, 10, 15), gfx::Rect(30, 15, 5, 2), gfx::Rect(5, 10, 35, 10)}) {
    TSurface surface(40, 20);
    Draw(surface, u"Glass", rect, CaptionFlags);
    EXPECT_TRUE(surface.IsBlank());
  }
}

TEST(TextEngine, StraddlingRectangleDrawsOnlyItsVisiblePart) {
  TSurface surface(40, 20);
  // Right alignment puts the end of the text near x = 20, inside the surface, while the rectangle
  // itself starts 30 pixels to the left of it.
  Draw(surface, u"WWWWWWWW", gfx::Rect(-30, -4, 20, 16), DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  EXPECT_FALSE(surface.IsBlank());
  EXPECT_TRUE(Inside(surface.Ink(), gfx::Rect(0, 0, 20, 16)));
}

TEST(TextEngine, SurfaceWithoutPixelsIsLeftAlone) {
  TTextTarget target{gfx::TPixelRows{}, nullptr, {}};
  TRect rect = gfx::Rect(0, 0, 50, 20);
  // The returned height comes from the font and not from the surface, so it is the same as ever
  // even when there is no pixel to write.
  EXPECT_EQ(DrawText(target, Font(-11), gfx::clBlack, u"Glass", rect, DT_SINGLELINE), MeasureText(Font(-11), u"G").Y);
}

TEST(TextEngine, OutOfRangeFontHeightsAreClamped) {
  // INT_MIN has no positive counterpart in an int, so a height has to be brought into range before
  // its sign is changed.
  for (int height : {INT_MIN, INT_MAX, -100000, 100000}) {
    TSurface surface(40, 20);
    TRect rect = gfx::Rect(0, 0, 40, 20);
    Draw(surface, u"G", rect, CaptionFlags, Font(height));
    EXPECT_TRUE(surface.GuardsIntact());
  }
}

TEST(TextEngine, MalformedUtf16IsDrawn) {
  TSurface surface(60, 20);
  // Built from a list of characters, because a string made from a literal would end at the
  // embedded zero. The lone 0xD800 is half of a surrogate pair; the text around both must still
  // draw.
  const std::u16string text{u'A', char16_t(0xD800), u'\0', u'B'};
  Draw(surface, text, gfx::Rect(0, 0, 60, 20), CaptionFlags);
  EXPECT_FALSE(surface.IsBlank());
}

// --- blending -------------------------------------------------------------------------

struct TBlendCase {
  // Expected is Dst + (Src - Dst) * Coverage / 255, rounded to the nearest whole number.
  int Dst, Src, Coverage, Expected;
};

class BlendByCoverageTest : public ::testing::TestWithParam<TBlendCase> {};

// The kernel text is blended with, one pixel at a time and in a run long enough for its
// blocks, each channel the same case.
TEST_P(BlendByCoverageTest, RoundsToNearest) {
  const TBlendCase& c = GetParam();
  const auto dst = static_cast<std::uint8_t>(c.Dst), src = static_cast<std::uint8_t>(c.Src);
  const auto coverage = static_cast<std::uint8_t>(c.Coverage);
  for (const std::size_t count : {std::size_t{1}, std::size_t{40}}) {
    std::vector<gfx::TRGB24> pixels(count, gfx::TRGB24{dst, dst, dst});
    const std::vector<std::uint8_t> cover(count, coverage);
    gfx::BlendColorByCoverage(pixels.data(), cover.data(), count, gfx::TRGB24{src, src, src});
    for (const gfx::TRGB24& p : pixels) {
      EXPECT_EQ(p.B, c.Expected) << count;
      EXPECT_EQ(p.R, c.Expected) << count;
    }
  }
}

// Going from 100 to 200 at coverage 127 gives 149.8, so 150 is right and truncating would give
// 149; the reverse gives 150.2 and also 150. The coverages 0 and 255 must return the old and the
// new colour exactly, and equal colours must stay unchanged at a partial coverage.
INSTANTIATE_TEST_SUITE_P(Cases, BlendByCoverageTest,
                         ::testing::Values(TBlendCase{255, 0, 0, 255}, TBlendCase{255, 0, 255, 0},
                                         TBlendCase{0, 255, 255, 255}, TBlendCase{255, 0, 128, 127},
                                         TBlendCase{0, 255, 128, 128}, TBlendCase{0, 255, 1, 1},
                                         TBlendCase{255, 0, 1, 254}, TBlendCase{200, 100, 127, 150},
                                         TBlendCase{100, 200, 127, 150}, TBlendCase{37, 37, 200, 37}));

}  // namespace
}  // namespace host
