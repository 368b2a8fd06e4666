# GObject introspection of the GTK 4 widgets: Glass-4.0.gir and its typelib, whose data
# includes Gtk-4.0 (the GTK 3 widgets' typelib keeps Glass-1.0; a program asks for the one of
# its GTK). Skipped as the GTK 3 data is: in sanitizer builds, without the scanner, and when
# not asked for.
option(GLASS_BUILD_INTROSPECTION "Make the GTK widgets' introspection data" ${PROJECT_IS_TOP_LEVEL})
if(NOT GLASS_BUILD_INTROSPECTION OR GLASS_SANITIZE)
  return()
endif()
find_program(GLASS_G_IR_SCANNER g-ir-scanner)
find_program(GLASS_G_IR_COMPILER g-ir-compiler)
if(NOT GLASS_G_IR_SCANNER OR NOT GLASS_G_IR_COMPILER)
  message(STATUS "GTK 4 introspection data off: g-ir-scanner and g-ir-compiler not found (package gobject-introspection)")
  return()
endif()

set(GLASS_GTK4_GIR ${CMAKE_CURRENT_BINARY_DIR}/Glass-4.0.gir CACHE INTERNAL "")
set(GLASS_GTK4_TYPELIB ${CMAKE_CURRENT_BINARY_DIR}/Glass-4.0.typelib CACHE INTERNAL "")
add_custom_command(OUTPUT ${GLASS_GTK4_GIR}
  COMMAND ${CMAKE_COMMAND} -E env CC=${CMAKE_C_COMPILER} CFLAGS= LDFLAGS= GDK_BACKEND=none
    ${GLASS_G_IR_SCANNER} --quiet --warn-all
      --namespace=Glass --nsversion=4.0 --identifier-prefix=Glass --symbol-prefix=glass
      --include=Gtk-4.0 --pkg=gtk4 --pkg-export=glass-gtk4-1.0 --c-include=glass-gtk4.h
      --library=glass-gtk4widgets --library-path=$<TARGET_FILE_DIR:gtk4widgets>
      -L$<TARGET_FILE_DIR:gtk4widgets>
      -I${GLASS_GTK4_GENERATED}
      -I${PROJECT_SOURCE_DIR}/toolkits/gobject
      --output=${GLASS_GTK4_GIR} ${CMAKE_CURRENT_SOURCE_DIR}/glass-gtk4.h ${GLASS_GTK4_GENERATED}/glass-gtk4-enums.h ${GLASS_GOBJECT_HEADERS}
  DEPENDS gtk4widgets ${CMAKE_CURRENT_SOURCE_DIR}/glass-gtk4.h ${GLASS_GTK4_GENERATED}/glass-gtk4-enums.h ${GLASS_GOBJECT_HEADERS}
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "Scanning the GTK 4 widgets for introspection (Glass-4.0.gir)"
  VERBATIM)
add_custom_command(OUTPUT ${GLASS_GTK4_TYPELIB}
  COMMAND ${GLASS_G_IR_COMPILER} --output=${GLASS_GTK4_TYPELIB} ${GLASS_GTK4_GIR}
  DEPENDS ${GLASS_GTK4_GIR}
  COMMENT "Compiling Glass-4.0.typelib"
  VERBATIM)
add_custom_target(gtk4widgets_introspection ALL DEPENDS ${GLASS_GTK4_TYPELIB})
