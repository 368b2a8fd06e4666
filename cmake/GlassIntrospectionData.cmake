# The language data of a GTK widget library: its GObject introspection data (NAMESPACE.gir from
# the headers and the built library, the scanner running a program that asks the library's
# types for their properties and signals; its typelib) and the Vala bindings vapigen makes of
# the .gir (PKG.vapi beside PKG.deps, named after the library's pkg-config file, so that
# `valac --pkg PKG` finds both). Each GTK version's widgets call glass_introspection_data()
# once; the install rules read what it made from the cache variables PREFIX_GIR,
# PREFIX_TYPELIB, PREFIX_VAPI and PREFIX_VAPI_DEPS.
#
# The data are skipped in sanitizer builds (the scanner's program cannot load an instrumented
# library) and, unless asked for, when the project is another's subproject; otherwise a missing
# scanner, compiler or vapigen stops the configure by its package.
option(GLASS_BUILD_INTROSPECTION "Make the GTK widgets' introspection data and Vala bindings" ${PROJECT_IS_TOP_LEVEL})

# Typelibs go where the system's introspection library looks: the multiarch library folder on
# Debian, whatever the library folder of the install.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(GLASS_TYPELIB_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/girepository-1.0 CACHE INTERNAL "")
else()
  set(GLASS_TYPELIB_DIR ${CMAKE_INSTALL_LIBDIR}/girepository-1.0 CACHE INTERNAL "")
endif()
# vapigen's own folder of bindings, which valac searches without --vapidir.
set(GLASS_VAPI_DIR ${CMAKE_INSTALL_DATADIR}/vala/vapi CACHE INTERNAL "")

# Whether this build makes the data at all (and has the tools to).
function(glass_introspection_wanted out)
  if(NOT GLASS_BUILD_INTROSPECTION)
    set(${out} FALSE PARENT_SCOPE)
    return()
  endif()
  if(GLASS_SANITIZE)
    message(STATUS "Introspection data off in the sanitizer build")
    set(${out} FALSE PARENT_SCOPE)
    return()
  endif()
  find_program(GLASS_G_IR_SCANNER g-ir-scanner)
  find_program(GLASS_G_IR_COMPILER g-ir-compiler)
  if(NOT GLASS_G_IR_SCANNER OR NOT GLASS_G_IR_COMPILER)
    glass_missing("The GTK widgets' introspection data need g-ir-scanner and g-ir-compiler"
                  "gobject-introspection libgirepository1.0-dev" -DGLASS_BUILD_INTROSPECTION=OFF)
  endif()
  find_program(GLASS_VAPIGEN vapigen)
  if(NOT GLASS_VAPIGEN)
    glass_missing("The GTK widgets' Vala bindings need vapigen" valac -DGLASS_BUILD_INTROSPECTION=OFF)
  endif()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

# glass_introspection_data(TARGET library PREFIX var-prefix NAMESPACE_VERSION 4.0 GTK Gtk-4.0
#   GTK_PKG gtk4 PKG glass-gtk4-1.0 C_INCLUDE glass-gtk4.h HEADERS ... INCLUDE_DIRS ... [ENV ...])
# makes Glass-VERSION.gir, its typelib and PKG.vapi in the current binary folder, built by the
# target TARGET_introspection.
function(glass_introspection_data)
  cmake_parse_arguments(ARG "" "TARGET;PREFIX;NAMESPACE_VERSION;GTK;GTK_PKG;PKG;C_INCLUDE" "HEADERS;INCLUDE_DIRS;ENV" ${ARGN})
  set(name Glass-${ARG_NAMESPACE_VERSION})
  set(gir ${CMAKE_CURRENT_BINARY_DIR}/${name}.gir)
  set(typelib ${CMAKE_CURRENT_BINARY_DIR}/${name}.typelib)
  set(vapi ${CMAKE_CURRENT_BINARY_DIR}/vapi/${ARG_PKG}.vapi)
  set(vapi_deps ${CMAKE_CURRENT_BINARY_DIR}/vapi/${ARG_PKG}.deps)
  set(include_flags "")
  foreach(directory ${ARG_INCLUDE_DIRS})
    list(APPEND include_flags -I${directory})
  endforeach()
  add_custom_command(OUTPUT ${gir}
    COMMAND ${CMAKE_COMMAND} -E env CC=${CMAKE_C_COMPILER} CFLAGS= LDFLAGS= ${ARG_ENV}
      ${GLASS_G_IR_SCANNER} --quiet --warn-all
        --namespace=Glass --nsversion=${ARG_NAMESPACE_VERSION} --identifier-prefix=Glass --symbol-prefix=glass
        --include=${ARG_GTK} --pkg=${ARG_GTK_PKG} --pkg-export=${ARG_PKG} --c-include=${ARG_C_INCLUDE}
        --library=$<TARGET_FILE_BASE_NAME:${ARG_TARGET}> --library-path=$<TARGET_FILE_DIR:${ARG_TARGET}>
        -L$<TARGET_FILE_DIR:${ARG_TARGET}> ${include_flags}
        --output=${gir} ${ARG_HEADERS}
    DEPENDS ${ARG_TARGET} ${ARG_HEADERS}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Scanning the widgets for introspection (${name}.gir)"
    VERBATIM)
  add_custom_command(OUTPUT ${typelib}
    COMMAND ${GLASS_G_IR_COMPILER} --output=${typelib} ${gir}
    DEPENDS ${gir}
    COMMENT "Compiling ${name}.typelib"
    VERBATIM)
  # vapigen writes no .deps file, which names the packages the bindings stand on for valac.
  file(WRITE ${vapi_deps} "${ARG_GTK_PKG}\n")
  add_custom_command(OUTPUT ${vapi}
    COMMAND ${GLASS_VAPIGEN} --quiet --library=${ARG_PKG} --pkg=${ARG_GTK_PKG}
      --directory=${CMAKE_CURRENT_BINARY_DIR}/vapi ${gir}
    DEPENDS ${gir}
    COMMENT "Generating the Vala bindings ${ARG_PKG}.vapi"
    VERBATIM)
  add_custom_target(${ARG_TARGET}_introspection ALL DEPENDS ${typelib} ${vapi})
  set(${ARG_PREFIX}_GIR ${gir} CACHE INTERNAL "")
  set(${ARG_PREFIX}_TYPELIB ${typelib} CACHE INTERNAL "")
  set(${ARG_PREFIX}_VAPI ${vapi} CACHE INTERNAL "")
  set(${ARG_PREFIX}_VAPI_DEPS ${vapi_deps} CACHE INTERNAL "")
endfunction()
