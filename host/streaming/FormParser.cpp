#include "host/streaming/FormParser.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "host/core/Identifiers.h"
#include "host/core/Utf8.h"

namespace host {

namespace {

// The keywords object and end have no kind of their own: they arrive as Name and the parser tells
// them apart. The end of the text is an ordinary token, so that error messages can describe it.
enum class TTokenKind { Name, Integer, String, Binary, Symbol, EndOfFile };

// Only the members that belong to Kind are filled, the others keep their defaults. Line and Column
// give the token's first character.
struct TToken {
  TTokenKind Kind = TTokenKind::EndOfFile;
  std::string Text;  // Name: the (dotted) name; Integer: its source text; Symbol: the character
  std::int64_t Int = 0;
  bool Hex = false;
  // The string as read: quotes removed, doubled quotes halved and character codes encoded as
  // UTF-8.
  std::string Str;
  std::vector<std::uint8_t> Bytes;
  int Line = 0;
  int Column = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Only the first argument is folded to lower case, so keyword must be given in lower case: "END"
// matches "end", but nothing would match "End".
bool SameKeyword(std::string_view a, std::string_view keyword) {
  if (a.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != keyword[i]) return false;
  }
  return true;
}

// The detour through unsigned char keeps bytes above 0x7F positive: 0xC3 is shown as #195.
std::string DescribeChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
  return "character #" + std::to_string(byte);
}

// Splits the text into tokens on demand, tracking line and column.
class TLexer {
 public:
  TLexer(std::string_view text, std::string_view fileName) : Text_(text), FileName_(fileName) {}

  TToken Next() {
    SkipSpace();
    TToken token;
    token.Line = Line_;
    token.Column = Column();
    if (AtEnd()) return token;
    const char c = Peek();
    if (IsIdentifierStart(c)) {
      ReadName(token);
    } else if (IsDigit(c) || c == '-' || c == '$') {
      ReadNumber(token);
    } else if (c == '\'' || c == '#') {
      ReadString(token);
    } else if (c == '{') {
      ReadBinary(token);
    } else if (static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F) {
      token.Kind = TTokenKind::Symbol;
      token.Text = std::string(1, c);
      Advance();
    } else {
      Fail(token.Line, token.Column, "expected a name, number, string, set or binary value, found " +
                                         DescribeChar(c));
    }
    return token;
  }

  [[noreturn]] void Fail(int line, int column, const std::string& message) const {
    throw EFormError(FileName_, line, column, message);
  }

 private:
  bool AtEnd() const { return Pos_ >= Text_.size(); }
  // Past the end this yields '\0', so looking ahead needs no bounds check. A NUL byte in the text
  // looks the same, hence the separate AtEnd tests before an error is worded.
  char Peek(std::size_t ahead = 0) const {
    return Pos_ + ahead < Text_.size() ? Text_[Pos_ + ahead] : '\0';
  }
  // With a line starting at offset 10, offset 12 is column 3.
  int Column() const { return static_cast<int>(Pos_ - LineStart_) + 1; }
  // Must not be called at the end of the text. Only '\n' starts a new line, so a "\r\n" pair
  // counts once.
  void Advance() {
    if (Text_[Pos_] == '\n') {
      ++Line_;
      LineStart_ = Pos_ + 1;
    }
    ++Pos_;
  }
  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) Advance();
  }

  void ReadName(TToken& token) {
    token.Kind = TTokenKind::Name;
    for (;;) {
      while (!AtEnd() && IsIdentifierChar(Peek())) token.Text += Text_[Pos_++];
      if (Peek() != '.') break;
      token.Text += '.';
      Advance();
      if (!IsIdentifierStart(Peek()))
        Fail(Line_, Column(), "expected a name after '.' in '" + token.Text + "', found " +
                                  (AtEnd() ? std::string("end of file") : DescribeChar(Peek())));
    }
  }

  void ReadNumber(TToken& token) {
    token.Kind = TTokenKind::Integer;
    const std::size_t start = Pos_;
    const bool negative = Peek() == '-';
    if (negative) Advance();
    token.Hex = Peek() == '$';
    if (token.Hex) Advance();
    const std::size_t digitsStart = Pos_;
    while (!AtEnd() && (IsIdentifierChar(Peek()) || Peek() == '.')) Advance();
    token.Text = std::string(Text_.substr(start, Pos_ - start));
    const std::string_view digits = Text_.substr(digitsStart, Pos_ - digitsStart);

    std::uint64_t magnitude = 0;
    const unsigned base = token.Hex ? 16 : 10;
    bool valid = !digits.empty();
    bool overflow = false;
    for (char d : digits) {
      const int value = token.Hex ? HexDigitValue(d) : (IsDigit(d) ? d - '0' : -1);
      if (value < 0) {
        valid = false;
        break;
      }
      if (magnitude > (std::numeric_limits<std::uint64_t>::max() - static_cast<unsigned>(value)) / base)
        overflow = true;
      else
        magnitude = magnitude * base + static_cast<unsigned>(value);
    }
    if (!valid)
      Fail(token.Line, token.Column,
           std::string("expected a whole ") + (token.Hex ? "hexadecimal " : "") + "number, found '" +
               token.Text + "'");
    // Positive hex numbers may use all 64 bits ($FFFFFFFFFFFFFFFF is -1); decimal ones
    // and negated magnitudes must fit a signed 64-bit value.
    constexpr std::uint64_t kSignedLimit = std::uint64_t{1} << 63;
    if (overflow || (negative && magnitude > kSignedLimit) ||
        (!negative && !token.Hex && magnitude >= kSignedLimit))
      Fail(token.Line, token.Column, "expected a number that fits in 64 bits, found '" + token.Text + "'");
    if (negative)
      token.Int = magnitude == kSignedLimit ? std::numeric_limits<std::int64_t>::min()
                                            : -static_cast<std::int64_t>(magnitude);
    else
      token.Int = static_cast<std::int64_t>(magnitude);
  }

  // Quoted parts and #nnn character codes, joined without spaces, or across lines with '+'.
  // A string longer than MaxFormStringSize is refused at its first character.
  void ReadString(TToken& token) {
    token.Kind = TTokenKind::String;
    // Each round takes one part: 'a'#66 + 'c' adds a, then B, then steps over the plus, then adds
    // c. Anything else ends the string and stays for the next token.
    for (;;) {
      if (Peek() == '\'') {
        ReadQuotedPart(token.Str);
      } else if (Peek() == '#') {
        ReadCharacterCode(token.Str);
      } else if (StringContinuesAfterPlus()) {
        // The position is now at a quote or '#', so the next round is sure to read a part and the
        // loop cannot stall.
        continue;
      } else {
        break;
      }
      // Counts the bytes of the result, not of the source: a doubled quote counts as one, and a
      // character code as the length of its UTF-8 form.
      if (token.Str.size() > MaxFormStringSize)
        Fail(token.Line, token.Column, "expected a string of at most " + std::to_string(MaxFormStringSize) +
                                           " bytes, found a longer one");
    }
  }

  // Looks past white space without consuming it, so when no '+' follows the position is still
  // right after the string. When one does, moves to the start of the next part or throws.
  bool StringContinuesAfterPlus() {
    std::size_t ahead = 0;
    while (Peek(ahead) == ' ' || Peek(ahead) == '\t' || Peek(ahead) == '\r' || Peek(ahead) == '\n') ++ahead;
    if (Peek(ahead) != '+') return false;
    // Covers the white space and the plus itself, through Advance so that line breaks among them
    // are counted.
    for (std::size_t i = 0; i <= ahead; ++i) Advance();
    SkipSpace();
    if (Peek() != '\'' && Peek() != '#')
      Fail(Line_, Column(), "expected a string after '+', found " +
                                (AtEnd() ? std::string("end of file") : DescribeChar(Peek())));
    return true;
  }

  // Appends the bytes between the quotes unchanged and stops after the closing quote.
  void ReadQuotedPart(std::string& out) {
    Advance();  // opening quote
    for (;;) {
      // A quoted part cannot span lines; a line break inside a string is written with character
      // codes. A forgotten quote is thus reported on its own line.
      if (AtEnd() || Peek() == '\n' || Peek() == '\r')
        Fail(Line_, Column(), std::string("expected ''' to close the string, found ") +
                                  (AtEnd() ? "end of file" : "end of line"));
      if (Peek() == '\'') {
        // A doubled quote stands for one: in 'it''s' the first of the pair is skipped here and the
        // second is appended below, giving it's.
        if (Peek(1) != '\'') {
          Advance();
          return;
        }
        Advance();
      }
      out += Text_[Pos_];
      Advance();
    }
  }

  void ReadCharacterCode(std::string& out) {
    // Remembered so that a code out of range is reported at its '#' and not after its last digit.
    const int line = Line_;
    const int column = Column();
    const std::size_t start = Pos_;
    Advance();  // '#'
    const bool hex = Peek() == '$';
    if (hex) Advance();
    // Never grows beyond 0x110000, so the largest intermediate value, 0x110000 * 16 + 15, fits in
    // 32 bits.
    std::uint32_t code = 0;
    int digits = 0;
    for (;;) {
      const int value = hex ? HexDigitValue(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
      // The first character that is no digit ends the code, so #13#10 and #65'b' need no
      // separator.
      if (value < 0) break;
      // Saturate so that a long run of digits cannot wrap around into a valid code.
      code = std::min(code * (hex ? 16u : 10u) + static_cast<std::uint32_t>(value), kMaxCodePoint + 1);
      ++digits;
      Advance();
    }
    if (digits == 0)
      Fail(Line_, Column(), "expected a character code after '#', found " +
                                (AtEnd() ? std::string("end of file") : DescribeChar(Peek())));
    // Surrogate values are not characters on their own and have no valid UTF-8 form.
    if (code > kMaxCodePoint || (code >= 0xD800 && code <= 0xDFFF))
      Fail(line, column, "expected a character code up to 1114111 that is not a surrogate, found '" +
                             std::string(Text_.substr(start, Pos_ - start)) + "'");
    AppendUtf8(out, code);
  }

  // White space and line breaks may stand between any two digits, even the two of one byte. Empty
  // braces give no bytes.
  void ReadBinary(TToken& token) {
    token.Kind = TTokenKind::Binary;
    Advance();  // '{'
    // The high digit waiting for its partner, or -1 between bytes. For 4A it becomes 4, then 4 *
    // 16 + 10 = 74 is stored.
    int pending = -1;
    for (;;) {
      SkipSpace();
      if (AtEnd()) Fail(Line_, Column(), "expected '}' to close binary data, found end of file");
      const char c = Peek();
      if (c == '}') {
        if (pending >= 0) Fail(Line_, Column(), "expected an even number of hex digits in binary data, found '}'");
        Advance();
        return;
      }
      const int value = HexDigitValue(c);
      if (value < 0) Fail(Line_, Column(), "expected a hex digit or '}' in binary data, found " + DescribeChar(c));
      if (pending < 0) {
        pending = value;
      } else {
        token.Bytes.push_back(static_cast<std::uint8_t>(pending * 16 + value));
        pending = -1;
      }
      Advance();
    }
  }

  static constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

  std::string_view Text_;
  std::string_view FileName_;
  std::size_t Pos_ = 0;
  std::size_t LineStart_ = 0;
  int Line_ = 1;
};

// Strings and binary data are named by kind only, so a message does not grow with their content.
std::string Describe(const TToken& token) {
  switch (token.Kind) {
    case TTokenKind::Name:
    case TTokenKind::Integer:
    case TTokenKind::Symbol: return "'" + token.Text + "'";
    case TTokenKind::String: return "a string";
    case TTokenKind::Binary: return "binary data";
    case TTokenKind::EndOfFile: return "end of file";
  }
  return "?";
}

// The parser keeps one token that is read but not yet consumed. Its text is often moved out, which
// is fine only because Next() replaces the token before it is looked at again.
class TParser {
 public:
  // Reads the first token, so the constructor itself throws when the text begins with something
  // that is no token.
  TParser(std::string_view text, std::string_view fileName) : Lexer_(text, fileName) { Next(); }

  TFormObject ParseRoot() {
    TFormObject root = ParseObject(1);
    if (Current_.Kind != TTokenKind::EndOfFile)
      Fail("expected end of file after the root object's 'end', found " + Describe(Current_));
    return root;
  }

  TFormValue ParseLoneValue() {
    TFormValue value = ParseValue();
    if (Current_.Kind != TTokenKind::EndOfFile) Fail("expected nothing after the value, found " + Describe(Current_));
    return value;
  }

 private:
  void Next() { Current_ = Lexer_.Next(); }
  // Reports at the start of the current token; errors inside a token come from the lexer with its
  // own position.
  [[noreturn]] void Fail(const std::string& message) const {
    Lexer_.Fail(Current_.Line, Current_.Column, message);
  }
  // Compares the whole token, so a dotted name such as end.x is not taken for a keyword.
  bool AtKeyword(std::string_view keyword) const {
    return Current_.Kind == TTokenKind::Name && SameKeyword(Current_.Text, keyword);
  }
  bool AtSymbol(char symbol) const {
    return Current_.Kind == TTokenKind::Symbol && Current_.Text[0] == symbol;
  }
  // A plain name has no dot; what completes the message for the place where the name is missing.
  std::string ExpectPlainName(std::string_view what) {
    if (Current_.Kind != TTokenKind::Name || Current_.Text.find('.') != std::string::npos)
      Fail("expected " + std::string(what) + ", found " + Describe(Current_));
    std::string name = std::move(Current_.Text);
    Next();
    return name;
  }

  TFormObject ParseObject(int level) {
    if (!AtKeyword("object")) Fail("expected 'object', found " + Describe(Current_));
    // Checked before anything of the object is read, which bounds the recursion of this function
    // and so its use of the stack.
    if (level > MaxFormNesting)
      Fail("expected objects nested at most " + std::to_string(MaxFormNesting) + " levels deep, found one at level " +
           std::to_string(level));
    TFormObject object;
    object.Line = Current_.Line;
    object.Column = Current_.Column;
    Next();
    object.Name = ExpectPlainName("a component name after 'object'");
    if (!AtSymbol(':')) Fail("expected ':' after the component name, found " + Describe(Current_));
    Next();
    object.ClassName = ExpectPlainName("a class name after ':'");
    // All properties come before the first nested object. The keywords must be excluded here, as
    // they are Name tokens and would be read as property names.
    while (Current_.Kind == TTokenKind::Name && !AtKeyword("object") && !AtKeyword("end"))
      object.Properties.push_back(ParseProperty());
    while (AtKeyword("object")) object.Children.push_back(ParseObject(level + 1));
    // Once a nested object has been read a property is no longer accepted, so the message leaves
    // it out.
    if (!AtKeyword("end"))
      Fail(std::string(object.Children.empty() ? "expected a property, 'object' or 'end'"
                                               : "expected 'object' or 'end'") +
           ", found " + Describe(Current_));
    Next();
    return object;
  }

  // The caller has checked that the current token is a name. A dotted one is kept whole; the form
  // reader splits it.
  TFormProperty ParseProperty() {
    TFormProperty property;
    property.Name = std::move(Current_.Text);
    property.Line = Current_.Line;
    property.Column = Current_.Column;
    Next();
    if (!AtSymbol('=')) Fail("expected '=' after property name, found " + Describe(Current_));
    Next();
    property.Value = ParseValue();
    return property;
  }

  TFormValue ParseValue() {
    TFormValue value;
    value.Line = Current_.Line;
    value.Column = Current_.Column;
    switch (Current_.Kind) {
      case TTokenKind::Integer:
        value.Kind = TFormValueKind::Integer;
        value.Int = Current_.Int;
        value.Hex = Current_.Hex;
        break;
      case TTokenKind::String:
        value.Kind = TFormValueKind::String;
        value.Str = std::move(Current_.Str);
        break;
      case TTokenKind::Binary:
        value.Kind = TFormValueKind::Binary;
        value.Bytes = std::move(Current_.Bytes);
        break;
      case TTokenKind::Name:
        // Catches a missing value: in "Caption =" followed by "end", the end would otherwise be
        // taken as an identifier and the object would never close.
        if (AtKeyword("object") || AtKeyword("end")) Fail("expected a value after '=', found " + Describe(Current_));
        // Any other name is accepted, dotted or not; what it means depends on the property it is
        // applied to.
        value.Kind = TFormValueKind::Identifier;
        value.Str = std::move(Current_.Text);
        break;
      case TTokenKind::Symbol:
        if (!AtSymbol('[')) Fail("expected a value after '=', found " + Describe(Current_));
        value.Kind = TFormValueKind::Set;
        ParseSetMembers(value.Set);
        // The set has already consumed its ']', so the Next() below would lose the token after it.
        return value;
      case TTokenKind::EndOfFile: Fail("expected a value after '=', found end of file");
    }
    Next();
    return value;
  }

  // Accepts [] as empty but requires a name after each comma, so [a,] is refused. Members keep
  // their order and duplicates are not removed.
  void ParseSetMembers(std::vector<std::string>& members) {
    Next();  // '['
    if (AtSymbol(']')) {
      Next();
      return;
    }
    for (;;) {
      members.push_back(ExpectPlainName("a set member name"));
      if (AtSymbol(']')) {
        Next();
        return;
      }
      if (!AtSymbol(',')) Fail("expected ',' or ']' in a set, found " + Describe(Current_));
      Next();
    }
  }

  TLexer Lexer_;
  TToken Current_;
};

}  // namespace

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text without a leading UTF-8 byte-order mark, which editors write and do not show (the
// columns of the first line count from after it); text beyond MaxFormTextSize is refused at
// the line and column of its first byte too many.
std::string_view CheckedText(std::string_view text, std::string_view fileName) {
  // Done before measuring, so the mark does not count towards the limit.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (text.size() > MaxFormTextSize) {
    // The longest text allowed; the error belongs to the byte right after it. If this part ends in
    // a line break, the count below includes that break and the column comes out as 1, the start
    // of the next line.
    const std::string_view kept = text.substr(0, MaxFormTextSize);
    const auto line = 1 + std::count(kept.begin(), kept.end(), '\n');
    const std::size_t lineStart = kept.rfind('\n') == std::string_view::npos ? 0 : kept.rfind('\n') + 1;
    throw EFormError(fileName, static_cast<int>(line), static_cast<int>(kept.size() - lineStart) + 1,
                     "expected a description of at most " + std::to_string(MaxFormTextSize) +
                         " bytes, found a longer one");
  }
  return text;
}

}  // namespace

// The size check comes first, so an oversized text is refused before any token is read.
TFormObject ParseForm(std::string_view text, std::string_view fileName) {
  return TParser(CheckedText(text, fileName), fileName).ParseRoot();
}

TFormValue ParseFormValue(std::string_view text, std::string_view fileName) {
  return TParser(CheckedText(text, fileName), fileName).ParseLoneValue();
}

}  // namespace host
