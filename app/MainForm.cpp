/*
 * Fills a class registry and turns form descriptions into an application's forms. The registry
 * must be filled before a loader reads it. Both loaders register the form last, so a description
 * that throws registers nothing.
 */
#include "app/MainForm.h"

#include "app/Resources.h"
#include "controls/glassbutton/GlassButtonRegistry.h"
#include "controls/vistapanel/VistaPanelRegistry.h"
#include "host/catalog/FrameworkClasses.h"
#include "host/streaming/FormReader.h"

namespace glassapp {

void RegisterDemoClasses(host::TClassRegistry& registry) {
  host::RegisterFrameworkClasses(registry);
  lu::RegisterGlassButton(registry);
  lu::RegisterVistaPanel(registry);
  RegisterForm1(registry);
}

TForm1& LoadForm1(host::TApplication& application, const host::TClassRegistry& registry) {
  host::TComponent* created =
      host::CreateFormFromText(registry, resources::Unit1FormText(), application, kFormFileName);
  // A root of another class throws std::bad_cast here, before the form is registered.
  auto& form = dynamic_cast<TForm1&>(*created);
  application.RegisterForm(&form);
  return form;
}

TForm1& BuildMainForm(host::TApplication& application, host::TClassRegistry& registry) {
  // RegisterDemoClasses adds TForm1 last, so finding it is taken to mean the framework and control
  // classes are in already.
  if (registry.Find("TForm1") == nullptr) RegisterDemoClasses(registry);
  return LoadForm1(application, registry);
}

host::TCustomForm& LoadFormText(host::TApplication& application, const host::TClassRegistry& registry,
                                std::string_view text, std::string_view fileName) {
  auto& form = host::CreateFormFromText<host::TCustomForm>(registry, text, application, fileName, "a form");
  application.RegisterForm(&form);
  return form;
}

}  // namespace glassapp
