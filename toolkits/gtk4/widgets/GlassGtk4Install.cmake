# Install rules of the GTK 4 widgets beyond the library itself (which goes with the others):
# the C header, the pkg-config file, the introspection data Glass-4.0 (its typelib in a package
# of its own, gir1.2-glass-4.0) and the Vala bindings.
install(FILES ${PROJECT_SOURCE_DIR}/toolkits/gtk4/widgets/glass-gtk4.h ${GLASS_GTK4_GENERATED}/glass-gtk4-enums.h
  ${GLASS_GOBJECT_HEADERS}
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/glass-gtk4-1.0 COMPONENT development)
configure_file(${PROJECT_SOURCE_DIR}/toolkits/gtk4/widgets/glass-gtk4-1.0.pc.in ${PROJECT_BINARY_DIR}/package/glass-gtk4-1.0.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/glass-gtk4-1.0.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
if(TARGET gtk4widgets_introspection)
  install(FILES ${GLASS_GTK4_GIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/gir-1.0 COMPONENT development)
  install(FILES ${GLASS_GTK4_TYPELIB} DESTINATION ${GLASS_TYPELIB_DIR} COMPONENT introspection_gtk4)
  install(FILES ${GLASS_GTK4_VAPI} ${GLASS_GTK4_VAPI_DEPS} DESTINATION ${GLASS_VAPI_DIR} COMPONENT development)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/docs/gtk4.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT documentation)
# The examples docs/gtk4.md names, in every language.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/gtk4 DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
  COMPONENT documentation)
install(FILES ${PROJECT_SOURCE_DIR}/docs/screenshots/gtk4-over-drawing.png
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs/screenshots COMPONENT documentation)
