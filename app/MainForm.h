// Building the demo's main window from its embedded description.
#pragma once

#include <string_view>

#include "app/Unit1.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"

namespace glassapp {

// The file name that errors in the embedded description refer to.
inline constexpr std::string_view kFormFileName = "Unit1.form";

// Every class the description names: the framework's, the two controls' and TForm1.
void RegisterDemoClasses(host::TClassRegistry& registry);

// Creates Form1 from the embedded description, owned by the application and made its main
// form. The registry must hold the demo's classes. Throws host::EFormError if the
// description cannot be read; nothing of the form is left then.
TForm1& LoadForm1(host::TApplication& application, const host::TClassRegistry& registry);

// Registers the demo's classes (unless they are there already) and loads Form1.
TForm1& BuildMainForm(host::TApplication& application, host::TClassRegistry& registry);

// Creates the form another description holds (any class the registry knows, the demo's
// included), owned by the application and registered with it (the first form registered is
// the main form). Throws host::EFormError for a description that cannot be read or whose
// root is no form; nothing of it is left then.
host::TCustomForm& LoadFormText(host::TApplication& application, const host::TClassRegistry& registry,
                                std::string_view text, std::string_view fileName);

}  // namespace glassapp
