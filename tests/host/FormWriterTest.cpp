/*
 * Holds the form writer to being the inverse of the parser. Whole trees go through WriteForm and
 * are compared with exact text, then parsed again and compared with the tree. Strings and integers
 * are formatted singly with FormatFormValue, and each string is also read back through ParseForm.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/streaming/FormParser.h"
#include "host/streaming/FormWriter.h"

namespace host {
namespace {

// Has to be spelled exactly as the writer lays it out, down to indentation, quoting and digit
// padding, because the test compares the whole text and not just its meaning.
constexpr std::string_view kCanonical =
    "object Form1: TForm1\n"
    "  Left = -206\n"
    "  Caption = 'Form1'\n"
    "  Color = clBtnFace\n"
    "  Font.Style = []\n"
    "  Mask = $FF00000F\n"
    "  Frames = [frLeft, frBottom]\n"
    "  Text = 'It''s'#13#10'two lines'\n"
    "  object Panel1: TPanel\n"
    "    Picture.Data = {\n"
    "      0A544A504547496D616765}\n"
    "    Empty = {}\n"
    "    object Button1: TButton\n"
    "      Images = ImageList1\n"
    "    end\n"
    "  end\n"
    "end\n";

TEST(FormWriter, WritesWhatItReadInTheSameForm) {
  const TFormObject tree = ParseForm(kCanonical, "t.form");
  const std::string written = WriteForm(tree);
  EXPECT_EQ(written, kCanonical);
  // Still runs when the text comparison fails, and so tells a mere difference in layout from a
  // lost or changed value.
  EXPECT_EQ(ParseForm(written, "t.form"), tree);
}

TEST(FormWriter, SpreadsBinaryOverLinesOf64Digits) {
  TFormObject root{"F", "T", {}, {}, 0, 0};
  std::vector<std::uint8_t> bytes(40);
  // The cast keeps the low eight bits: at i = 37 the product 259 becomes 03, right after FC. The
  // 40 bytes make 80 digits, 64 on the first line and 16 on the second.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  root.Properties.push_back({"Data", TFormValue::Binary(bytes), 0, 0});
  const std::string written = WriteForm(root);
  EXPECT_EQ(written,
            "object F: T\n"
            "  Data = {\n"
            "    00070E151C232A31383F464D545B626970777E858C939AA1A8AFB6BDC4CBD2D9\n"
            "    E0E7EEF5FC030A11}\n"
            "end\n");
  EXPECT_EQ(ParseForm(written, "t.form"), root);
}

struct TStringCase {
  std::string Text;
  std::string Written;
  std::string ReadBack = {};  // what reading Written gives; empty: Text itself
};

// GoogleTest finds this by argument-dependent lookup and shows the case by its input text, escaped
// where unprintable.
void PrintTo(const TStringCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.Text); }

class FormWriterString : public ::testing::TestWithParam<TStringCase> {};

TEST_P(FormWriterString, QuotesPrintableAsciiAndCodesTheRest) {
  EXPECT_EQ(FormatFormValue(TFormValue::String(GetParam().Text)), GetParam().Written);
  // The parser is given a whole form, so the literal is wrapped in a minimal object as its only
  // property.
  const TFormObject back = ParseForm("object F: T\n  S = " + GetParam().Written + "\nend\n", "t.form");
  // Ill-formed input can't come back as it was: the single byte FF is written as #65533 and read
  // as the three bytes EF BF BD.
  EXPECT_EQ(back.Properties[0].Value.Str, GetParam().ReadBack.empty() ? GetParam().Text : GetParam().ReadBack);
}

// Bytes that are not UTF-8 are written as U+FFFD, one for each maximal ill-formed
// subsequence, as the text is drawn.
INSTANTIATE_TEST_SUITE_P(Strings, FormWriterString,
                         ::testing::Values(TStringCase{"", "''"}, TStringCase{"It's", "'It''s'"},
                                         // The edges of what is quoted: space and '~' are, the
                                         // control characters below them and DEL above are not.
                                         TStringCase{" ~", "' ~'"}, TStringCase{"\x1F", "#31"},
                                         TStringCase{"a\x7F", "'a'#127"},
                                         TStringCase{"a\r\nb", "'a'#13#10'b'"}, TStringCase{"\t", "#9"},
                                         TStringCase{"caf\xC3\xA9", "'caf'#233"},
                                         TStringCase{"\xE2\x82\xAC 5", "#8364' 5'"},
                                         TStringCase{"\xF0\x9F\x98\x80", "#128512"},
                                         TStringCase{"\xFF", "#65533", "\xEF\xBF\xBD"},
                                         TStringCase{"caf\xE9!", "'caf'#65533'!'", "caf\xEF\xBF\xBD!"},
                                         TStringCase{"\xE2\x82", "#65533", "\xEF\xBF\xBD"},
                                         TStringCase{"\xC0\xAF", "#65533#65533", "\xEF\xBF\xBD\xEF\xBF\xBD"}));

TEST(FormWriter, WritesHexIntegersWithEightDigitsAndDecimalOnes) {
  EXPECT_EQ(FormatFormValue(TFormValue::Integer(0x0080FFFF, true)), "$0080FFFF");
  // The sign stands before the $ and the digits give the magnitude, not the two's complement
  // pattern.
  EXPECT_EQ(FormatFormValue(TFormValue::Integer(-16, true)), "-$00000010");
  EXPECT_EQ(FormatFormValue(TFormValue::Integer(-1, true)), "-$00000001");
  // The magnitude is one more than INT64_MAX, so negating the value as a signed integer would
  // overflow.
  EXPECT_EQ(FormatFormValue(TFormValue::Integer(INT64_MIN)), "-9223372036854775808");
  // Eight digits are a minimum: this value needs ten and keeps them all.
  EXPECT_EQ(FormatFormValue(TFormValue::Integer(0x123456789A, true)), "$123456789A");
}

}  // namespace
}  // namespace host
