// The demo form's glass buttons as the hosted benchmarks place them: where app/Unit1.form has
// each (its panels' offsets added, the panels themselves left out), its caption with GTK's
// mnemonic mark and its glossy level. No toolkit here: the GTK 3 and GTK 4 programs share it.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct TButtonPlace {
  int Left, Top, Width, Height;
  std::string Caption;  // '_' marks the mnemonic, as GTK has it
  int GlossyLevel;
};

// A form caption with GTK's mnemonic mark: '&' becomes '_', "&&" a plain '&', '_' is doubled.
std::string GtkMnemonic(const std::string& caption);

// Reads app/Unit1.form from the source tree; raises std::runtime_error when it cannot.
std::vector<TButtonPlace> DemoButtonPlaces();

}  // namespace bench
