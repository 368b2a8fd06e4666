# Install rules: the libraries with their CMake package and pkg-config files, the public
# headers under include/glasscontrols, the programs (app/ and tools/, glass_install_program),
# the documents; and the Debian packages CPack makes of them, split as Debian splits a
# library:
#
#   libglass-NAME1        one per shared library (its SONAME), the library alone
#   libglasscontrols-dev  headers, static libraries or the unversioned links, CMake package,
#                         pkg-config files; depends on the runtime packages and the -dev
#                         packages of what the libraries are built on
#   glasscontrols         the programs, their desktop file, icons, metainfo, manual pages
#   glasscontrols-doc     the guides and the API reference
#
# A library added with glass_library() gets its runtime package and its place in the CMake
# package (find_package(GlassControls COMPONENTS NAME)) by itself; its public headers are
# named with glass_public_headers(), the -dev packages its users need with
# set_property(GLOBAL APPEND PROPERTY GLASS_DEB_DEV_DEPENDS "libfoo-dev").
include(CMakePackageConfigHelpers)

set(GLASS_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/GlassControls)
set(GLASS_PACKAGE_MAINTAINER "Glass controls maintainers <maintainers@glasscontrols.example>" CACHE STRING
    "Maintainer of the Debian packages: Name <address>")
set(GLASS_DEB_DEV_PACKAGE libglasscontrols-dev)
set(GLASS_DEB_PROGRAMS_PACKAGE glasscontrols)
set(GLASS_DEB_DOC_PACKAGE glasscontrols-doc)

# The runtime component of a library: its Debian package name, from the SONAME.
function(glass_runtime_package target out_component out_package)
  get_target_property(file_name ${target} OUTPUT_NAME)
  set(package lib${file_name}${PROJECT_VERSION_MAJOR})
  if(file_name MATCHES "[0-9]$")
    set(package lib${file_name}-${PROJECT_VERSION_MAJOR})
  endif()
  set(${out_component} runtime_${target} PARENT_SCOPE)
  set(${out_package} ${package} PARENT_SCOPE)
endfunction()

# The shared glass libraries TARGET links, through interface and internal static libraries.
function(glass_linked_shared_libraries target out)
  get_property(libraries GLOBAL PROPERTY GLASS_LIBRARIES)
  set(found "")
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT TARGET ${link})
        continue()
      endif()
      get_target_property(aliased ${link} ALIASED_TARGET)
      if(aliased)
        set(link ${aliased})
      endif()
      get_target_property(link_type ${link} TYPE)
      if(link_type STREQUAL "SHARED_LIBRARY" AND link IN_LIST libraries)
        list(APPEND found ${link})
      endif()
      if(link_type MATCHES "INTERFACE_LIBRARY|STATIC_LIBRARY|SHARED_LIBRARY")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES found)
  list(REMOVE_ITEM found ${target})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# --- the libraries ---------------------------------------------------------------------------
get_property(libraries GLOBAL PROPERTY GLASS_LIBRARIES)
set(runtime_components "")
foreach(library ${libraries})
  get_target_property(type ${library} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    glass_runtime_package(${library} component package)
    install(TARGETS ${library} EXPORT GlassControlsTargets
      LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${component} NAMELINK_COMPONENT development)
    list(APPEND runtime_components ${component})
    set(GLASS_PACKAGE_OF_${component} ${package})
  else()
    install(TARGETS ${library} EXPORT GlassControlsTargets
      ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
  endif()
endforeach()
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
# dependencies too); shared ones carry them themselves. The prefix is found from the file's
# own place, so an unpacked or moved installation works as well.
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
file(RELATIVE_PATH GLASS_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" GLASS_PC_TO_PREFIX "${GLASS_PC_TO_PREFIX}")
configure_file(cmake/glasscontrols.pc.in ${PROJECT_BINARY_DIR}/package/glasscontrols.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/glasscontrols.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
if(TARGET backend_gtk)
  configure_file(cmake/glasscontrols-gtk.pc.in ${PROJECT_BINARY_DIR}/package/glasscontrols-gtk.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/glasscontrols-gtk.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
endif()

# --- the headers -------------------------------------------------------------------------------
# All of graphics, the framework and the headless display but for those that hold toolkit
# types (Pango, libjpeg); of the GTK display and the controls only the headers a program uses,
# the rest being their implementation's. The installed-headers test compiles each one alone
# against the installed package.
set(internal_headers host/gdi/PangoHandles.h host/gdi/FontSystem.h host/gdi/TextCache.h host/codecs/JpegErrorTrap.h)
glass_public_headers(
  controls/glass/PressablePart.h
  controls/glassbutton/luGlassButton.h controls/glassbutton/GlassTypes.h controls/glassbutton/GlassButtonRegistry.h
  controls/vistapanel/luVistaPanel.h controls/vistapanel/VistaPanelRegistry.h)
if(TARGET backend_gtk)
  glass_public_headers(toolkits/gtk3/display/GtkDisplay.h toolkits/gtk3/display/GtkDesktopApplication.h)
  # Programs written against 1.1 include the GTK display from backends/gtk/: a header there
  # forwards to its place now.
  foreach(header GtkDisplay.h GtkDesktopApplication.h)
    file(WRITE ${PROJECT_BINARY_DIR}/compat/backends/gtk/${header}
      "// Moved to toolkits/gtk3/display/${header}; this header forwards there.\n"
      "#pragma once\n#include \"toolkits/gtk3/display/${header}\"\n")
    install(FILES ${PROJECT_BINARY_DIR}/compat/backends/gtk/${header}
      DESTINATION ${GLASS_INSTALL_INCLUDEDIR}/backends/gtk COMPONENT development)
  endforeach()
endif()
foreach(folder graphics host backends/headless)
  file(GLOB_RECURSE headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  list(REMOVE_ITEM headers ${internal_headers})
  glass_public_headers(${headers})
endforeach()
get_property(public_headers GLOBAL PROPERTY GLASS_PUBLIC_HEADERS)
list(REMOVE_DUPLICATES public_headers)
foreach(header ${public_headers})
  get_filename_component(directory ${header} DIRECTORY)
  install(FILES ${header} DESTINATION ${GLASS_INSTALL_INCLUDEDIR}/${directory} COMPONENT development)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/generated/GlassVersion.h DESTINATION ${GLASS_INSTALL_INCLUDEDIR}
  COMPONENT development)

# --- the documents -----------------------------------------------------------------------------
# The guides keep their places of the source tree under the documentation folder (README.md,
# docs/, examples/), so that their links lead to the same files there; they link to nothing
# that is not installed (tests/examples checks the installed links).
install(FILES LICENSE README.md CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT documentation)
install(FILES docs/using.md docs/reference.md docs/form-syntax.md docs/desktop.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT documentation)
install(FILES docs/screenshots/demo.png docs/screenshots/demo-scale2.png docs/screenshots/demo-dark.png
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs/screenshots COMPONENT documentation)
install(FILES examples/CMakeLists.txt examples/main.cpp examples/second.form
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT documentation)
include(cmake/GlassDocs.cmake)
if(TARGET glass_qt)
  include(${PROJECT_SOURCE_DIR}/toolkits/qt6/widgets/GlassQtInstall.cmake)
endif()

# The GTK widgets' own files (C header, pkg-config, introspection data, Glade catalog).
if(TARGET gtkwidgets)
  include(${PROJECT_SOURCE_DIR}/toolkits/gtk3/widgets/GlassGtkInstall.cmake)
endif()
if(TARGET gtk4widgets)
  include(${PROJECT_SOURCE_DIR}/toolkits/gtk4/widgets/GlassGtk4Install.cmake)
endif()

# --- the Debian packages: cpack -G DEB in the build folder ------------------------------------
# Every package carries the machine-readable copyright file and the compressed changelog in its
# own folder under share/doc; a plain cmake --install leaves them out (EXCLUDE_FROM_ALL).
file(STRINGS LICENSE license_lines)
set(GLASS_LICENSE_BODY "")
foreach(line IN LISTS license_lines)
  if(line STREQUAL "")
    string(APPEND GLASS_LICENSE_BODY " .\n")
  else()
    string(APPEND GLASS_LICENSE_BODY " ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "^ MIT License\n \\.\n( Copyright[^\n]*\n \\.\n)?" "" GLASS_LICENSE_BODY "${GLASS_LICENSE_BODY}")
string(REGEX REPLACE "\n$" "" GLASS_LICENSE_BODY "${GLASS_LICENSE_BODY}")
configure_file(cmake/debian/copyright.in ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
configure_file(cmake/debian/changelog ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)

set(package_components ${runtime_components} development programs documentation)
# Each GObject introspection typelib is a package of its own, gir1.2-NAMESPACE-VERSION: the
# GTK 3 widgets' Glass 1.0 and the GTK 4 widgets' Glass 4.0.
get_cmake_property(install_components COMPONENTS)
set(GLASS_TYPELIB_COMPONENTS introspection:gtkwidgets:1.0:gtk-3.0:3 introspection_gtk4:gtk4widgets:4.0:gtk-4.0:4)
foreach(typelib ${GLASS_TYPELIB_COMPONENTS})
  string(REPLACE ":" ";" typelib ${typelib})
  list(GET typelib 0 component)
  list(GET typelib 2 version)
  if(component IN_LIST install_components)
    list(APPEND package_components ${component})
    set(GLASS_PACKAGE_OF_${component} gir1.2-glass-${version})
  endif()
endforeach()
# Every install rule belongs to one of the packages: a component of another name would be
# installed by cmake --install and silently left out of them.
foreach(component ${install_components})
  if(NOT component IN_LIST package_components)
    message(FATAL_ERROR "install component '${component}' is in no Debian package; use programs, development, "
                        "documentation, introspection, or glass_library() for a library")
  endif()
endforeach()
set(GLASS_PACKAGE_OF_development ${GLASS_DEB_DEV_PACKAGE})
set(GLASS_PACKAGE_OF_programs ${GLASS_DEB_PROGRAMS_PACKAGE})
set(GLASS_PACKAGE_OF_documentation ${GLASS_DEB_DOC_PACKAGE})
foreach(component ${package_components})
  set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${GLASS_PACKAGE_OF_${component}})
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright DESTINATION ${doc_dir} COMPONENT ${component} EXCLUDE_FROM_ALL)
  glass_install_compressed(${PROJECT_BINARY_DIR}/debian/changelog ${doc_dir} ${component} EXCLUDE_FROM_ALL)
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${GLASS_PACKAGE_OF_${component}})
endforeach()

set(CPACK_PACKAGE_NAME glasscontrols)
# Each package's description below starts with its own summary line; an empty common summary
# keeps CPack from putting the project's in front of it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGE_VENDOR "the Glass controls authors")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${package_components})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GLASS_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SOURCE glasscontrols)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# dpkg-shlibdeps looks for our own libraries where they are built; their packages come from
# the link graph below, as dpkg knows nothing of them yet.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "")
foreach(library ${libraries})
  get_target_property(binary_dir ${library} BINARY_DIR)
  list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${binary_dir})
endforeach()
list(REMOVE_DUPLICATES CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/GlassDebianPostBuild.cmake)

# The runtime packages: the library, its trigger for ldconfig, the packages of the libraries
# it links (the system's through dpkg-shlibdeps, ours from the link graph).
file(WRITE ${PROJECT_BINARY_DIR}/debian/triggers "activate-noawait ldconfig\n")
foreach(library ${libraries})
  get_target_property(type ${library} TYPE)
  if(NOT type STREQUAL "SHARED_LIBRARY")
    continue()
  endif()
  glass_runtime_package(${library} component package)
  string(TOUPPER ${component} upper)
  get_target_property(file_name ${library} OUTPUT_NAME)
  set(CPACK_COMPONENT_${upper}_DESCRIPTION
    "Glass controls: the shared library lib${file_name}\nThe shared library lib${file_name}.so.${PROJECT_VERSION_MAJOR} of the Glass controls:\nowner-drawn glass buttons and gradient panels on a small window framework.")
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_${upper}_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/triggers)
  glass_linked_shared_libraries(${library} linked)
  set(depends "")
  foreach(other ${linked})
    glass_runtime_package(${other} other_component other_package)
    list(APPEND depends ${other_component})
  endforeach()
  set(CPACK_COMPONENT_${upper}_DEPENDS ${depends})
endforeach()

# The development package: everything the CMake package and the pkg-config files need.
set_property(GLOBAL APPEND PROPERTY GLASS_DEB_DEV_DEPENDS
  "libpango1.0-dev, libcairo2-dev, libfontconfig-dev, libpng-dev, libjpeg62-turbo-dev, libglib2.0-dev"
  "pkgconf | pkg-config")
if(TARGET backend_gtk)
  set_property(GLOBAL APPEND PROPERTY GLASS_DEB_DEV_DEPENDS libgtk-3-dev)
endif()
get_property(dev_depends GLOBAL PROPERTY GLASS_DEB_DEV_DEPENDS)
list(JOIN dev_depends ", " dev_depends)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
  "Glass controls: development files\nHeaders, CMake package (find_package(GlassControls)) and pkg-config files of\nthe Glass controls: owner-drawn glass buttons and gradient panels on a small\nwindow framework with a GTK 3 and a headless display. Compile as C++20. Also\nthe C headers, pkg-config files, introspection data (.gir) and Vala bindings\n(.vapi) of the controls as GTK 3 and GTK 4 widgets.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${dev_depends}")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS "${GLASS_DEB_DOC_PACKAGE}")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS ${runtime_components})

# The programs.
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION
  "Glass controls: the demo glassdemo and the renderer formrender\nglassdemo shows the glass buttons and the gradient panel on the desktop, or\nany form description. formrender renders form descriptions headlessly to PNG,\nafter a script of input, and stores them back.")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SUGGESTS "fonts-wine, fonts-noto-core")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(programs_depends "")
foreach(program glassdemo formrender)
  if(TARGET ${program})
    glass_linked_shared_libraries(${program} linked)
    foreach(other ${linked})
      glass_runtime_package(${other} other_component other_package)
      list(APPEND programs_depends ${other_component})
    endforeach()
  endif()
endforeach()
list(REMOVE_DUPLICATES programs_depends)
set(CPACK_COMPONENT_PROGRAMS_DEPENDS ${programs_depends})

# The introspection data: a typelib of the GTK widgets each, for GObject introspection
# programs; the -dev package's .gir files need them.
foreach(typelib ${GLASS_TYPELIB_COMPONENTS})
  string(REPLACE ":" ";" typelib ${typelib})
  list(GET typelib 0 component)
  list(GET typelib 1 library)
  list(GET typelib 2 version)
  list(GET typelib 3 gtk)
  list(GET typelib 4 gtk_major)
  if(NOT component IN_LIST package_components)
    continue()
  endif()
  string(TOUPPER ${component} upper)
  set(CPACK_COMPONENT_${upper}_DESCRIPTION
    "Glass controls: GObject introspection data of the GTK ${gtk_major} widgets\nThe typelib Glass-${version} of the glass button, vista panel and form view as GTK ${gtk_major}\nwidgets, for programs in languages that use GObject introspection.")
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION introspection)
  set(CPACK_DEBIAN_${upper}_PACKAGE_DEPENDS "gir1.2-${gtk}")
  set(CPACK_DEBIAN_${upper}_PACKAGE_SHLIBDEPS OFF)
  set(introspection_depends "")
  if(TARGET ${library})
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      glass_runtime_package(${library} library_component library_package)
      list(APPEND introspection_depends ${library_component})
    endif()
  endif()
  set(CPACK_COMPONENT_${upper}_DEPENDS ${introspection_depends})
  list(APPEND CPACK_COMPONENT_DEVELOPMENT_DEPENDS ${component})
endforeach()

# The documents.
set(CPACK_COMPONENT_DOCUMENTATION_DESCRIPTION
  "Glass controls: guides and API reference\nThe guide for developers with every class a form description uses, the form\ndescription syntax and the API reference of the Glass controls.")
set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_SECTION doc)
set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_SHLIBDEPS OFF)
include(CPack)
