/*
 * Parses the demo form and flattens its tree of panels into one list of button places in window
 * coordinates. DemoButtonPlaces reads the whole file and hands the parsed root to CollectButtons,
 * which descends through the panels, adding up their offsets, and converts each caption with
 * GtkMnemonic.
 */
#include "bench/hosted/DemoButtonPlaces.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "host/streaming/FormParser.h"

namespace bench {
namespace {

const host::TFormValue* Find(const host::TFormObject& object, std::string_view name) {
  for (const auto& property : object.Properties)
    if (property.Name == name) return &property.Value;
  return nullptr;
}

int IntOf(const host::TFormObject& object, std::string_view name, int fallback = 0) {
  const host::TFormValue* value = Find(object, name);
  return value != nullptr && value->Kind == host::TFormValueKind::Integer ? static_cast<int>(value->Int) : fallback;
}

// A panel at (10, 20) holding a button at (5, 6) gives the place (15, 26). Objects of other
// classes are skipped along with whatever they contain.
void CollectButtons(const host::TFormObject& object, int left, int top, std::vector<TButtonPlace>& places) {
  for (const host::TFormObject& child : object.Children) {
    const int x = left + IntOf(child, "Left"), y = top + IntOf(child, "Top");
    if (child.ClassName == "TluGlassButton") {
      const host::TFormValue* caption = Find(child, "Caption");
      places.push_back({x, y, IntOf(child, "Width", 75), IntOf(child, "Height", 25),
                        GtkMnemonic(caption != nullptr ? caption->Str : ""), IntOf(child, "GlossyLevel", 50)});
    } else if (child.ClassName == "TluVistaPanel") {
      CollectButtons(child, x, y, places);
    }
  }
}

}  // namespace

std::string GtkMnemonic(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '_') out += "__";
    else if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&') out += caption[i++];
    else if (caption[i] == '&') out += '_';
    else out += caption[i];
  }
  return out;
}

std::vector<TButtonPlace> DemoButtonPlaces() {
  std::ifstream file(GLASS_SOURCE_DIR "/app/Unit1.form", std::ios::binary);
  if (!file) throw std::runtime_error("cannot read app/Unit1.form");
  std::stringstream text;
  text << file.rdbuf();
  std::vector<TButtonPlace> places;
  CollectButtons(host::ParseForm(text.str(), "Unit1.form"), 0, 0, places);
  return places;
}

}  // namespace bench
