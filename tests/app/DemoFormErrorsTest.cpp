// Broken versions of the demo's description: each gives a form error at the right line,
// nothing of the half-built form is left, and the good description still loads after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Resources.h"
#include "host/streaming/FormReader.h"
#include "tests/app/DemoFormFixture.h"

namespace glassapp::testing {
namespace {

// Each case swaps one piece of the good description for a broken one, and the single test body
// loads the result and compares the file name, line and message of the error with the case. It
// then loads the untouched description into the same application, which would show anything the
// failed load had left behind. The table at the end supplies the cases. A case depends on the
// first place its Find text occurs, so edits to the demo's description must keep that place the
// intended one.
struct TBrokenCase {
  const char* What;
  std::string Find;  // first occurrence in the description
  std::string Replace;
  int LinesAfterFind;  // the error's line relative to the line where Find starts
  std::string Message;
};

// Googletest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of TBrokenCase.
void PrintTo(const TBrokenCase& c, std::ostream* out) { *out << c.What; }

int LineOf(std::string_view text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Only the application and registry come from the base, without a form, since the test does the
// loading itself.
class DemoFormErrors : public ::testing::Test, public TDemoApp, public ::testing::WithParamInterface<TBrokenCase> {};

TEST_P(DemoFormErrors, ReportsTheLineAndLeavesNothingBehind) {
  const TBrokenCase& c = GetParam();
  std::string text(resources::Unit1FormText());
  const std::size_t at = text.find(c.Find);
  // A Find text that no longer occurs ends the case here, before replace would throw on npos.
  ASSERT_NE(at, std::string::npos) << c.Find;
  text.replace(at, c.Find.size(), c.Replace);
  // Taken before the load, so the later check holds whatever the application already owns.
  const int components = App.ComponentCount();

  try {
    // FAIL returns from the test, so a description that is wrongly accepted skips the checks
    // below. An exception of another type passes the handler and googletest reports it as a
    // failure.
    host::CreateFormFromText(Registry, text, App, kFormFileName);
    FAIL() << "no error";
  } catch (const host::EFormError& e) {
    EXPECT_EQ(e.FileName(), kFormFileName);
    // The offset found in the good text still fits the changed one, because the replacement leaves
    // everything before it alone.
    EXPECT_EQ(e.Line(), LineOf(text, at) + c.LinesAfterFind) << e.what();
    EXPECT_EQ(e.Message(), c.Message);
  }
  EXPECT_EQ(App.ComponentCount(), components);
  EXPECT_EQ(App.MainForm(), nullptr);

  // Uses the same application and registry as the failed load, not new ones.
  TForm1& form = LoadForm1(App, Registry);
  EXPECT_EQ(form.ComponentCount(), 25);
  EXPECT_EQ(App.MainForm(), &form);
}

// A bad hex digit is reported on its own line, offset 0, but data that decodes and is then refused
// is reported at the property, one line above the digits, hence -1. Inserted lines count too: in
// StripOfOtherImageSize the new Width is one line down, yet the error comes at Bitmap, 4 lines
// down, as 64 is no multiple of 20. In ButtonOfTooManyPixels each side of 20000 is within 32768,
// but the product, 400000000, exceeds 268435456, so only setting Height fails. What becomes part
// of the test name, so it must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, DemoFormErrors,
    ::testing::Values(
        TBrokenCase{"OpacityOutOfRange", "Opacity = 196", "Opacity = 300", 0,
                    "expected an integer from 0 to 255 for 'Opacity', found 300"},
        TBrokenCase{"ShortCutAsString", "ShortCut = 16454", "ShortCut = 'Ctrl+F'", 0,
                    "expected an integer from 0 to 65535 for 'ShortCut', found a string"},
        TBrokenCase{"UnknownImageList", "Images = ImageList1", "Images = ImageList2", 0,
                    "expected the name of a component of Form1 for 'Images', found 'ImageList2'"},
        TBrokenCase{"ActionIsNoMenu", "DropDownMenu = pm1", "DropDownMenu = Action1", 0,
                    "expected a component that fits 'DropDownMenu', found 'Action1' of class TAction"},
        TBrokenCase{"UnknownClass", "object luGlassButton3: TluGlassButton", "object luGlassButton3: TluGlasButton",
                    0, "expected a registered component class, found 'TluGlasButton'"},
        TBrokenCase{"UnknownProperty", "Down = True", "Pressed = True", 0,
                    "expected a property of TluGlassButton, found 'Pressed'"},
        TBrokenCase{"PanelPublishesNoCaption", "Style = vgSimple", "Caption = 'Inner'", 0,
                    "expected a property of TluVistaPanel, found 'Caption'"},
        TBrokenCase{"UnknownGlyphPosition", "GlyphPos = gpLeft", "GlyphPos = gpMiddle", 0,
                    "expected one of gpTop, gpBottom, gpLeft, gpRight for 'GlyphPos', found 'gpMiddle'"},
        TBrokenCase{"UnknownFrame", "Frames = [frBottom]", "Frames = [frBottom, frMiddle]", 0,
                    "expected members of 'Frames' among frLeft, frTop, frRight, frBottom, found 'frMiddle'"},
        TBrokenCase{"UnknownFontStyle", "Font.Style = [fsBold]", "Font.Style = [fsBold, fsShadow]", 0,
                    "expected members of 'Font.Style' among fsBold, fsItalic, fsUnderline, fsStrikeOut, found "
                    "'fsShadow'"},
        TBrokenCase{"UnknownHandler", "OnExecute = Action1Execute", "OnExecute = Action2Execute", 0,
                    "expected a published method of TForm1 for 'OnExecute', found 'Action2Execute'"},
        TBrokenCase{"UnclosedString", "Caption = '&Funny'", "Caption = '&Funny", 0,
                    "expected ''' to close the string, found end of line"},
        TBrokenCase{"DuplicateName", "object luGlassButton3:", "object luGlassButton1:", 0,
                    "expected a name not used yet in Form1, found 'luGlassButton1'"},
        TBrokenCase{"ButtonInsideAButton", "    SingleBorder = True\n  end\n  object ImageList1",
                    "    SingleBorder = True\n    object Inner: TluGlassButton\n    end\n  end\n  object ImageList1", 1,
                    "expected a container that can hold TluGlassButton, found TluGlassButton 'luGlassButton5'"},
        TBrokenCase{"BrokenHex", "0A544A504547496D616765FFD8", "0A544A504547496D616765FFDX", 0,
                    "expected a hex digit or '}' in binary data, found 'X'"},
        TBrokenCase{"PictureOfUnknownClass", "0A544A504547496D616765FFD8", "0A544A504547496D616766FFD8", -1,
                    "setting Picture.Data: unknown graphic class 'TJPEGImagf' in picture data"},
        TBrokenCase{"NotAJpeg", "0A544A504547496D616765FFD8", "0A544A504547496D61676500D8", -1,
                    "setting Picture.Data: JPEG data is invalid: Not a JPEG file: starts with 0x00 0xd8"},
        TBrokenCase{"NotAPng", "89504E470D0A1A0A", "89504E470D0A1A0B", -1, "setting Bitmap: not a PNG image"},
        // Sizes no bitmap can hold and places whose sums would overflow are refused where set.
        TBrokenCase{"ButtonTooWide", "Width = 137", "Width = 2147483647", 0,
                    "expected an integer from 0 to 32768 for 'Width', found 2147483647"},
        TBrokenCase{"ButtonOfTooManyPixels", "Width = 137\n      Height = 30", "Width = 20000\n      Height = 20000", 1,
                    "setting Height: expected a size of at most 32768 pixels a side and 268435456 in all, found "
                    "20000 x 20000"},
        TBrokenCase{"ButtonFarAway", "Left = 268", "Left = -2147483648", 0,
                    "expected an integer from -1048576 to 1048576 for 'Left', found -2147483648"},
        // An image strip must divide into whole images of the list's size.
        TBrokenCase{"StripOfOtherImageSize", "ColorDepth = cd32Bit", "ColorDepth = cd32Bit\n    Width = 20", 4,
                    "setting Bitmap: expected an image strip a whole number of 20 x 16 images wide and high, found "
                    "64 x 48 pixels"}),
    [](const auto& info) { return std::string(info.param.What); });

}  // namespace
}  // namespace glassapp::testing
