// The captions of a form's glass buttons kept readable under a dark theme: a theme's light
// text colour over a pale panel turns black, by the rule of ReadableText.h, and back to the
// theme's once the theme or what lies beneath changes.
#pragma once

#include <string>
#include <vector>

#include "graphics/Color.h"

namespace host {
class TCustomForm;
}

namespace glass::hosting {

class TReadableCaptions {
 public:
  // Gives back the caption colours it changed in form, then turns black the caption of each
  // glass button whose font colour is the theme's (a system colour) and reads at less than
  // the readable contrast against the mean of what the button's parent paints beneath it,
  // where black reads better. A colour a description gives the button itself is its own.
  void Apply(host::TCustomForm& form, const gfx::TSystemColorTable& colors);
  // Forgets what it changed: the form is going.
  void Forget() { Changed_.clear(); }

 private:
  // A button whose caption turned black, found again by name, and its font as it was.
  struct TChanged {
    std::string Name;
    bool ParentFont;
    gfx::TColor Color;
  };
  std::vector<TChanged> Changed_;
};

}  // namespace glass::hosting
