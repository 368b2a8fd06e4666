# glass_library(TARGET NAME): makes TARGET one of the installed libraries. Users link it as
# GlassControls::NAME, in the build tree (an alias) and from the installed package alike; its
# file is libglass-NAME (underscores as dashes) with the project's version and the major
# version as SOVERSION; its users compile as C++20 and include from the tree's root here and
# from include/glasscontrols once installed. The unqualified TARGET name stays usable inside
# the tree. A shared one finds the libraries beside it through RUNPATH $ORIGIN, and becomes a
# Debian runtime package of its own (cmake/GlassInstall.cmake).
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
      POSITION_INDEPENDENT_CODE ON
      INSTALL_RPATH "$ORIGIN")
  endif()
  target_compile_features(${target} ${scope} cxx_std_20)
  target_include_directories(${target} ${scope}
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>
    $<INSTALL_INTERFACE:${GLASS_INSTALL_INCLUDEDIR}>)
  set_property(GLOBAL APPEND PROPERTY GLASS_LIBRARIES ${target})
endfunction()

# glass_public_headers(HEADER...): installs these headers (paths from the source root) under
# include/glasscontrols, in the development package.
function(glass_public_headers)
  foreach(header ${ARGN})
    set_property(GLOBAL APPEND PROPERTY GLASS_PUBLIC_HEADERS ${header})
  endforeach()
endfunction()

# glass_install_program(TARGET [MANPAGE page.1]): installs a program into bin/, in the programs
# package, finding the installed libraries through a RUNPATH relative to itself; the manual
# page goes compressed into man/man1. Programs link the internal libraries (glassapp, the
# command line) statically, so they need nothing but the installed libraries.
function(glass_install_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "MANPAGE" "")
  file(RELATIVE_PATH bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  if(arg_MANPAGE)
    glass_install_compressed(${arg_MANPAGE} ${CMAKE_INSTALL_MANDIR}/man1 programs)
  endif()
endfunction()

# glass_install_compressed(FILE DESTINATION COMPONENT): installs FILE as FILE.gz (gzip -9n: no
# name or time stamp, so the package is reproducible), compressed again whenever it changes.
function(glass_install_compressed file destination component)
  get_filename_component(source ${file} ABSOLUTE)
  get_filename_component(name ${file} NAME)
  set(output ${PROJECT_BINARY_DIR}/compressed/${name}.gz)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  if(NOT EXISTS ${output} OR ${source} IS_NEWER_THAN ${output})
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/compressed)
    execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${output} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "gzip failed on ${source}")
    endif()
  endif()
  install(FILES ${output} DESTINATION ${destination} COMPONENT ${component} ${ARGN})
endfunction()
