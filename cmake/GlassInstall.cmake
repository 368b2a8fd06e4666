# Install rules: the libraries with their CMake package and pkg-config files, the public
# headers under include/glasscontrols, the programs' desktop files (in app/ and tools/), the
# documents; and the Debian package CPack makes of all of it.
include(CMakePackageConfigHelpers)

set(GLASS_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/GlassControls)

get_property(libraries GLOBAL PROPERTY GLASS_LIBRARIES)
install(TARGETS ${libraries} EXPORT GlassControlsTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(EXPORT GlassControlsTargets NAMESPACE GlassControls:: DESTINATION ${GLASS_CMAKE_DIR}
  COMPONENT development)

configure_package_config_file(cmake/GlassControlsConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/GlassControlsConfig.cmake INSTALL_DESTINATION ${GLASS_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/GlassControlsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/GlassControlsConfig.cmake
              ${PROJECT_BINARY_DIR}/package/GlassControlsConfigVersion.cmake
              cmake/GlassDependencies.cmake cmake/GlassQtDependencies.cmake
  DESTINATION ${GLASS_CMAKE_DIR} COMPONENT development)

# pkg-config: glasscontrols (the framework, both controls and the headless display) and
# glasscontrols-gtk (the GTK display). Static libraries need their dependencies on every link,
# so they are plain requirements then ("--static" would pull in the toolkit's own private
# dependencies too); shared ones carry them themselves.
set(framework_modules "pangocairo pangoft2 fontconfig libpng libjpeg")
if(BUILD_SHARED_LIBS)
  set(GLASS_PC_REQUIRES "")
  set(GLASS_PC_REQUIRES_PRIVATE "${framework_modules}")
  set(GLASS_PC_GTK_REQUIRES "glasscontrols = ${PROJECT_VERSION}, glib-2.0")
  set(GLASS_PC_GTK_REQUIRES_PRIVATE "gtk+-3.0")
else()
  set(GLASS_PC_REQUIRES "${framework_modules}")
  set(GLASS_PC_REQUIRES_PRIVATE "")
  set(GLASS_PC_GTK_REQUIRES "glasscontrols = ${PROJECT_VERSION}, glib-2.0, gtk+-3.0")
  set(GLASS_PC_GTK_REQUIRES_PRIVATE "")
endif()
configure_file(cmake/glasscontrols.pc.in ${PROJECT_BINARY_DIR}/package/glasscontrols.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/glasscontrols.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
if(TARGET backend_gtk)
  configure_file(cmake/glasscontrols-gtk.pc.in ${PROJECT_BINARY_DIR}/package/glasscontrols-gtk.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/glasscontrols-gtk.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
endif()

# The public headers: all of graphics, the framework and the headless display but for those
# that hold toolkit types (Pango, libjpeg); of the GTK display and the controls only the
# headers a program uses, the rest being their implementation's. The installed-headers test
# compiles each one alone against the installed package.
set(internal_headers host/gdi/PangoHandles.h host/gdi/FontSystem.h host/gdi/TextCache.h host/codecs/JpegErrorTrap.h)
set(public_headers
  controls/glass/PressablePart.h
  controls/glassbutton/luGlassButton.h controls/glassbutton/GlassTypes.h controls/glassbutton/GlassButtonRegistry.h
  controls/vistapanel/luVistaPanel.h controls/vistapanel/VistaPanelRegistry.h)
if(TARGET backend_gtk)
  list(APPEND public_headers backends/gtk/GtkDisplay.h backends/gtk/GtkDesktopApplication.h)
endif()
foreach(folder graphics host backends/headless)
  file(GLOB_RECURSE headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  list(REMOVE_ITEM headers ${internal_headers})
  list(APPEND public_headers ${headers})
endforeach()
foreach(header ${public_headers})
  get_filename_component(directory ${header} DIRECTORY)
  install(FILES ${header} DESTINATION ${GLASS_INSTALL_INCLUDEDIR}/${directory} COMPONENT development)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/generated/GlassVersion.h DESTINATION ${GLASS_INSTALL_INCLUDEDIR}
  COMPONENT development)

install(FILES LICENSE README.md CHANGELOG.md docs/using.md docs/form-syntax.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)
if(TARGET glass_qt)
  include(${PROJECT_SOURCE_DIR}/widgets/qt/GlassQtInstall.cmake)
endif()

# The GTK widgets' own files (header, pkg-config, introspection data, Glade catalog).
if(TARGET gtkwidgets)
  include(${PROJECT_SOURCE_DIR}/gtkwidgets/GlassGtkInstall.cmake)
endif()

# One Debian package with everything: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME glasscontrols)
set(CPACK_PACKAGE_VENDOR "the Glass controls authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "Two owner-drawn controls, a glossy translucent glass push button and a gradient background panel, with the window framework beneath them (GTK 3 and headless displays), the demo program glassdemo and the headless renderer formrender.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the Glass controls authors")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The headers and the CMake package need the libraries' own development files.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "libpango1.0-dev, libcairo2-dev, libfontconfig-dev, libpng-dev, libjpeg62-turbo-dev, libgtk-3-dev, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-wine, fonts-noto-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
