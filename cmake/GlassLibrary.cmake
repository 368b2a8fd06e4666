# glass_library(TARGET NAME): makes TARGET one of the installed libraries. Users link it as
# GlassControls::NAME, in the build tree (an alias) and from the installed package alike; its
# file is libglass-NAME (underscores as dashes) with the project's version and the major
# version as SOVERSION; its users compile as C++20 and include from the tree's root here and
# from include/glasscontrols once installed. The unqualified TARGET name stays usable inside
# the tree.
set(GLASS_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/glasscontrols)

# glass_optimised_paths(TARGET): the pixel loops are written for the vectoriser, which works
# them fully only at -O3; a library that paints asks for that itself in every optimised build
# (RelWithDebInfo's -O2 included, and flags a packager passes), so that what ./run builds
# paints as fast as Release. Debug stays unoptimised for the debugger and the sanitizers; the
# pixels are the same at every level (integer arithmetic, no floating-point contraction).
function(glass_optimised_paths target)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug,MinSizeRel>>:-O3>)
endfunction()

function(glass_library target name)
  add_library(GlassControls::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
    string(REPLACE "_" "-" file_name ${name})
    set_target_properties(${target} PROPERTIES
      OUTPUT_NAME glass-${file_name}
      VERSION ${PROJECT_VERSION}
      SOVERSION ${PROJECT_VERSION_MAJOR}
      POSITION_INDEPENDENT_CODE ON)
  endif()
  target_compile_features(${target} ${scope} cxx_std_20)
  target_include_directories(${target} ${scope}
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>
    $<INSTALL_INTERFACE:${GLASS_INSTALL_INCLUDEDIR}>)
  set_property(GLOBAL APPEND PROPERTY GLASS_LIBRARIES ${target})
endfunction()
