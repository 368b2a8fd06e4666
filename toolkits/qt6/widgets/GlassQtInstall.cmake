# Install rules of the Qt widgets (included by cmake/GlassInstall.cmake): GlassQt.h at the
# root of the include path, the pkg-config file glasscontrols-qt and the Designer plugin in
# the prefix's Qt plugin folder (lib/<arch>/qt6/plugins/designer on Debian). The libraries
# themselves install with the others.
install(FILES ${PROJECT_SOURCE_DIR}/toolkits/qt6/widgets/GlassQt.h ${GLASS_QT_GENERATED}/GlassQtProperties.h DESTINATION ${GLASS_INSTALL_INCLUDEDIR} COMPONENT development)

if(BUILD_SHARED_LIBS)
  set(GLASS_PC_QT_REQUIRES_PRIVATE "glasscontrols = ${PROJECT_VERSION}")
else()
  # The framework is inside libglass-qt; nothing of it needs linking again.
  set(GLASS_PC_QT_REQUIRES_PRIVATE "")
endif()
configure_file(${PROJECT_SOURCE_DIR}/toolkits/qt6/widgets/glasscontrols-qt.pc.in ${PROJECT_BINARY_DIR}/package/glasscontrols-qt.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/glasscontrols-qt.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

if(TARGET glass_qt_designer)
  # The plugin finds libglass-qt beside the prefix's other libraries wherever the prefix is.
  file(RELATIVE_PATH plugin_to_libdir /${GLASS_QT_PLUGIN_DIR} /${CMAKE_INSTALL_LIBDIR})
  set_target_properties(glass_qt_designer PROPERTIES INSTALL_RPATH "$ORIGIN/${plugin_to_libdir}")
  install(TARGETS glass_qt_designer LIBRARY DESTINATION ${GLASS_QT_PLUGIN_DIR} COMPONENT development)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/docs/qt.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT documentation)

# dpkg-shlibdeps finds the package's own widget library in the build tree.
list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/toolkits/qt6/widgets)
