# What a part of the build needs, checked when it is configured: a missing piece stops the
# configure with the Debian packages that bring it (scripts/deps.sh installs everything the
# build and the tests use), never by leaving a suite or a part out without a word. Parts are
# left out only on purpose, with the option each message names (-DGLASS_BUILD_TESTS=OFF,
# -DGLASS_BUILD_QT=OFF, ...).

# glass_missing(WHAT PACKAGES OPTION): stops the configure. WHAT says what needs what
# ("the packaging tests need lintian"), PACKAGES the Debian packages, OPTION the switch that
# leaves the part out.
function(glass_missing what packages option)
  message(FATAL_ERROR "${what}, which is missing. Install the Debian package(s) ${packages} "
                      "(scripts/deps.sh test installs all that the build and the tests use), "
                      "or configure with ${option} to leave that part out.")
endfunction()

# glass_test_program(VARIABLE PROGRAM PACKAGES SUITE): the path of PROGRAM, which the tests
# of SUITE run, in VARIABLE.
function(glass_test_program variable program packages suite)
  find_program(${variable} ${program})
  if(NOT ${variable})
    glass_missing("The ${suite} tests need ${program}" "${packages}" -DGLASS_BUILD_TESTS=OFF)
  endif()
endfunction()

# glass_test_python(VARIABLE CODE PACKAGES SUITE): a Python 3 that runs CODE (imports, say),
# the one found for the tests or else the system's /usr/bin/python3, for which Debian's Python
# modules are built, in VARIABLE.
function(glass_test_python variable code packages suite)
  foreach(candidate ${Python3_EXECUTABLE} /usr/bin/python3)
    execute_process(COMMAND ${candidate} -c "${code}" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    if(failed EQUAL 0)
      set(${variable} ${candidate} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  glass_missing("The ${suite} tests need a Python 3 that runs \"${code}\"" "${packages}" -DGLASS_BUILD_TESTS=OFF)
endfunction()
