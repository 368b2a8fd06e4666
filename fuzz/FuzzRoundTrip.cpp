// A stored form reads back as it was, in one cycle: a description is read, shown and painted;
// its stored text is read into a second form, which must paint the same pixels and store the
// same text again. A value the writer leaves out must be one that loading gives back.
#include <string>
#include <vector>

#include "backends/headless/HeadlessDisplay.h"
#include "fuzz/FuzzSupport.h"
#include "host/streaming/FormError.h"
#include "host/streaming/FormReader.h"
#include "host/streaming/FormStore.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace {

// The form's screen after it was shown and activated, row by row.
std::vector<gfx::TRGB24> ShownPixels(host::THeadlessDisplay& display, host::TApplication& app,
                                     host::TCustomForm& form) {
  form.Show();
  app.ProcessMessages();
  display.Activate(form.Handle());
  const gfx::TPixelRows rows = form.Screen().Rows();
  std::vector<gfx::TRGB24> pixels;
  pixels.reserve(static_cast<std::size_t>(rows.Width) * static_cast<std::size_t>(rows.Height));
  for (int y = 0; y < rows.Height; ++y) pixels.insert(pixels.end(), rows.Row(y), rows.Row(y) + rows.Width);
  return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  host::THeadlessDisplay display;
  host::TApplication app(display);
  host::TCustomForm* form = nullptr;
  try {
    form = &host::CreateFormFromText<host::TCustomForm>(glassfuzz::DemoRegistry(), glassfuzz::AsText(data, size),
                                                        app, "fuzz.form", "a form");
  } catch (const host::EFormError&) {
    return 0;
  }
  app.RegisterForm(form);
  const bool paint = glassfuzz::WithinPaintBudget(*form);
  const std::vector<gfx::TRGB24> before = paint ? ShownPixels(display, app, *form) : std::vector<gfx::TRGB24>{};
  const std::string stored = host::StoreFormText(glassfuzz::DemoRegistry(), *form);
  host::TComponent::Free(form);  // the copy takes the same name

  host::TCustomForm* again = nullptr;
  try {
    again = &host::CreateFormFromText<host::TCustomForm>(glassfuzz::DemoRegistry(), stored, app, "stored.form",
                                                         "a form");
  } catch (const host::EFormError& e) {
    glassfuzz::Fault(std::string("a stored form does not read back: ") + e.what() + "\n" + stored);
  }
  app.RegisterForm(again);
  if (host::StoreFormText(glassfuzz::DemoRegistry(), *again) != stored)
    glassfuzz::Fault("a stored form reads back as another one:\n" + stored);
  if (paint && ShownPixels(display, app, *again) != before)
    glassfuzz::Fault("a stored form reads back with other pixels:\n" + stored);
  host::TComponent::Free(again);
  return 0;
}
