# Qt 6 for the widgets (GlassControls::qt): Widgets always; in the build also UiPlugin and
# UiTools for the Designer plugin and the tests, and Test.
if(GLASS_FOR_PACKAGE)
  find_dependency(Qt6 COMPONENTS Widgets)
else()
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  find_package(Qt6 QUIET COMPONENTS UiPlugin UiTools Test)
endif()
