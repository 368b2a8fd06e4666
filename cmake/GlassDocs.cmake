# The API reference: Doxygen over the installed headers, whose comments say what each class
# and function does (target docs, part of the default build when Doxygen is there). It is
# installed beside the guides, as docs/api under the documentation folder.
find_program(GLASS_DOXYGEN doxygen)
if(NOT GLASS_DOXYGEN)
  message(STATUS "API reference off: doxygen not found (package doxygen)")
  return()
endif()

get_property(public_headers GLOBAL PROPERTY GLASS_PUBLIC_HEADERS)
list(REMOVE_DUPLICATES public_headers)
list(TRANSFORM public_headers PREPEND ${PROJECT_SOURCE_DIR}/)
list(APPEND public_headers ${PROJECT_BINARY_DIR}/generated/GlassVersion.h)
list(JOIN public_headers " " GLASS_DOCS_INPUT)
set(GLASS_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs)
configure_file(${PROJECT_SOURCE_DIR}/cmake/Doxyfile.in ${PROJECT_BINARY_DIR}/docs/Doxyfile @ONLY)

add_custom_command(OUTPUT ${GLASS_DOCS_OUTPUT}/api/index.html
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${GLASS_DOCS_OUTPUT}/api
  COMMAND ${GLASS_DOXYGEN} ${PROJECT_BINARY_DIR}/docs/Doxyfile
  COMMAND ${CMAKE_COMMAND} -DDIR=${GLASS_DOCS_OUTPUT}/api -P ${PROJECT_SOURCE_DIR}/cmake/GlassDocsPlainPages.cmake
  DEPENDS ${public_headers} ${PROJECT_BINARY_DIR}/docs/Doxyfile ${PROJECT_SOURCE_DIR}/cmake/GlassDocsPlainPages.cmake
  COMMENT "API reference (Doxygen)" VERBATIM)
add_custom_target(docs ALL DEPENDS ${GLASS_DOCS_OUTPUT}/api/index.html)
if(GLASS_INSTALL)
  install(DIRECTORY ${GLASS_DOCS_OUTPUT}/api DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT documentation)
endif()
