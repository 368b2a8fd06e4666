// The helpers the fuzz targets share: the registry, the paint budget and fault reports.
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/MainForm.h"
#include "host/window/Controls.h"
#include "host/window/Forms.h"

namespace glassfuzz {

const host::TClassRegistry& DemoRegistry() {
  static const std::unique_ptr<const host::TClassRegistry> registry = [] {
    auto r = std::make_unique<host::TClassRegistry>();
    glassapp::RegisterDemoClasses(*r);
    return r;
  }();
  return *registry;
}

bool WithinPaintBudget(const host::TComponent& root) {
  long long pixels = 0;
  const auto add = [&pixels](const host::TComponent* component) {
    if (const auto* control = dynamic_cast<const host::TControl*>(component))
      pixels += static_cast<long long>(control->Width()) * control->Height();
  };
  add(&root);
  for (int i = 0; i < root.ComponentCount(); ++i) add(root.Components(i));
  // A form designed at another resolution grows or shrinks to the headless display's 96
  // pixels per inch when it is shown.
  double scale = 1;
  if (const auto* form = dynamic_cast<const host::TCustomForm*>(&root); form && form->Scaled())
    scale = 96.0 / form->PixelsPerInch();
  return static_cast<double>(pixels) * scale * scale <= static_cast<double>(kPaintBudgetPixels);
}

void Fault(std::string_view what) {
  std::fprintf(stderr, "fault: %.*s\n", static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace glassfuzz
