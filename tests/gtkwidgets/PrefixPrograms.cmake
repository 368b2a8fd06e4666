# Builds the whole-lifetime and redraw programs as a user of the installed library would: with
# what pkg-config says of glass-gtk-1.0 in the prefix, nothing of the source tree on the way.
#   cmake -DSOURCE=<our source> -DPREFIX=<dir> -DLIBDIR=lib/... -DWORK=<dir> -DCOMPILER=<c++>
#         [-DSANITIZE=ON] -P PrefixPrograms.cmake
cmake_minimum_required(VERSION 3.21)

file(MAKE_DIRECTORY ${WORK})
set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
execute_process(COMMAND pkg-config --cflags --libs glass-gtk-1.0 OUTPUT_VARIABLE pc RESULT_VARIABLE result
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pkg-config --cflags --libs glass-gtk-1.0 failed")
endif()
separate_arguments(pc UNIX_COMMAND "${pc}")
set(flags "")
if(SANITIZE)
  set(flags -fsanitize=address,undefined -fno-omit-frame-pointer)
endif()
foreach(program widget_lifetimes widget_redraws)
  execute_process(COMMAND ${COMPILER} -std=c++20 -Wall -Wextra -Werror ${flags}
                          ${SOURCE}/tests/gtkwidgets/programs/${program}.cpp -o ${WORK}/${program} ${pc}
                          -Wl,-rpath,${PREFIX}/${LIBDIR}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} does not build against the installed prefix")
  endif()
endforeach()
