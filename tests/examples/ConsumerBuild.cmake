# Builds and runs the example program as a user of the library would, in one of three ways:
#   cmake -DMODE=install -DBUILD=<our build> -DPREFIX=<dir> -P ConsumerBuild.cmake
#   cmake -DMODE=find_package|add_subdirectory|headers|pkg_config|gtk_c|qt -DSOURCE=<our source>
#         -DPREFIX=<dir> -DWORK=<dir> [-DGENERATOR=...] [-DCOMPILER=...] [-DLAUNCHER=...]
#         [-DBUILD_TYPE=...] [-DSANITIZE=ON] -P ConsumerBuild.cmake
# Every step must succeed; a failing one ends the script with its output.
cmake_minimum_required(VERSION 3.21)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "failed (${result}): ${command}")
  endif()
endfunction()

if(MODE STREQUAL "install")
  file(REMOVE_RECURSE ${PREFIX})
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX})
  return()
endif()

set(flags "")
set(link_flags "")
if(SANITIZE)
  set(flags "-fsanitize=address,undefined -fno-omit-frame-pointer")
  set(link_flags "-fsanitize=address,undefined")
endif()
set(configure_options -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_COMPILER=${COMPILER}
    "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${link_flags}" "-DCMAKE_SHARED_LINKER_FLAGS=${link_flags}")
if(LAUNCHER)
  list(APPEND configure_options -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()

if(MODE STREQUAL "find_package")
  # Nothing of the source tree is on the way: only the installed prefix.
  run(${CMAKE_COMMAND} -S ${SOURCE}/examples -B ${WORK} ${configure_options} -DCMAKE_PREFIX_PATH=${PREFIX}
      -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
  run(${CMAKE_COMMAND} --build ${WORK})
  run(${WORK}/glass_example --headless ${WORK}/pictures)
elseif(MODE STREQUAL "qt")
  # The Qt example against the installed prefix, run on Qt's offscreen platform.
  run(${CMAKE_COMMAND} -S ${SOURCE}/examples/qt -B ${WORK} ${configure_options} -DCMAKE_PREFIX_PATH=${PREFIX}
      -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
  run(${CMAKE_COMMAND} --build ${WORK})
  set(ENV{QT_QPA_PLATFORM} offscreen)
  run(${WORK}/glass_qt_example --check ${PREFIX}/bin/formrender)
  # And a program compiled by hand with what pkg-config says of glasscontrols-qt.
  set(ENV{PKG_CONFIG_PATH} ${PREFIX}/lib/pkgconfig)
  foreach(query --cflags --libs)
    execute_process(COMMAND pkg-config ${query} glasscontrols-qt OUTPUT_VARIABLE out
                    RESULT_VARIABLE result OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "pkg-config ${query} glasscontrols-qt failed")
    endif()
    separate_arguments(out UNIX_COMMAND "${out}")
    set(pc${query} ${out})
  endforeach()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(${COMPILER} -std=c++20 -fPIC ${flags} ${pc--cflags} ${SOURCE}/tests/examples/QtPkgConfig.cpp
      -o ${WORK}/qt_pkg_config ${link_flags} ${pc--libs} -Wl,-rpath,${PREFIX}/lib)
  run(${WORK}/qt_pkg_config)
elseif(MODE STREQUAL "add_subdirectory")
  # The library as part of the user's build, here as shared libraries.
  run(${CMAKE_COMMAND} -S ${SOURCE}/examples -B ${WORK} ${configure_options}
      -DGLASS_CONTROLS_SOURCE_DIR=${SOURCE} -DBUILD_SHARED_LIBS=ON)
  run(${CMAKE_COMMAND} --build ${WORK})
  run(${WORK}/glass_example --headless ${WORK}/pictures)
elseif(MODE STREQUAL "headers")
  run(${CMAKE_COMMAND} -S ${SOURCE}/tests/examples/headers -B ${WORK} ${configure_options}
      -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
  run(${CMAKE_COMMAND} --build ${WORK})
elseif(MODE STREQUAL "pkg_config")
  # The example's source compiled by hand with what pkg-config says.
  file(MAKE_DIRECTORY ${WORK})
  set(ENV{PKG_CONFIG_PATH} ${PREFIX}/lib/pkgconfig)
  foreach(query --cflags --libs)
    execute_process(COMMAND pkg-config ${query} glasscontrols-gtk OUTPUT_VARIABLE out
                    RESULT_VARIABLE result OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "pkg-config ${query} glasscontrols-gtk failed")
    endif()
    separate_arguments(out UNIX_COMMAND "${out}")
    set(pc${query} ${out})
  endforeach()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(${COMPILER} -std=c++20 ${flags} -DGLASS_EXAMPLE_WITH_GTK -DGLASS_EXAMPLE_FORM="${SOURCE}/examples/second.form"
      ${pc--cflags} ${SOURCE}/examples/main.cpp -o ${WORK}/glass_example ${link_flags} ${pc--libs})
  run(${WORK}/glass_example --headless ${WORK}/pictures)
elseif(MODE STREQUAL "gtk_c")
  # The C example of the GTK widgets, compiled by hand with what pkg-config says, run on a
  # private X server (xvfb-run) from the prefix.
  file(MAKE_DIRECTORY ${WORK})
  set(ENV{PKG_CONFIG_PATH} ${PREFIX}/lib/pkgconfig)
  execute_process(COMMAND pkg-config --cflags --libs glass-gtk-1.0 OUTPUT_VARIABLE pc RESULT_VARIABLE result
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "pkg-config --cflags --libs glass-gtk-1.0 failed")
  endif()
  separate_arguments(pc UNIX_COMMAND "${pc}")
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(cc -std=c11 -Wall -Wextra -Werror ${flags} ${SOURCE}/examples/gtk/glass_window.c -o ${WORK}/glass_window
      ${link_flags} ${pc})
  set(ENV{LD_LIBRARY_PATH} ${PREFIX}/lib)
  # GTK keeps what it made until the process ends; leaks are the framework tests' business.
  set(ENV{ASAN_OPTIONS} detect_leaks=0)
  run(xvfb-run -a ${WORK}/glass_window --check)
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
