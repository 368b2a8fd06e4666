// The form reader from text to a working window and back: a description is parsed and read
// into components, the form is stored and its text read again, and (within the paint budget)
// it is shown, painted and clicked and tabbed through. Bad descriptions must end in a form
// error and nothing else; what the writer produces must read back.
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

// Reads text that the writer produced; it must read.
host::TComponent& ReadStored(host::TApplication& app, const std::string& text) {
  try {
    return *host::CreateFormFromText(glassfuzz::DemoRegistry(), text, app, "stored.form");
  } catch (const host::EFormError& e) {
    glassfuzz::Fault(std::string("a stored form does not read back: ") + e.what() + "\n" + text);
  }
}

// Points spread over the form: its corners, its centre, and the centre of each of the first
// controls.
std::vector<gfx::TPoint> ProbePoints(host::TCustomForm& form) {
  std::vector<gfx::TPoint> points{{0, 0}, {form.ClientWidth() / 2, form.ClientHeight() / 2},
                                  {form.ClientWidth() - 1, form.ClientHeight() - 1}};
  for (int i = 0; i < form.ComponentCount() && points.size() < 12; ++i)
    if (auto* control = dynamic_cast<host::TControl*>(form.Components(i)); control && control->Parent())
      points.push_back(form.ScreenToClient(control->ClientToScreen({control->Width() / 2, control->Height() / 2})));
  return points;
}

void Exercise(host::THeadlessDisplay& display, host::TApplication& app, host::TCustomForm& form) {
  form.Show();
  app.ProcessMessages();
  display.Activate(form.Handle());
  for (const gfx::TPoint p : ProbePoints(form)) {
    display.MovePointer(form.Handle(), p.X, p.Y);
    display.Click(form.Handle(), p.X, p.Y);
    display.Wait(1000);
  }
  for (int i = 0; i < 4; ++i) display.Key(form.Handle(), host::VK_TAB);
  display.Key(form.Handle(), host::VK_DOWN);
  display.Key(form.Handle(), host::VK_SPACE);
  display.Resize(form.Handle(), form.ClientWidth() / 2 + 1, form.ClientHeight() + 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  host::THeadlessDisplay display;
  host::TApplication app(display);
  host::TComponent* root = nullptr;
  try {
    root = host::CreateFormFromText(glassfuzz::DemoRegistry(), glassfuzz::AsText(data, size), app, "fuzz.form");
  } catch (const host::EFormError&) {
    if (app.ComponentCount() != 0) glassfuzz::Fault("a failed read left components behind");
    return 0;
  }
  auto* form = dynamic_cast<host::TCustomForm*>(root);
  if (form == nullptr) {
    host::TComponent::Free(root);
    return 0;
  }
  app.RegisterForm(form);

  // Stored, read and stored again, a form settles: the second text equals the third.
  const std::string first = host::StoreFormText(glassfuzz::DemoRegistry(), *form);
  host::TComponent& again = ReadStored(app, first);
  const std::string second = host::StoreFormText(glassfuzz::DemoRegistry(), again);
  // Freed first, so that the third copy gets the second's name back.
  host::TComponent::Free(&again);
  host::TComponent& third = ReadStored(app, second);
  if (host::StoreFormText(glassfuzz::DemoRegistry(), third) != second)
    glassfuzz::Fault("a stored form changes each time it is read and stored:\n" + second);
  host::TComponent::Free(&third);

  if (glassfuzz::WithinPaintBudget(*form)) Exercise(display, app, *form);
  host::TComponent::Free(form);
  return 0;
}
