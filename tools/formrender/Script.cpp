#include "tools/formrender/Script.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "tools/formrender/KeyNames.h"

namespace formrender {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Cuts a trailing comment, leaving '#' inside quoted strings (for set values) alone.
std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\'') quoted = !quoted;
    if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

TScriptCommand Command(TScriptCommand::Kind kind, int line, int x = 0, int y = 0) {
  TScriptCommand c;
  c.What = kind;
  c.Line = line;
  c.X = x;
  c.Y = y;
  return c;
}

int Number(const std::string& word, int line, std::string_view what) {
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc{} || end != word.data() + word.size())
    throw EScriptError(line, "expected " + std::string(what) + " as a whole number, found '" + word + "'");
  return value;
}

void ExpectCount(const std::vector<std::string>& words, std::size_t count, int line, std::string_view usage) {
  if (words.size() != count) throw EScriptError(line, "expected '" + std::string(usage) + "'");
}

host::TMouseButton Button(const std::string& word, int line) {
  if (word == "left") return host::mbLeft;
  if (word == "right") return host::mbRight;
  if (word == "middle") return host::mbMiddle;
  throw EScriptError(line, "expected left, right or middle, found '" + word + "'");
}

TScriptCommand KeyCommand(TScriptCommand::Kind kind, const std::vector<std::string>& words, int line) {
  if (words.size() < 2) throw EScriptError(line, "expected '" + words[0] + " KEY [ctrl] [shift] [alt]'");
  TScriptCommand c = Command(kind, line);
  const auto key = VirtualKeyFromName(words[1]);
  if (!key) throw EScriptError(line, "unknown key '" + words[1] + "'");
  c.Key = *key;
  for (std::size_t i = 2; i < words.size(); ++i) {
    if (words[i] == "ctrl")
      c.Shift.Include(host::ssCtrl);
    else if (words[i] == "shift")
      c.Shift.Include(host::ssShift);
    else if (words[i] == "alt")
      c.Shift.Include(host::ssAlt);
    else
      throw EScriptError(line, "expected ctrl, shift or alt after the key, found '" + words[i] + "'");
  }
  return c;
}

TScriptCommand ParseLine(std::string_view text, int line) {
  using Kind = TScriptCommand::Kind;
  const std::vector<std::string> words = Words(text);
  const std::string& verb = words[0];
  // Words are checked from left to right, so the first bad one is the one reported; hence
  // the named values below rather than calls inside one argument list.
  if (verb == "move") {
    ExpectCount(words, 3, line, "move X Y");
    const int x = Number(words[1], line, "X");
    const int y = Number(words[2], line, "Y");
    return Command(Kind::Move, line, x, y);
  }
  if (verb == "press" || verb == "release") {
    ExpectCount(words, 4, line, verb + " left|right|middle X Y");
    const host::TMouseButton button = Button(words[1], line);
    const int x = Number(words[2], line, "X");
    const int y = Number(words[3], line, "Y");
    TScriptCommand c = Command(verb == "press" ? Kind::Press : Kind::Release, line, x, y);
    c.Button = button;
    return c;
  }
  if (verb == "dblclick") {
    ExpectCount(words, 3, line, "dblclick X Y");
    const int x = Number(words[1], line, "X");
    const int y = Number(words[2], line, "Y");
    return Command(Kind::DoubleClick, line, x, y);
  }
  if (verb == "keydown") return KeyCommand(Kind::KeyDown, words, line);
  if (verb == "keyup") return KeyCommand(Kind::KeyUp, words, line);
  if (verb == "key") return KeyCommand(Kind::Key, words, line);
  if (verb == "activate" || verb == "deactivate") {
    ExpectCount(words, 1, line, verb);
    return Command(verb == "activate" ? Kind::Activate : Kind::Deactivate, line);
  }
  if (verb == "focus") {
    ExpectCount(words, 2, line, "focus NAME");
    TScriptCommand c = Command(Kind::Focus, line);
    c.Name = words[1];
    return c;
  }
  if (verb == "resize") {
    ExpectCount(words, 3, line, "resize W H");
    const int width = Number(words[1], line, "W");
    const int height = Number(words[2], line, "H");
    TScriptCommand c = Command(Kind::Resize, line, width, height);
    if (c.X < 0 || c.Y < 0 || c.X > 16384 || c.Y > 16384)
      throw EScriptError(line, "expected a size between 0 and 16384");
    return c;
  }
  if (verb == "set") {
    const std::string_view rest = Trim(text.substr(text.find("set") + 3));
    const std::size_t eq = rest.find('=');
    if (eq == std::string_view::npos) throw EScriptError(line, "expected 'set NAME.Property = value'");
    TScriptCommand c = Command(Kind::Set, line);
    c.Name = std::string(Trim(rest.substr(0, eq)));
    c.Value = std::string(Trim(rest.substr(eq + 1)));
    if (c.Name.find('.') == std::string::npos || c.Name.front() == '.' || c.Name.back() == '.')
      throw EScriptError(line, "expected NAME.Property before '=', found '" + c.Name + "'");
    if (c.Value.empty()) throw EScriptError(line, "expected a value after '='");
    return c;
  }
  if (verb == "menu") {
    if (words.size() == 2 && words[1] == "dismiss") return Command(Kind::MenuDismiss, line);
    if (words.size() == 3 && words[1] == "choose") {
      TScriptCommand c = Command(Kind::MenuChoose, line, Number(words[2], line, "an item number"));
      if (c.X < 0) throw EScriptError(line, "expected an item number of 0 or more");
      return c;
    }
    throw EScriptError(line, "expected 'menu choose N' or 'menu dismiss'");
  }
  if (verb == "snap") {
    if (words.size() != 2 && words.size() != 3) throw EScriptError(line, "expected 'snap FILE.png [NAME]'");
    TScriptCommand c = Command(Kind::Snap, line);
    c.Value = words[1];
    if (words.size() == 3) c.Name = words[2];
    return c;
  }
  throw EScriptError(line, "unknown command '" + verb + "'");
}

}  // namespace

std::vector<TScriptCommand> ParseScript(std::string_view text) {
  std::vector<TScriptCommand> commands;
  int line = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const std::string_view content = Trim(StripComment(raw));
    if (!content.empty()) commands.push_back(ParseLine(content, line));
  }
  return commands;
}

}  // namespace formrender
