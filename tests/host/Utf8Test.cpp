// The framework's one UTF-8 decoder: well-formed text, every kind of ill-formed input (one
// U+FFFD per maximal ill-formed subsequence) and the UTF-16 conversions built on it.
#include "host/core/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace host {
namespace {

// Checks UTF-8 decoding, encoding and the UTF-16 conversions against fixed tables, then against
// every Unicode scalar value. Each table row is a case struct holding a name, an input and the
// expected output; a parameterized fixture hands the row to a one-line test body, so a new case
// needs only a new row. Two plain tests at the end cover stepping through a string by reported
// length and the round trip from UTF-16 to UTF-8 and back.
struct TUtf8Case {
  // Becomes the test's name suffix, so it must be unique within its table and use only letters,
  // digits and underscores.
  const char* Name;
  std::string Utf8;
  std::u16string Utf16;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name when a case fails.
std::ostream& operator<<(std::ostream& out, const TUtf8Case& c) { return out << c.Name; }

class Utf8ToUtf16Test : public ::testing::TestWithParam<TUtf8Case> {};

TEST_P(Utf8ToUtf16Test, Decodes) { EXPECT_EQ(Utf8ToUtf16(GetParam().Utf8), GetParam().Utf16); }

// A bad sequence costs one U+FFFD for as long as its bytes could still begin a valid character. F0
// 9F 98 before z is such a prefix and yields one, while E0 80 AF yields three because E0 must be
// followed by A0 to BF. The NUL case passes an explicit length, since a bare literal would stop at
// the NUL, and "\xFF" "a" is split so the hex escape does not absorb the a.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToUtf16Test,
    ::testing::Values(TUtf8Case{"Empty", "", u""}, TUtf8Case{"Ascii", "Funny & co", u"Funny & co"},
                    TUtf8Case{"TwoByte", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
                    TUtf8Case{"ThreeByteEllipsis", "a\xE2\x80\xA6", u"a\u2026"},
                    TUtf8Case{"FourByteBecomesSurrogatePair", "\xF0\x9F\x98\x80", u"\U0001F600"},
                    TUtf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                    TUtf8Case{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                    TUtf8Case{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
                    TUtf8Case{"TwoStrayContinuations", "\x80\xBF", u"\uFFFD\uFFFD"},
                    TUtf8Case{"OverlongLead", "\xC0\xAF", u"\uFFFD\uFFFD"},
                    TUtf8Case{"OverlongThreeByte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                    TUtf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    TUtf8Case{"AboveUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    TUtf8Case{"InvalidLeadByte", "\xFF" "a", u"\uFFFDa"},
                    TUtf8Case{"TruncatedAtEnd", "a\xE2\x80", u"a\uFFFD"},
                    TUtf8Case{"TruncatedBeforeAscii", "\xF0\x9F\x98z", u"\uFFFDz"},
                    TUtf8Case{"TruncatedBeforeNewLead", "\xE2\xC3\xA9", u"\uFFFD\u00E9"},
                    TUtf8Case{"OverlongTwoByteLeadC1", "\xC1\xBF", u"\uFFFD\uFFFD"},
                    TUtf8Case{"LeadAboveF4", "\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    TUtf8Case{"OldFiveByteForm", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
                    TUtf8Case{"ReplacementCharacterItself", "\xEF\xBF\xBD", u"\uFFFD"}),
    [](const ::testing::TestParamInfo<TUtf8Case>& info) { return std::string(info.param.Name); });

struct TUtf16Case {
  const char* Name;
  std::u16string Utf16;
  std::string Utf8;
};
std::ostream& operator<<(std::ostream& out, const TUtf16Case& c) { return out << c.Name; }

class Utf16ToUtf8Test : public ::testing::TestWithParam<TUtf16Case> {};

TEST_P(Utf16ToUtf8Test, Encodes) { EXPECT_EQ(Utf16ToUtf8(GetParam().Utf16), GetParam().Utf8); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16ToUtf8Test,
    ::testing::Values(TUtf16Case{"Empty", u"", ""}, TUtf16Case{"Ascii", u"&Funny", "&Funny"},
                    TUtf16Case{"TwoByte", u"\u00E9", "\xC3\xA9"}, TUtf16Case{"LastTwoByte", u"\u07FF", "\xDF\xBF"},
                    TUtf16Case{"ThreeByte", u"\u2026", "\xE2\x80\xA6"},
                    TUtf16Case{"LastBmp", u"\uFFFF", "\xEF\xBF\xBF"},
                    TUtf16Case{"SurrogatePair", u"\U0001F600", "\xF0\x9F\x98\x80"},
                    TUtf16Case{"LoneHigh", std::u16string{char16_t(0xD83D), u'x'}, "\xEF\xBF\xBDx"},
                    TUtf16Case{"LoneLow", std::u16string{char16_t(0xDE00)}, "\xEF\xBF\xBD"},
                    TUtf16Case{"HighAtEnd", std::u16string{u'a', char16_t(0xD83D)}, "a\xEF\xBF\xBD"},
                    TUtf16Case{"SwappedPair", std::u16string{char16_t(0xDE00), char16_t(0xD83D)},
                               "\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const ::testing::TestParamInfo<TUtf16Case>& info) { return std::string(info.param.Name); });

struct TAppendCase {
  const char* Name;
  // A raw number rather than a literal, so rows can hold surrogates and values above 0x10FFFF.
  char32_t CodePoint;
  std::string Utf8;
};
std::ostream& operator<<(std::ostream& out, const TAppendCase& c) { return out << c.Name; }

class AppendUtf8Test : public ::testing::TestWithParam<TAppendCase> {};

TEST_P(AppendUtf8Test, EncodesScalarValuesAndReplacesTheRest) {
  // The existing x shows that the call appends and leaves earlier content intact.
  std::string out = "x";
  AppendUtf8(out, GetParam().CodePoint);
  EXPECT_EQ(out, "x" + GetParam().Utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppendUtf8Test,
    ::testing::Values(TAppendCase{"Nul", 0, std::string(1, '\0')}, TAppendCase{"LastAscii", 0x7F, "\x7F"},
                    TAppendCase{"FirstTwoByte", 0x80, "\xC2\x80"}, TAppendCase{"FirstThreeByte", 0x800, "\xE0\xA0\x80"},
                    TAppendCase{"FirstFourByte", 0x10000, "\xF0\x90\x80\x80"},
                    TAppendCase{"Surrogate", 0xD800, "\xEF\xBF\xBD"},
                    TAppendCase{"AboveUnicode", 0x110000, "\xEF\xBF\xBD"}),
    [](const ::testing::TestParamInfo<TAppendCase>& info) { return std::string(info.param.Name); });

// The length DecodeUtf8At reports lets a caller step over exactly one character or one bad
// subsequence.
TEST(Utf8, DecodingAdvancesByTheSequenceOrTheBadSubsequence) {
  // E2 82 is a three-byte character cut short by z: it counts as one bad subsequence of length 2,
  // and z is then decoded by itself.
  const std::string text = "a\xC3\xA9\xE2\x82z\xF0\x9F\x98\x80";
  std::vector<std::size_t> lengths;
  std::u32string decoded;
  // The loop ends only if each reported length is at least 1, even for ill-formed bytes.
  for (std::size_t pos = 0; pos < text.size();) {
    const TUtf8Sequence sequence = DecodeUtf8At(text, pos);
    lengths.push_back(sequence.Length);
    decoded += sequence.CodePoint;
    pos += sequence.Length;
  }
  EXPECT_EQ(lengths, (std::vector<std::size_t>{1, 2, 2, 1, 4}));
  EXPECT_EQ(decoded, U"a\u00E9\uFFFDz\U0001F600");
}

TEST(UnicodeRoundTrip, EveryScalarValueSurvives) {
  std::u16string all;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Surrogates are not scalar values and would come back as U+FFFD, breaking the comparison.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    if (cp < 0x10000) {
      all += static_cast<char16_t>(cp);
    } else {
      // For U+1F600 the offset is 0xF600: its top bits 0x3D give D83D and its low ten bits 0x200
      // give DE00.
      all += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      all += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(all)), all);
}

}  // namespace
}  // namespace host
