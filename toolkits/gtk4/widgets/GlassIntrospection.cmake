# GObject introspection of the GTK 4 widgets: Glass-4.0.gir, whose data includes Gtk-4.0 (the
# GTK 3 widgets' keep Glass-1.0; a program asks for the one of its GTK), its typelib and the
# Vala bindings glass-gtk4-1.0.vapi (cmake/GlassIntrospectionData.cmake). The scanner's program
# opens no display.
include(${PROJECT_SOURCE_DIR}/cmake/GlassIntrospectionData.cmake)
glass_introspection_wanted(wanted)
if(NOT wanted)
  return()
endif()
glass_introspection_data(TARGET gtk4widgets PREFIX GLASS_GTK4 NAMESPACE_VERSION 4.0 GTK Gtk-4.0 GTK_PKG gtk4
  PKG glass-gtk4-1.0 C_INCLUDE glass-gtk4.h
  HEADERS ${CMAKE_CURRENT_SOURCE_DIR}/glass-gtk4.h ${GLASS_GTK4_GENERATED}/glass-gtk4-enums.h ${GLASS_GOBJECT_HEADERS}
  INCLUDE_DIRS ${GLASS_GTK4_GENERATED} ${PROJECT_SOURCE_DIR}/toolkits/gobject
  ENV GDK_BACKEND=none)
