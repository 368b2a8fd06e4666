/*
 * Turns the text of a render script into a list of commands without touching a form. ParseScript
 * cuts the text into lines, StripComment drops the comment, TLine splits the rest into words with
 * their columns, and ParseLine picks the command by the first word and checks the others. The
 * first bad word throws EScriptError, so a caller gets the whole list or nothing. Names of
 * controls and properties are checked here only for their shape; whether the form has them shows
 * when the command runs.
 */
#include "tools/formrender/Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "host/streaming/FormError.h"
#include "host/streaming/FormParser.h"
#include "tools/formrender/KeyNames.h"

namespace formrender {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The cast matters: std::isspace is undefined for negative values, which a plain char holds for
// non-ASCII bytes where char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Cuts a trailing comment, leaving '#' inside quoted strings (for set values) alone.
std::string_view StripComment(std::string_view line) {
  // A doubled quote inside a string flips the state twice and so leaves it as it was. In "set
  // A.Caption = 'a#b' # note" the first '#' is kept and the line is cut at the second. After an
  // unclosed quote nothing is cut.
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\'') quoted = !quoted;
    if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

// One line's words with the column each starts at, for errors that point at the bad one.
class TLine {
 public:
  TLine(std::string_view text, int line) : Text_(text), Line_(line) {
    // Columns count bytes from 1 in the text given: "  move 3 4" gives the words move, 3 and 4 at
    // columns 3, 8 and 10.
    for (std::size_t i = 0; i < text.size();) {
      if (IsSpace(text[i])) {
        ++i;
        continue;
      }
      const std::size_t start = i;
      while (i < text.size() && !IsSpace(text[i])) ++i;
      Words_.emplace_back(text.substr(start, i - start));
      Columns_.push_back(static_cast<int>(start) + 1);
    }
  }

  std::size_t Count() const { return Words_.size(); }
  const std::string& operator[](std::size_t i) const { return Words_[i]; }
  std::string_view Text() const { return Text_; }
  int Number() const { return Line_; }
  // A word past the end gets the last word's column. The line must have at least one word, or
  // size() - 1 wraps round; ParseScript ensures this by passing on only lines with words.
  int ColumnOf(std::size_t word) const { return Columns_[std::min(word, Columns_.size() - 1)]; }

  [[noreturn]] void Fail(std::size_t word, const std::string& message) const {
    throw EScriptError(Line_, ColumnOf(word), message);
  }
  void ExpectCount(std::size_t count, std::string_view usage) const {
    // With too many words the first extra one is blamed, with too few the last one present: for
    // "move X Y", "move 1 2 3" points at the 3 and "move 1" at the 1.
    if (Count() != count) Fail(std::min(count, Count() - 1), "expected '" + std::string(usage) + "'");
  }
  int Integer(std::size_t word, std::string_view what) const {
    const std::string& text = Words_[word];
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: ec catches text without a number and values beyond int, end catches
    // leftovers as in "12px". A minus sign is accepted, so callers that need a range check it
    // themselves.
    if (ec != std::errc{} || end != text.data() + text.size())
      Fail(word, "expected " + std::string(what) + " as a whole number, found '" + text + "'");
    return value;
  }
  TScriptCommand Command(TScriptCommand::Kind kind, int x = 0, int y = 0) const {
    TScriptCommand c;
    c.What = kind;
    c.Line = Line_;
    c.Column = ColumnOf(0);
    c.X = x;
    c.Y = y;
    return c;
  }

 private:
  std::string_view Text_;
  int Line_;
  std::vector<std::string> Words_;
  std::vector<int> Columns_;
};

host::TMouseButton Button(const TLine& words, std::size_t word) {
  if (words[word] == "left") return host::TMouseButton::mbLeft;
  if (words[word] == "right") return host::TMouseButton::mbRight;
  if (words[word] == "middle") return host::TMouseButton::mbMiddle;
  words.Fail(word, "expected left, right or middle, found '" + words[word] + "'");
}

TScriptCommand KeyCommand(TScriptCommand::Kind kind, const TLine& words) {
  // This check must come before words[1] is read. The modifiers after the key may stand in any
  // order.
  if (words.Count() < 2) words.Fail(0, "expected '" + words[0] + " KEY [ctrl] [shift] [alt]'");
  TScriptCommand c = words.Command(kind);
  const auto key = VirtualKeyFromName(words[1]);
  if (!key) words.Fail(1, "unknown key '" + words[1] + "'");
  c.Key = *key;
  for (std::size_t i = 2; i < words.Count(); ++i) {
    if (words[i] == "ctrl")
      c.Shift.Include(host::TShiftFlag::ssCtrl);
    else if (words[i] == "shift")
      c.Shift.Include(host::TShiftFlag::ssShift);
    else if (words[i] == "alt")
      c.Shift.Include(host::TShiftFlag::ssAlt);
    else
      words.Fail(i, "expected ctrl, shift or alt after the key, found '" + words[i] + "'");
  }
  return c;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  return s;
}
std::string_view Trim(std::string_view s) {
  s = TrimLeft(s);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// set NAME.Property = VALUE: the value is read in the description's syntax here, so that its
// errors, and anything left after it, are named at their place in the script.
TScriptCommand SetCommand(const TLine& words) {
  const std::string_view text = words.Text();
  // ParseLine calls this only when the first word is exactly "set", hence the 3. The raw text is
  // used instead of the words because a quoted value may hold spaces that splitting would lose.
  const std::size_t afterVerb = static_cast<std::size_t>(words.ColumnOf(0) - 1) + 3;
  const std::string_view rest = text.substr(afterVerb);
  // The first '=' divides name from value; later ones belong to the value.
  const std::size_t eq = rest.find('=');
  if (eq == std::string_view::npos) words.Fail(0, "expected 'set NAME.Property = value'");
  TScriptCommand c = words.Command(TScriptCommand::Kind::Set);
  c.Name = std::string(Trim(rest.substr(0, eq)));
  // The search for a dot comes first, so front() and back() are not reached with an empty name.
  if (c.Name.find('.') == std::string::npos || c.Name.front() == '.' || c.Name.back() == '.')
    words.Fail(words.Count() > 1 ? 1 : 0, "expected NAME.Property before '=', found '" + c.Name + "'");
  // rest runs to the end of text, so the difference in length is the offset of the name. In "set
  // Edit1.Text = 'x'" text has 20 bytes and the trimmed rest 16, which gives column 5; the value's
  // column below comes out as 18 in the same way.
  c.NameColumn = static_cast<int>(text.size() - TrimLeft(rest).size()) + 1;
  const std::string_view value = Trim(rest.substr(eq + 1));
  const int valueColumn = static_cast<int>(text.size() - TrimLeft(rest.substr(eq + 1)).size()) + 1;
  // Points at the '=' itself, as there is no value to point at.
  if (value.empty()) throw EScriptError(words.Number(), static_cast<int>(afterVerb + eq) + 1, "expected a value after '='");
  c.Value = std::string(value);
  try {
    c.Parsed = host::ParseFormValue(value, "script");
  } catch (const host::EFormError& e) {
    // The parser saw the value alone and counted columns from its start. With the value at column
    // 18, an error at its column 3 is reported at 20.
    throw EScriptError(words.Number(), valueColumn + e.Column() - 1, e.Message());
  }
  // The parser's position is relative to the value, so it is replaced by the one in the script;
  // TScriptRunner passes it on when the value is applied.
  c.Parsed.Line = words.Number();
  c.Parsed.Column = valueColumn;
  return c;
}

// Needs a line with at least one word. Each branch checks the number of words before reading them
// by index, since TLine's operator[] has no bounds check.
TScriptCommand ParseLine(const TLine& words) {
  using Kind = TScriptCommand::Kind;
  const std::string& verb = words[0];
  // Words are checked from left to right, so the first bad one is the one reported; hence
  // the named values below rather than calls inside one argument list.
  if (verb == "move") {
    words.ExpectCount(3, "move X Y");
    const int x = words.Integer(1, "X");
    const int y = words.Integer(2, "Y");
    return words.Command(Kind::Move, x, y);
  }
  if (verb == "press" || verb == "release") {
    words.ExpectCount(4, verb + " left|right|middle X Y");
    const host::TMouseButton button = Button(words, 1);
    const int x = words.Integer(2, "X");
    const int y = words.Integer(3, "Y");
    TScriptCommand c = words.Command(verb == "press" ? Kind::Press : Kind::Release, x, y);
    c.Button = button;
    return c;
  }
  if (verb == "dblclick") {
    words.ExpectCount(3, "dblclick X Y");
    const int x = words.Integer(1, "X");
    const int y = words.Integer(2, "Y");
    return words.Command(Kind::DoubleClick, x, y);
  }
  if (verb == "keydown") return KeyCommand(Kind::KeyDown, words);
  if (verb == "keyup") return KeyCommand(Kind::KeyUp, words);
  if (verb == "key") return KeyCommand(Kind::Key, words);
  if (verb == "activate" || verb == "deactivate") {
    words.ExpectCount(1, verb);
    return words.Command(verb == "activate" ? Kind::Activate : Kind::Deactivate);
  }
  if (verb == "focus") {
    words.ExpectCount(2, "focus NAME");
    TScriptCommand c = words.Command(Kind::Focus);
    c.Name = words[1];
    return c;
  }
  if (verb == "resize") {
    words.ExpectCount(3, "resize W H");
    const int width = words.Integer(1, "W");
    const int height = words.Integer(2, "H");
    // Both limits are allowed. Width and height are tested apart so that the error points at the
    // wrong one.
    if (width < 0 || width > 16384) words.Fail(1, "expected a size between 0 and 16384");
    if (height < 0 || height > 16384) words.Fail(2, "expected a size between 0 and 16384");
    return words.Command(Kind::Resize, width, height);
  }
  if (verb == "set") return SetCommand(words);
  if (verb == "menu") {
    if (words.Count() == 2 && words[1] == "dismiss") return words.Command(Kind::MenuDismiss);
    if (words.Count() == 3 && words[1] == "choose") {
      const int item = words.Integer(2, "an item number");
      // TScriptRunner tells the display of a dismissal with -1, so a negative item must not get
      // through as a choice.
      if (item < 0) words.Fail(2, "expected an item number of 0 or more");
      return words.Command(Kind::MenuChoose, item);
    }
    words.Fail(0, "expected 'menu choose N' or 'menu dismiss'");
  }
  if (verb == "wait") {
    words.ExpectCount(2, "wait MS");
    const int ms = words.Integer(1, "MS");
    if (ms < 0 || ms > MaxWaitMs) words.Fail(1, "expected milliseconds between 0 and " + std::to_string(MaxWaitMs));
    return words.Command(Kind::Wait, ms);
  }
  if (verb == "animations") {
    if (words.Count() == 2 && (words[1] == "on" || words[1] == "off"))
      return words.Command(Kind::Animations, words[1] == "on" ? 1 : 0);
    // With exactly two words the second is the wrong one; otherwise the command word is blamed.
    words.Fail(words.Count() == 2 ? 1 : 0, "expected 'animations on' or 'animations off'");
  }
  if (verb == "snap") {
    if (words.Count() != 2 && words.Count() != 3) words.Fail(0, "expected 'snap FILE.png [NAME]'");
    TScriptCommand c = words.Command(Kind::Snap);
    // The file is a single word taken as it stands, quotes included, so its name cannot contain
    // spaces.
    c.Value = words[1];
    if (words.Count() == 3) c.Name = words[2];
    return c;
  }
  // Fail does not return, so the function needs no return value here.
  words.Fail(0, "unknown command '" + verb + "'");
}

}  // namespace

std::vector<TScriptCommand> ParseScript(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (text.size() > MaxScriptSize) {
    const std::string_view kept = text.substr(0, MaxScriptSize);
    const std::size_t lastBreak = kept.rfind('\n');
    const std::size_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
    // Names the first byte beyond the limit. If the kept part ends in a line break followed by
    // "abc", that is column 4 of the line; if it ends in the break itself, column 1 of the next.
    throw EScriptError(1 + static_cast<int>(std::count(kept.begin(), kept.end(), '\n')),
                       static_cast<int>(kept.size() - lineStart) + 1,
                       "expected a script of at most " + std::to_string(MaxScriptSize) + " bytes, found a longer one");
  }
  std::vector<TScriptCommand> commands;
  int line = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t end = text.find('\n');
    // Without a further line break end is npos and substr takes the rest, so the last line needs
    // no break. The '\r' of a CRLF ending stays in raw but counts as space.
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Words keep their columns in the raw line: the comment goes, leading space stays.
    const std::string_view content = StripComment(raw);
    const TLine words(content, line);
    // Blank and comment lines give no command but have been counted, so line numbers match the
    // file.
    if (words.Count() > 0) commands.push_back(ParseLine(words));
  }
  return commands;
}

}  // namespace formrender
