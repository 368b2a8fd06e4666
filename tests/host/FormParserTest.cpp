/*
 * Checks how ParseForm and ParseFormValue turn form description text into a tree of TFormObject,
 * TFormProperty and TFormValue, and what they report when the text is malformed. Text goes in as a
 * string together with a file name, which comes back only in errors. Accepted text is compared
 * with values built by the TFormValue factories, while refused text must throw EFormError with an
 * exact line, column and message. Two parameterized suites wrap short sources and run them through
 * one test body each; the remaining tests cover positions, the error prefix, the nesting and size
 * limits and a value parsed on its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/streaming/FormParser.h"

namespace host {
namespace {

constexpr std::string_view kSample =
    "object Form1: TForm1\n"
    "  Left = 206\n"
    "  Caption = 'Form1'\n"
    "  Color = clBtnFace\n"
    "  Font.Name = 'Tahoma'\n"
    "  Font.Style = []\n"
    "  Mask = $FF00000F\n"
    "  Frames = [frLeft, frBottom]\n"
    "  Text = 'It''s'#13#10'two lines'\n"
    "  object Panel1: TPanel\n"
    "    Picture.Data = {\n"
    "      0A544A504547496D616765}\n"
    "    object Button1: TButton\n"
    "      Images = ImageList1\n"
    "      OnClick = Button1Click\n"
    "    end\n"
    "  end\n"
    "end\n";

TEST(FormParser, ReadsObjectsPropertiesAndPositions) {
  const TFormObject root = ParseForm(kSample, "Unit1.form");
  EXPECT_EQ(root.Name, "Form1");
  EXPECT_EQ(root.ClassName, "TForm1");
  // An ASSERT rather than an EXPECT, since the indexing below would run past the end of the vector
  // if fewer properties had been read.
  ASSERT_EQ(root.Properties.size(), 8u);
  EXPECT_EQ(root.Properties[0].Name, "Left");
  // The factory is given no position and no hex flag, so comparisons like this one rely on value
  // equality leaving Line, Column and Hex out. Those fields are checked separately.
  EXPECT_EQ(root.Properties[0].Value, TFormValue::Integer(206));
  EXPECT_EQ(root.Properties[2].Value, TFormValue::Identifier("clBtnFace"));
  EXPECT_EQ(root.Properties[3].Name, "Font.Name");
  EXPECT_EQ(root.Properties[4].Value, TFormValue::SetOf({}));
  // Eight hex digits are not taken as a negative 32-bit number: $FF00000F stays 4278190095. The
  // sign bit is reached only with sixteen digits, as in the $FFFFFFFFFFFFFFFF case further down,
  // which gives -1.
  EXPECT_EQ(root.Properties[5].Value.Int, 0xFF00000F);
  EXPECT_TRUE(root.Properties[5].Value.Hex);
  EXPECT_EQ(root.Properties[6].Value, TFormValue::SetOf({"frLeft", "frBottom"}));
  EXPECT_EQ(root.Properties[7].Value, TFormValue::String("It's\r\ntwo lines"));

  ASSERT_EQ(root.Children.size(), 1u);
  const TFormObject& panel = root.Children[0];
  // Lines and columns count from 1, and an object's position is that of its 'object' keyword: two
  // spaces of indentation give column 3.
  EXPECT_EQ(panel.Line, 10);
  EXPECT_EQ(panel.Column, 3);
  ASSERT_EQ(panel.Properties.size(), 1u);
  EXPECT_EQ(panel.Properties[0].Value,
            TFormValue::Binary({0x0A, 'T', 'J', 'P', 'E', 'G', 'I', 'm', 'a', 'g', 'e'}));
  ASSERT_EQ(panel.Children.size(), 1u);
  const TFormProperty& images = panel.Children[0].Properties[0];
  EXPECT_EQ(images.Line, 14);
  EXPECT_EQ(images.Column, 7);
  EXPECT_EQ(images.Value.Line, 14);
  EXPECT_EQ(images.Value.Column, 16);
  EXPECT_EQ(panel.Children[0].Properties[1].Value, TFormValue::Identifier("Button1Click"));
}

// Source is only the text to the right of '='; the test body supplies the object and property
// around it.
struct TValueCase {
  std::string Source;
  TFormValue Expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter.
// PrintToString escapes line breaks, so a source spanning two lines is still shown on one.
void PrintTo(const TValueCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.Source); }

class FormParserValue : public ::testing::TestWithParam<TValueCase> {};

TEST_P(FormParserValue, ReadsValue) {
  const TFormObject root = ParseForm("object F: T\n  P = " + GetParam().Source + "\nend\n", "t.form");
  ASSERT_EQ(root.Properties.size(), 1u);
  EXPECT_EQ(root.Properties[0].Value, GetParam().Expected) << GetParam().Source;
}

// The integer cases sit on the 64-bit edges: -9223372036854775808 is accepted although its digits
// without the sign are one too large, so the range check has to take the sign into account.
// Character codes are Unicode code points stored as UTF-8: #233 becomes two bytes, #$20AC three
// and #128512 four. In the expected text for #$20AC the literal is split before "1", because a hex
// escape would otherwise swallow that digit. Binary data may mix letter case and contain blanks
// and line breaks.
INSTANTIATE_TEST_SUITE_P(
    Values, FormParserValue,
    ::testing::Values(TValueCase{"-11", TFormValue::Integer(-11)},
                    TValueCase{"0", TFormValue::Integer(0)},
                    TValueCase{"$7FFFFFFFFFFFFFFF", TFormValue::Integer(INT64_MAX)},
                    TValueCase{"$FFFFFFFFFFFFFFFF", TFormValue::Integer(-1)},
                    TValueCase{"-$10", TFormValue::Integer(-16)},
                    TValueCase{"-9223372036854775808", TFormValue::Integer(INT64_MIN)},
                    TValueCase{"'a'#13#10'b'", TFormValue::String("a\r\nb")},
                    TValueCase{"'It''s'", TFormValue::String("It's")},
                    TValueCase{"''''", TFormValue::String("'")},
                    TValueCase{"''", TFormValue::String("")},
                    TValueCase{"#233", TFormValue::String("\xC3\xA9")},
                    TValueCase{"#$20AC'1'", TFormValue::String("\xE2\x82\xAC" "1")},
                    TValueCase{"#128512", TFormValue::String("\xF0\x9F\x98\x80")},
                    TValueCase{"'This '", TFormValue::String("This ")},
                    TValueCase{"'ab' +\n    'cd'", TFormValue::String("abcd")},
                    TValueCase{"True", TFormValue::Identifier("True")},
                    TValueCase{"Form1.Action1", TFormValue::Identifier("Form1.Action1")},
                    TValueCase{"[ ssBold ]", TFormValue::SetOf({"ssBold"})},
                    TValueCase{"{}", TFormValue::Binary({})},
                    TValueCase{"{0a 5F\n   ff}", TFormValue::Binary({0x0A, 0x5F, 0xFF})}));

// Line and Column count from 1 within the whole Source, and Message is the text without the file
// and position prefix that what() adds.
struct TBrokenCase {
  std::string Source;
  int Line;
  int Column;
  std::string Message;
};

void PrintTo(const TBrokenCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.Source); }

class FormParserBroken : public ::testing::TestWithParam<TBrokenCase> {};

TEST_P(FormParserBroken, NamesLineColumnAndWhatWasExpected) {
  const TBrokenCase& c = GetParam();
  try {
    ParseForm(c.Source, "Unit1.form");
    // Reached only if parsing returned normally. An exception of another type is not caught here,
    // and GoogleTest reports it as a failure.
    FAIL() << "no error for:\n" << c.Source;
  } catch (const EFormError& e) {
    EXPECT_EQ(e.FileName(), "Unit1.form");
    EXPECT_EQ(e.Line(), c.Line) << e.what();
    EXPECT_EQ(e.Column(), c.Column) << e.what();
    EXPECT_EQ(e.Message(), c.Message);
  }
}

// The position is where the unexpected text begins, which may be on a later line: 'Left =' with
// nothing after it is reported at 3:1, where 'end' stands. An unclosed string is reported at the
// end of its line, so 'abc opening at column 13 gives column 17, whereas a bad number or character
// code is reported at its own first character. 1114111 is the last Unicode code point and 55296
// the first surrogate. The case with Left after a nested object fixes the order inside an object:
// properties first, then children.
INSTANTIATE_TEST_SUITE_P(
    Syntax, FormParserBroken,
    ::testing::Values(
        TBrokenCase{"object F: T\n  Left 12\nend\n", 2, 8, "expected '=' after property name, found '12'"},
        TBrokenCase{"object F: T\n  Left =\nend\n", 3, 1, "expected a value after '=', found 'end'"},
        TBrokenCase{"object F: T\n  Left = 1\n  Top\nend\n", 4, 1, "expected '=' after property name, found 'end'"},
        TBrokenCase{"object F T\nend\n", 1, 10, "expected ':' after the component name, found 'T'"},
        TBrokenCase{"object : T\nend\n", 1, 8, "expected a component name after 'object', found ':'"},
        TBrokenCase{"object F: Units.T\nend\n", 1, 11, "expected a class name after ':', found 'Units.T'"},
        TBrokenCase{"F: T\nend\n", 1, 1, "expected 'object', found 'F'"},
        TBrokenCase{"", 1, 1, "expected 'object', found end of file"},
        TBrokenCase{"object F: T\n  Caption = 'abc\nend\n", 2, 17, "expected ''' to close the string, found end of line"},
        TBrokenCase{"object F: T\n  Caption = 'a'#x\nend\n", 2, 17, "expected a character code after '#', found 'x'"},
        TBrokenCase{"object F: T\n  Caption = 'a'#1114112\nend\n", 2, 16,
                    "expected a character code up to 1114111 that is not a surrogate, found '#1114112'"},
        TBrokenCase{"object F: T\n  Caption = #55296\nend\n", 2, 13,
                    "expected a character code up to 1114111 that is not a surrogate, found '#55296'"},
        TBrokenCase{"object F: T\n  Caption = 'a' + Left\nend\n", 2, 19, "expected a string after '+', found 'L'"},
        TBrokenCase{"object F: T\n  Data = {0A5}\nend\n", 2, 14,
                    "expected an even number of hex digits in binary data, found '}'"},
        TBrokenCase{"object F: T\n  Data = {0A\n    5G}\nend\n", 3, 6, "expected a hex digit or '}' in binary data, found 'G'"},
        TBrokenCase{"object F: T\n  Data = {0A\n", 3, 1, "expected '}' to close binary data, found end of file"},
        TBrokenCase{"object F: T\n  Left = 9223372036854775808\nend\n", 2, 10,
                    "expected a number that fits in 64 bits, found '9223372036854775808'"},
        TBrokenCase{"object F: T\n  Left = $1FFFFFFFFFFFFFFFF\nend\n", 2, 10,
                    "expected a number that fits in 64 bits, found '$1FFFFFFFFFFFFFFFF'"},
        TBrokenCase{"object F: T\n  Left = 12ab\nend\n", 2, 10, "expected a whole number, found '12ab'"},
        TBrokenCase{"object F: T\n  Left = 1.5\nend\n", 2, 10, "expected a whole number, found '1.5'"},
        TBrokenCase{"object F: T\n  Left = $\nend\n", 2, 10, "expected a whole hexadecimal number, found '$'"},
        TBrokenCase{"object F: T\n  Frames = [a b]\nend\n", 2, 15, "expected ',' or ']' in a set, found 'b'"},
        TBrokenCase{"object F: T\n  Frames = [a,]\nend\n", 2, 15, "expected a set member name, found ']'"},
        TBrokenCase{"object F: T\n  Items = (\nend\n", 2, 11, "expected a value after '=', found '('"},
        TBrokenCase{"object F: T\n  Font. = 1\nend\n", 2, 8, "expected a name after '.' in 'Font.', found ' '"},
        TBrokenCase{"object F: T\n  object B: U\n  end\n  Left = 1\nend\n", 4, 3, "expected 'object' or 'end', found 'Left'"},
        TBrokenCase{"object F: T\n  Left = 1\n", 3, 1, "expected a property, 'object' or 'end', found end of file"},
        TBrokenCase{"object F: T\nend\nend\n", 3, 1, "expected end of file after the root object's 'end', found 'end'"},
        TBrokenCase{"object F: T\n  Caption = \x01\nend\n", 2, 13,
                    "expected a name, number, string, set or binary value, found character #1"}));

// Pins the full layout of what(), file:line:column: message, which the table above does not
// compare.
TEST(FormParser, ErrorTextStartsWithFileLineAndColumn) {
  try {
    ParseForm("object F: T\n  Left 12\nend\n", "Unit1.form");
    FAIL();
  } catch (const EFormError& e) {
    EXPECT_STREQ(e.what(), "Unit1.form:2:8: expected '=' after property name, found '12'");
  }
}

// Objects nested `depth` deep, one a line, each with a property, the innermost closed first.
std::string NestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "object O" + std::to_string(i) + ": TPanel\n  Tag = 1\n";
  for (int i = 0; i < depth; ++i) text += "end\n";
  return text;
}

TEST(FormParser, AcceptsNestingUpToTheLimitAndRefusesTheLevelBeyondItWhereItStarts) {
  const TFormObject root = ParseForm(NestedObjects(MaxFormNesting), "deep.form");
  const TFormObject* inner = &root;
  // The root counts as level 1, so a chain of MaxFormNesting objects is still accepted.
  int depth = 1;
  while (!inner->Children.empty()) {
    inner = &inner->Children.front();
    ++depth;
  }
  EXPECT_EQ(depth, MaxFormNesting);
  EXPECT_EQ(inner->Properties.size(), 1u);

  // Far deeper than any stack would take: refused at the first object too deep, quickly.
  for (const int depth : {MaxFormNesting + 1, 100000}) {
    try {
      ParseForm(NestedObjects(depth), "deep.form");
      // ADD_FAILURE does not leave the function as FAIL would, so the second depth is still tried
      // after the first one fails.
      ADD_FAILURE() << depth << " levels accepted";
    } catch (const EFormError& e) {
      EXPECT_EQ(e.Line(), 2 * MaxFormNesting + 1);
      EXPECT_EQ(e.Column(), 1);
      EXPECT_EQ(e.Message(), "expected objects nested at most " + std::to_string(MaxFormNesting) +
                                 " levels deep, found one at level " + std::to_string(MaxFormNesting + 1));
    }
  }
}

// The two size limits at their edges: exactly the limit is read, one byte more is refused
// where it begins.
TEST(FormParser, AStringOfTheLimitIsReadAndOneByteLongerIsRefusedAtItsStart) {
  // The quoted part holds length - 1 bytes and #65 adds the letter A, so the joined value is
  // exactly length bytes long.
  const auto text = [](std::size_t length) {
    // A quoted part and a character code, so that the limit counts what was read.
    return "object F: T\n  Caption = '" + std::string(length - 1, 'x') + "' +\n  #65\nend\n";
  };
  EXPECT_EQ(ParseForm(text(MaxFormStringSize), "f").Properties.at(0).Value.Str.size(), MaxFormStringSize);
  try {
    ParseForm(text(MaxFormStringSize + 1), "f");
    FAIL() << "a string beyond the limit was read";
  } catch (const EFormError& e) {
    EXPECT_STREQ(e.what(), "f:2:13: expected a string of at most 65536 bytes, found a longer one");
  }
}

TEST(FormParser, ADescriptionOfTheLimitIsReadAndOneByteMoreIsRefusedWhereItIs) {
  const std::string head = "object F: T\n  Caption = 'a'\nend\n";
  // Blanks after the root's 'end' are allowed, so padding brings the text to the exact limit
  // without altering what is parsed.
  std::string text = head + std::string(MaxFormTextSize - head.size(), ' ');
  EXPECT_EQ(ParseForm(text, "big.form").Properties.size(), 1u);
  // A line break would be harmless as content, so only the size can cause the refusal.
  text += "\n";
  try {
    ParseForm(text, "big.form");
    FAIL() << "a description beyond the limit was read";
  } catch (const EFormError& e) {
    EXPECT_EQ(e.Line(), 4);
    EXPECT_EQ(e.Column(), static_cast<int>(MaxFormTextSize - head.size()) + 1);
    EXPECT_EQ(e.Message(), "expected a description of at most 33554432 bytes, found a longer one");
  }
  // The byte-order mark an editor puts first does not count, nor shift the columns.
  EXPECT_EQ(ParseForm("\xEF\xBB\xBF" + head, "bom.form").Properties.at(0).Column, 3);
}

TEST(FormParser, ALoneValueIsReadAndAnythingAfterItRefused) {
  EXPECT_EQ(ParseFormValue("'It''s'", "v").Str, "It's");
  EXPECT_EQ(ParseFormValue("[akLeft, akTop]", "v").Set.size(), 2u);
  try {
    // A complete value followed by more text must not be cut short silently. The string fills
    // columns 1 to 3, so 'object' is reported at column 5; positions count from the start of the
    // value itself, as nothing is wrapped around it.
    ParseFormValue("'x' object Y: TluGlassButton end", "v");
    FAIL() << "text after the value was accepted";
  } catch (const EFormError& e) {
    EXPECT_STREQ(e.what(), "v:1:5: expected nothing after the value, found 'object'");
  }
}

}  // namespace
}  // namespace host
