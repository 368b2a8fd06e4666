/*
 * Translates colour and character set identifiers to their values and back, using two constant
 * tables and no other state. The public functions hand their table to one of two shared linear
 * searches, one by name and one by value. Both searches stop at the first match, and an unknown
 * name or value gives an empty optional.
 */
#include "host/streaming/ValueNames.h"

#include <array>
#include <utility>

#include "host/streaming/SameText.h"

namespace host {

namespace {

using namespace gfx;

struct TColorName {
  std::string_view Name;
  TColor Value;
};

// Table order matters when two constants share a value: the search by value returns the name
// listed first. to_array takes the length from the list, so an entry can be added without changing
// a count.
constexpr std::array kColorNames = std::to_array<TColorName>({
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clHotLight", clHotLight},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuBar", clMenuBar},
});

struct TCharsetName {
  std::string_view Name;
  int Value;
};

// The numbers are the platform's character set codes, and they are not contiguous: 204 gives
// RUSSIAN_CHARSET, while 3 has no entry and gives an empty optional.
constexpr std::array kCharsetNames = std::to_array<TCharsetName>({
    {"ANSI_CHARSET", 0},
    {"DEFAULT_CHARSET", 1},
    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},
    {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},
    {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},
    {"TURKISH_CHARSET", 162},
    {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178},
    {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
});

// Value appears only in the return type and cannot be deduced from the arguments, so callers must
// spell out both template arguments. Names are compared with SameText and not with ==.
template <class Table, class Value>
auto FindValue(const Table& table, std::string_view name) -> std::optional<Value> {
  for (const auto& entry : table)
    if (SameText(entry.Name, name)) return entry.Value;
  return std::nullopt;
}

// The returned view refers to a string literal in the table, so it stays valid for the whole run
// and callers need not copy it.
template <class Table, class Value>
std::optional<std::string_view> FindName(const Table& table, Value value) {
  for (const auto& entry : table)
    if (entry.Value == value) return entry.Name;
  return std::nullopt;
}

}  // namespace

std::optional<TColor> ColorFromIdent(std::string_view name) {
  return FindValue<decltype(kColorNames), TColor>(kColorNames, name);
}
std::optional<std::string_view> ColorToIdent(TColor color) { return FindName(kColorNames, color); }

std::optional<int> CharsetFromIdent(std::string_view name) {
  return FindValue<decltype(kCharsetNames), int>(kCharsetNames, name);
}
std::optional<std::string_view> CharsetToIdent(int charset) { return FindName(kCharsetNames, charset); }

}  // namespace host
