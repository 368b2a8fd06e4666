# Qt 6 for the widgets (GlassControls::qt): Widgets always; in the build also UiPlugin for the
# Designer plugin (required with the tests, which load .ui files through it), UiTools for the
# tests and the example (QUiLoader) and Test for the tests and the benchmark.
if(GLASS_FOR_PACKAGE)
  find_dependency(Qt6 COMPONENTS Widgets)
else()
  find_package(Qt6 QUIET COMPONENTS Widgets)
  if(NOT Qt6Widgets_FOUND)
    glass_missing("The Qt widgets need Qt 6 Widgets" qt6-base-dev -DGLASS_BUILD_QT=OFF)
  endif()
  # One at a time: a component Qt does not find can leave the next ones unfound with it.
  foreach(component UiPlugin UiTools Test)
    find_package(Qt6 QUIET COMPONENTS ${component})
  endforeach()
  if(NOT Qt6UiPlugin_FOUND AND GLASS_BUILD_TESTS)
    glass_missing("The Qt tests load .ui files through the Designer plugin, which needs Qt 6 UiPlugin"
                  qt6-tools-dev -DGLASS_BUILD_QT=OFF)
  elseif(NOT Qt6UiPlugin_FOUND)
    message(STATUS "The Qt widgets' Designer plugin is left out: Qt 6 UiPlugin not found (package qt6-tools-dev)")
  endif()
  # Debian's qt6-tools-dev only recommends the OpenGL package that UiTools' CMake package
  # looks for; without it UiTools is not found.
  if(NOT Qt6UiTools_FOUND AND GLASS_BUILD_TESTS)
    glass_missing("The Qt tests and the Qt example need Qt 6 UiTools (QUiLoader)"
                  "qt6-tools-dev libqt6opengl6-dev" -DGLASS_BUILD_QT=OFF)
  endif()
  if(NOT Qt6Test_FOUND AND (GLASS_BUILD_TESTS OR GLASS_BUILD_BENCH))
    glass_missing("The Qt tests and the Qt benchmark need Qt 6 Test" qt6-base-dev -DGLASS_BUILD_QT=OFF)
  endif()
endif()
