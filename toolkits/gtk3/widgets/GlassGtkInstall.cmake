# Install rules of the GTK widgets beyond the library itself (which goes with the others):
# the C header, the pkg-config file, the introspection data, the Vala bindings and the Glade
# catalog.
install(FILES ${PROJECT_SOURCE_DIR}/toolkits/gtk3/widgets/glass-gtk.h ${GLASS_GTK_GENERATED}/glass-gtk-enums.h
  ${GLASS_GOBJECT_HEADERS}
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/glass-gtk-1.0 COMPONENT development)
configure_file(${PROJECT_SOURCE_DIR}/toolkits/gtk3/widgets/glass-gtk-1.0.pc.in ${PROJECT_BINARY_DIR}/package/glass-gtk-1.0.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/glass-gtk-1.0.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
if(TARGET gtkwidgets_introspection)
  install(FILES ${GLASS_GTK3_GIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/gir-1.0 COMPONENT development)
  install(FILES ${GLASS_GTK3_TYPELIB} DESTINATION ${GLASS_TYPELIB_DIR} COMPONENT introspection)
  install(FILES ${GLASS_GTK3_VAPI} ${GLASS_GTK3_VAPI_DEPS} DESTINATION ${GLASS_VAPI_DIR} COMPONENT development)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/docs/gtk.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT documentation)
# The examples docs/gtk.md names: C, Vala and Python.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/gtk ${PROJECT_SOURCE_DIR}/examples/python
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT documentation)
install(FILES ${PROJECT_SOURCE_DIR}/toolkits/gtk3/widgets/glade/glass-gtk.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/glade/catalogs COMPONENT development)
