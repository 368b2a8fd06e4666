# GObject introspection of the GTK 3 widgets: Glass-1.0.gir, its typelib and the Vala bindings
# glass-gtk-1.0.vapi (cmake/GlassIntrospectionData.cmake).
include(${PROJECT_SOURCE_DIR}/cmake/GlassIntrospectionData.cmake)
glass_introspection_wanted(wanted)
if(NOT wanted)
  return()
endif()
glass_introspection_data(TARGET gtkwidgets PREFIX GLASS_GTK3 NAMESPACE_VERSION 1.0 GTK Gtk-3.0 GTK_PKG gtk+-3.0
  PKG glass-gtk-1.0 C_INCLUDE glass-gtk.h
  HEADERS ${CMAKE_CURRENT_SOURCE_DIR}/glass-gtk.h ${GLASS_GTK_GENERATED}/glass-gtk-enums.h ${GLASS_GOBJECT_HEADERS}
  INCLUDE_DIRS ${GLASS_GTK_GENERATED} ${PROJECT_SOURCE_DIR}/toolkits/gobject)
