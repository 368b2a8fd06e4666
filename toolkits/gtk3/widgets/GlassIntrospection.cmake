# GObject introspection: Glass-1.0.gir from the header and the built library (the scanner
# runs a program that asks the library's types for their properties and signals), and its
# typelib. Skipped in sanitizer builds (the scanner's program cannot load an instrumented
# library) and, unless asked for, when the project is another's subproject.
option(GLASS_BUILD_INTROSPECTION "Make the GTK widgets' introspection data Glass-1.0" ${PROJECT_IS_TOP_LEVEL})
# The typelib is installed where the system's introspection library looks: the multiarch
# library folder on Debian, whatever the library folder of the install.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(GLASS_TYPELIB_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/girepository-1.0 CACHE INTERNAL "")
else()
  set(GLASS_TYPELIB_DIR ${CMAKE_INSTALL_LIBDIR}/girepository-1.0 CACHE INTERNAL "")
endif()
if(NOT GLASS_BUILD_INTROSPECTION)
  return()
endif()
find_program(GLASS_G_IR_SCANNER g-ir-scanner)
find_program(GLASS_G_IR_COMPILER g-ir-compiler)
if(NOT GLASS_G_IR_SCANNER OR NOT GLASS_G_IR_COMPILER)
  glass_missing("The GTK widgets' introspection data need g-ir-scanner and g-ir-compiler"
                "gobject-introspection libgirepository1.0-dev" -DGLASS_BUILD_INTROSPECTION=OFF)
endif()
if(GLASS_SANITIZE)
  message(STATUS "Introspection data off in the sanitizer build")
  return()
endif()

set(GLASS_GIR ${CMAKE_CURRENT_BINARY_DIR}/Glass-1.0.gir CACHE INTERNAL "")
set(GLASS_TYPELIB ${CMAKE_CURRENT_BINARY_DIR}/Glass-1.0.typelib CACHE INTERNAL "")
add_custom_command(OUTPUT ${GLASS_GIR}
  COMMAND ${CMAKE_COMMAND} -E env CC=${CMAKE_C_COMPILER} CFLAGS= LDFLAGS=
    ${GLASS_G_IR_SCANNER} --quiet --warn-all
      --namespace=Glass --nsversion=1.0 --identifier-prefix=Glass --symbol-prefix=glass
      --include=Gtk-3.0 --pkg=gtk+-3.0 --pkg-export=glass-gtk-1.0 --c-include=glass-gtk.h
      --library=glass-gtkwidgets --library-path=$<TARGET_FILE_DIR:gtkwidgets>
      -L$<TARGET_FILE_DIR:gtkwidgets>
      -I${GLASS_GTK_GENERATED}
      -I${PROJECT_SOURCE_DIR}/toolkits/gobject
      --output=${GLASS_GIR} ${CMAKE_CURRENT_SOURCE_DIR}/glass-gtk.h ${GLASS_GTK_GENERATED}/glass-gtk-enums.h ${GLASS_GOBJECT_HEADERS}
  DEPENDS gtkwidgets ${CMAKE_CURRENT_SOURCE_DIR}/glass-gtk.h ${GLASS_GTK_GENERATED}/glass-gtk-enums.h ${GLASS_GOBJECT_HEADERS}
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "Scanning the GTK widgets for introspection (Glass-1.0.gir)"
  VERBATIM)
add_custom_command(OUTPUT ${GLASS_TYPELIB}
  COMMAND ${GLASS_G_IR_COMPILER} --output=${GLASS_TYPELIB} ${GLASS_GIR}
  DEPENDS ${GLASS_GIR}
  COMMENT "Compiling Glass-1.0.typelib"
  VERBATIM)
add_custom_target(gtkwidgets_introspection ALL DEPENDS ${GLASS_TYPELIB})
