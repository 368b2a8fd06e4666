# Builds and runs the example program as a user of the library would, in one of three ways:
#   cmake -DMODE=install -DBUILD=<our build> -DPREFIX=<dir> -P ConsumerBuild.cmake
#   cmake -DMODE=find_package|add_subdirectory|headers|snippets|pkg_config|gtk_c|gtk4_cmake|vala|qt -DSOURCE=<our source>
#         -DPREFIX=<dir> -DWORK=<dir> [-DLIBDIR=lib/...] [-DGENERATOR=...] [-DCOMPILER=...]
#         [-DLAUNCHER=...] [-DBUILD_TYPE=...] [-DSANITIZE=ON] [-DWERROR=ON]
#         [-DPKG=<pkg-config module> -DPROGRAM=<example below SOURCE>] [-DVALAC=... -DVALA_PACKAGES=<more packages>] -P ConsumerBuild.cmake
#   cmake -DMODE=shared ... : the library itself built with shared libraries, installed into
#         PREFIX, its installed programs run, then the example built against it both ways.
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
if(NOT LIBDIR)
  set(LIBDIR lib)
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
  set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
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
      -o ${WORK}/qt_pkg_config ${link_flags} ${pc--libs} -Wl,-rpath,${PREFIX}/${LIBDIR})
  run(${WORK}/qt_pkg_config)
elseif(MODE STREQUAL "add_subdirectory")
  # The library as part of the user's build, here as shared libraries; with WERROR its own
  # sources must compile without a warning too.
  run(${CMAKE_COMMAND} -S ${SOURCE}/examples -B ${WORK} ${configure_options}
      -DGLASS_CONTROLS_SOURCE_DIR=${SOURCE} -DBUILD_SHARED_LIBS=ON -DGLASS_WERROR=${WERROR})
  run(${CMAKE_COMMAND} --build ${WORK})
  run(${WORK}/glass_example --headless ${WORK}/pictures)
elseif(MODE STREQUAL "snippets")
  run(${CMAKE_COMMAND} -S ${SOURCE}/tests/examples/snippets -B ${WORK} ${configure_options}
      -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DGLASS_GUIDE=${SOURCE}/docs/reference.md)
  run(${CMAKE_COMMAND} --build ${WORK})
  file(READ ${WORK}/snippets/runnable.txt runnable)
  foreach(program ${runnable})
    run(${WORK}/${program})
  endforeach()
elseif(MODE STREQUAL "headers")
  run(${CMAKE_COMMAND} -S ${SOURCE}/tests/examples/headers -B ${WORK} ${configure_options}
      -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
  run(${CMAKE_COMMAND} --build ${WORK})
elseif(MODE STREQUAL "pkg_config")
  # The example's source compiled by hand with what pkg-config says.
  file(MAKE_DIRECTORY ${WORK})
  set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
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
      ${pc--cflags} ${SOURCE}/examples/main.cpp -o ${WORK}/glass_example ${link_flags} ${pc--libs}
      -Wl,-rpath,${PREFIX}/${LIBDIR})
  run(${WORK}/glass_example --headless ${WORK}/pictures)
elseif(MODE STREQUAL "shared")
  # No library path from outside: what is installed must find its libraries by itself.
  unset(ENV{LD_LIBRARY_PATH})
  set(build ${WORK}/build)
  run(${CMAKE_COMMAND} -S ${SOURCE} -B ${build} ${configure_options} -DBUILD_SHARED_LIBS=ON
      -DGLASS_BUILD_TESTS=OFF -DGLASS_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr)
  run(${CMAKE_COMMAND} --build ${build})
  file(REMOVE_RECURSE ${PREFIX})
  run(${CMAKE_COMMAND} --install ${build} --prefix ${PREFIX})
  # Every installed program and library finds the libraries beside it, through $ORIGIN.
  file(GLOB elf_files ${PREFIX}/bin/* ${PREFIX}/${LIBDIR}/*.so.*.*)
  foreach(file ${elf_files})
    execute_process(COMMAND readelf -d ${file} OUTPUT_VARIABLE dynamic)
    if(NOT dynamic MATCHES "\\(RUNPATH\\)[^\n]*\\[\\$ORIGIN")
      message(FATAL_ERROR "${file} has no RUNPATH relative to itself:\n${dynamic}")
    endif()
    execute_process(COMMAND ldd ${file} OUTPUT_VARIABLE linked)
    if(linked MATCHES "not found")
      message(FATAL_ERROR "${file} misses libraries:\n${linked}")
    endif()
  endforeach()
  list(LENGTH elf_files count)
  if(count LESS 4)
    message(FATAL_ERROR "only ${count} programs and libraries installed: ${elf_files}")
  endif()
  run(${PREFIX}/bin/formrender --out ${WORK}/demo.png)
  run(${CMAKE_COMMAND} -E compare_files ${WORK}/demo.png ${SOURCE}/docs/screenshots/demo.png)
  run(${PREFIX}/bin/glassdemo --version)
  foreach(consumer find_package pkg_config)
    run(${CMAKE_COMMAND} -DMODE=${consumer} -DSOURCE=${SOURCE} -DPREFIX=${PREFIX} -DWORK=${WORK}/${consumer}
        -DLIBDIR=${LIBDIR} -DGENERATOR=${GENERATOR} -DCOMPILER=${COMPILER} -DLAUNCHER=${LAUNCHER}
        -DBUILD_TYPE=${BUILD_TYPE} -P ${CMAKE_CURRENT_LIST_FILE})
  endforeach()
elseif(MODE STREQUAL "gtk_c")
  # A C example of the GTK widgets (PROGRAM, a path below SOURCE), compiled by hand with what
  # pkg-config says of PKG (glass-gtk-1.0 or glass-gtk4-1.0), run on a private X server
  # (xvfb-run) from the prefix.
  file(MAKE_DIRECTORY ${WORK})
  set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
  execute_process(COMMAND pkg-config --cflags --libs ${PKG} OUTPUT_VARIABLE pc RESULT_VARIABLE result
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "pkg-config --cflags --libs ${PKG} failed")
  endif()
  separate_arguments(pc UNIX_COMMAND "${pc}")
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(cc -std=c11 -Wall -Wextra -Werror ${flags} ${SOURCE}/${PROGRAM} -o ${WORK}/glass_window
      ${link_flags} ${pc} -Wl,-rpath,${PREFIX}/${LIBDIR})
  # GTK keeps what it made until the process ends; leaks are the framework tests' business.
  set(ENV{ASAN_OPTIONS} detect_leaks=0)
  run(xvfb-run -a ${WORK}/glass_window --check)
elseif(MODE STREQUAL "gtk4_cmake")
  # The GTK 4 widgets' C example through find_package, in a project of C alone, run on a
  # private X server.
  run(${CMAKE_COMMAND} -S ${SOURCE}/examples/gtk4 -B ${WORK} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
      "-DCMAKE_C_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${link_flags}"
      -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
  run(${CMAKE_COMMAND} --build ${WORK})
  set(ENV{ASAN_OPTIONS} detect_leaks=0)
  run(xvfb-run -a ${WORK}/glass_window --check)
elseif(MODE STREQUAL "vala")
  # A Vala example (PROGRAM) built with valac through the bindings PKG.vapi installed in the
  # prefix and pkg-config's PKG (and the system's VALA_PACKAGES), run on a private X server.
  file(MAKE_DIRECTORY ${WORK})
  set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
  set(packages --pkg=${PKG})
  foreach(package ${VALA_PACKAGES})
    list(APPEND packages --pkg=${package})
  endforeach()
  run(${VALAC} --vapidir=${PREFIX}/share/vala/vapi ${packages} --directory=${WORK} ${SOURCE}/${PROGRAM}
      -o ${WORK}/glass_window -X -Wl,-rpath,${PREFIX}/${LIBDIR})
  run(xvfb-run -a ${WORK}/glass_window --check)
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
