# Builds the contract suites against the installed prefix and runs them on Qt's offscreen
# platform:
#   cmake -DSOURCE=<our source> -DPREFIX=<dir> -DWORK=<dir> [-DGENERATOR=...] [-DCOMPILER=...]
#         [-DLAUNCHER=...] [-DBUILD_TYPE=...] [-DSANITIZE=ON] -P RunInstalled.cmake
cmake_minimum_required(VERSION 3.21)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "failed (${result}): ${command}")
  endif()
endfunction()

set(options -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_COMPILER=${COMPILER}
    -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DGLASS_PREFIX=${PREFIX}
    -DGLASS_SOURCE_DIR=${SOURCE})
if(SANITIZE)
  list(APPEND options "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-omit-frame-pointer"
       "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
endif()
if(LAUNCHER)
  list(APPEND options -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
run(${CMAKE_COMMAND} -S ${SOURCE}/tests/qt/installed -B ${WORK} ${options})
run(${CMAKE_COMMAND} --build ${WORK})
set(ENV{QT_QPA_PLATFORM} offscreen)
run(${WORK}/qt_installed_tests)
