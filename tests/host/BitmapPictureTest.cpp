/*
 * Checks bitmap memory, canvas drawing and picture data by comparing single pixels and whole byte
 * strings. Several bitmap tests write through one route, such as the handle or the canvas, and
 * read back through ScanLine, which shows that both reach the same pixels. The picture tests use
 * data made of a length byte, a class name and the encoded image. They load it, draw or save it
 * again, and feed in broken variants that must leave the old graphic in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PixelTestSupport.h"
#include "host/codecs/ImageCodecs.h"
#include "host/drawing/Bitmap.h"
#include "host/drawing/JpegImage.h"
#include "host/drawing/Picture.h"

namespace host::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds picture data by hand: "TBitmap" gives the byte 7, the seven letters, then the payload.
// The length has to fit in one byte, so a name may have at most 255 characters.
Bytes PictureData(std::string_view className, const Bytes& payload) {
  Bytes data;
  data.reserve(1 + className.size() + payload.size());
  data.push_back(static_cast<std::uint8_t>(className.size()));
  for (char c : className) data.push_back(static_cast<std::uint8_t>(c));
  data.insert(data.end(), payload.begin(), payload.end());
  return data;
}

TEST(BitmapTest, RowsLieBottomUpAndAreReachedThroughTheSignedStride) {
  TBitmap bitmap(5, 4);
  const gfx::TPixelRows rows = bitmap.Rows();
  EXPECT_LT(rows.Stride, 0);
  // Five pixels of three bytes need 15 bytes; a row may be longer because of padding.
  EXPECT_GE(-rows.Stride, 5 * 3);
  for (int y = 0; y + 1 < 4; ++y)
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(bitmap.ScanLine(y + 1)),
              reinterpret_cast<std::uint8_t*>(bitmap.ScanLine(y)) + rows.Stride);
  // The last row is first in memory.
  EXPECT_LT(reinterpret_cast<std::uintptr_t>(bitmap.ScanLine(3)), reinterpret_cast<std::uintptr_t>(bitmap.ScanLine(0)));
  // Writes through the handle and reads through ScanLine below. SetPixel takes x then y, while
  // ScanLine takes the row first.
  SetPixel(bitmap.Handle(), 2, 0, gfx::RGB(10, 20, 30));
  SetPixel(bitmap.Handle(), 4, 3, gfx::RGB(40, 50, 60));
  EXPECT_EQ(bitmap.ScanLine(0)[2], Rgb(10, 20, 30));
  EXPECT_EQ(bitmap.ScanLine(3)[4], Rgb(40, 50, 60));
  EXPECT_EQ(bitmap.Canvas().Pixels(4, 3), gfx::RGB(40, 50, 60));
  EXPECT_EQ(bitmap.ScanLine(1)[2], WhitePixel);
}

TEST(BitmapTest, ResizingKeepsTheOverlapAndMakesNewPixelsWhite) {
  TBitmap bitmap(3, 2);
  FillPattern(bitmap);
  bitmap.SetSize(5, 3);
  // Growing from 3x2 to 5x3 keeps the old pixels at the same x and y from the top left, although
  // the rows are stored bottom up.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(bitmap.ScanLine(y)[x], (x < 3 && y < 2) ? PatternPixel(x, y) : WhitePixel) << x << "," << y;
  bitmap.SetWidth(2);
  bitmap.SetHeight(1);
  EXPECT_EQ(bitmap.Width(), 2);
  EXPECT_EQ(bitmap.Height(), 1);
  EXPECT_EQ(bitmap.ScanLine(0)[1], PatternPixel(1, 0));
  const std::vector<gfx::TRGB24> before = Snapshot(bitmap);
  // Setting the size it already has must not clear or move any pixel.
  bitmap.SetSize(2, 1);
  EXPECT_EQ(Snapshot(bitmap), before);
  // A side of 0 leaves no pixels but keeps the other side, so setting width then height works.
  bitmap.SetSize(0, 7);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 7);
  // With a width of 0 even (0, 0) is outside the bitmap, so the call reports failure.
  EXPECT_EQ(SetPixel(bitmap.Handle(), 0, 0, 0), CLR_INVALID);
}

TEST(BitmapTest, DrawingThroughTheCanvasAfterAResizeReachesTheNewPixels) {
  TBitmap bitmap(2, 2);
  // Makes the canvas obtain its handle before the resize, so the test would catch a canvas that
  // goes on drawing into the old pixels.
  bitmap.Canvas().Handle();
  bitmap.SetSize(6, 6);
  // The point (5, 5) exists only in the enlarged bitmap.
  bitmap.Canvas().SetPixels(5, 5, gfx::clBlack);
  EXPECT_EQ(bitmap.ScanLine(5)[5], BlackPixel);
}

TEST(CanvasBrushTest, ClearBrushFillsNothingAndAColourMakesItSolidAgain) {
  TBitmap bitmap(4, 4);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush().SetColor(gfx::clRed);
  // The order matters: setting a colour makes the brush solid, so the clear style has to come
  // after it.
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.FillRect(gfx::Rect(0, 0, 4, 4));
  EXPECT_EQ(Painted(bitmap), PixelSet{});
  canvas.Brush().SetColor(gfx::clBtnShadow);
  EXPECT_EQ(canvas.Brush().Style(), TBrushStyle::bsSolid);
  // The right and bottom edges are excluded, so this covers column 1 and rows 1 and 2 only.
  canvas.FillRect(gfx::Rect(1, 1, 2, 3));
  EXPECT_EQ(Painted(bitmap), (PixelSet{{1, 1}, {1, 2}}));
  EXPECT_EQ(bitmap.ScanLine(1)[1], Rgb(0xA0, 0xA0, 0xA0));
}

TEST(CanvasDrawTest, DrawAndStretchDrawPlaceABitmap) {
  TBitmap tile(2, 2);
  FillPattern(tile);
  TBitmap target(6, 6);
  target.Canvas().Draw(3, 1, tile);
  EXPECT_EQ(target.ScanLine(1)[3], PatternPixel(0, 0));
  EXPECT_EQ(target.ScanLine(2)[4], PatternPixel(1, 1));
  EXPECT_EQ(target.ScanLine(3)[4], WhitePixel);
  // Each tile pixel becomes a 2x2 block, so target (3, 3) comes from tile (1, 1) and target (0, 1)
  // from tile (0, 0).
  target.Canvas().StretchDraw(gfx::Rect(0, 0, 4, 4), tile);
  EXPECT_EQ(target.ScanLine(3)[3], PatternPixel(1, 1));
  EXPECT_EQ(target.ScanLine(1)[0], PatternPixel(0, 0));
  TBitmap empty;
  target.Canvas().Draw(0, 0, empty);  // nothing to draw
}

TEST(PictureTest, BitmapDataRoundTripsThroughClassNameAndBytes) {
  TBitmap bitmap(3, 2);
  FillPattern(bitmap);
  TPicture picture;
  picture.SetGraphic(&bitmap);
  const Bytes data = picture.Data();
  // The length byte and the seven letters take eight bytes, so anything beyond them is image data.
  ASSERT_GT(data.size(), 8u);
  EXPECT_EQ(data[0], 7);
  EXPECT_EQ(std::string(data.begin() + 1, data.begin() + 8), "TBitmap");

  TPicture loaded;
  loaded.LoadData(data);
  ASSERT_NE(loaded.Graphic(), nullptr);
  EXPECT_EQ(loaded.Graphic()->ClassName(), "TBitmap");
  TBitmap drawn(3, 2);
  drawn.Canvas().Draw(0, 0, *loaded.Graphic());
  EXPECT_EQ(Snapshot(drawn), Snapshot(bitmap));
  // Saving the loaded picture again must give the same bytes, not merely the same pixels.
  EXPECT_EQ(loaded.Data(), data);
}

TEST(PictureTest, JpegDataDecodesAndKeepsItsBytes) {
  // Two flat halves that meet at x = 8, on the border between two 8x8 JPEG blocks, so the colours
  // hardly mix.
  TRgbImage image{16, 8, {}};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) image.Pixels.push_back(x < 8 ? Rgb(200, 40, 40) : Rgb(30, 60, 220));
  const Bytes jpeg = EncodeJpeg(image, 95, false);
  const Bytes data = PictureData("TJPEGImage", jpeg);
  TPicture picture;
  picture.LoadData(data);
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Graphic()->ClassName(), "TJPEGImage");
  EXPECT_EQ(picture.Width(), 16);
  EXPECT_EQ(picture.Height(), 8);
  // JPEG is lossy, so the picture has to hand back the bytes it was given instead of encoding the
  // decoded pixels again.
  EXPECT_EQ(picture.Data(), data);
  TBitmap drawn(16, 8);
  drawn.Canvas().Draw(0, 0, *picture.Graphic());
  const gfx::TRGB24 left = drawn.ScanLine(4)[2], right = drawn.ScanLine(4)[13];
  // The samples lie away from the colour edge, and the tolerance of 8 allows for compression loss.
  EXPECT_NEAR(left.R, 200, 8);
  EXPECT_NEAR(left.B, 40, 8);
  EXPECT_NEAR(right.B, 220, 8);
  EXPECT_NEAR(right.R, 30, 8);
}

// One broken input with a piece of the message it must raise.
struct BrokenPicture {
  std::string Name;
  Bytes Data;
  std::string Fragment;  // of the message
};

class BrokenPictureTest : public ::testing::TestWithParam<BrokenPicture> {};

// A failed load must change nothing: the error is EInvalidGraphic, the old data stays and OnChange
// does not fire.
TEST_P(BrokenPictureTest, RaisesInvalidGraphicAndKeepsTheOldGraphic) {
  TBitmap bitmap(2, 2);
  FillPattern(bitmap);
  TPicture picture;
  picture.SetGraphic(&bitmap);
  const Bytes before = picture.Data();
  int changes = 0;
  struct TCounter : TObject {
    int* Count;
    explicit TCounter(int* count) : Count(count) {}
    void Changed(TObject*) { ++*Count; }
  } counter(&changes);
  // Bound after SetGraphic, so the counter starts at 0 and sees only what LoadData does.
  picture.OnChange = TNotifyEvent::Bind(&counter, &TCounter::Changed);
  try {
    picture.LoadData(GetParam().Data);
    // Reached only when LoadData accepts the broken input.
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidGraphic& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().Fragment), std::string::npos) << error.what();
  }
  EXPECT_EQ(picture.Data(), before);
  EXPECT_EQ(changes, 0);
}

// Cuts only the JPEG bytes. The length byte and class name stay whole, so the error has to come
// from decoding the image.
Bytes TruncatedJpeg() {
  TRgbImage image{8, 8, std::vector<gfx::TRGB24>(64, Rgb(1, 2, 3))};
  Bytes jpeg = EncodeJpeg(image, 80, false);
  jpeg.resize(jpeg.size() / 2);
  return PictureData("TJPEGImage", jpeg);
}

// The cases follow the order of parsing: no length byte, a name cut short, an unknown class, then
// a bad image. A length of 7 followed by six letters fails on the name; with the seventh letter
// the name passes and the empty rest fails as a PNG. JpegGarbage opens with the JPEG start marker
// FF D8 but has no valid marker after it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenPictureTest,
    ::testing::Values(BrokenPicture{"Empty", {}, "picture data is empty"},
                      BrokenPicture{"NameLongerThanData", {20, 'T', 'B'}, "shorter than its class name"},
                      // The edge: one byte of the name missing, and the name whole with nothing after.
                      BrokenPicture{"NameOneByteShort", {7, 'T', 'B', 'i', 't', 'm', 'a'}, "shorter than its class name"},
                      BrokenPicture{"NameWholeNoBytes", {7, 'T', 'B', 'i', 't', 'm', 'a', 'p'}, "not a PNG image"},
                      BrokenPicture{"UnknownClass", PictureData("TMetafile", {1, 2, 3}), "unknown graphic class 'TMetafile'"},
                      BrokenPicture{"BitmapGarbage", PictureData("TBitmap", {1, 2, 3, 4, 5}), "not a PNG image"},
                      BrokenPicture{"BitmapNoBytes", PictureData("TBitmap", {}), "not a PNG image"},
                      BrokenPicture{"JpegGarbage", PictureData("TJPEGImage", {0xFF, 0xD8, 0x00, 0x11}), "JPEG"},
                      BrokenPicture{"JpegTruncated", TruncatedJpeg(), "truncated"}),
    [](const ::testing::TestParamInfo<BrokenPicture>& info) { return info.param.Name; });

}  // namespace
}  // namespace host::testing
