# Compiler flags for a libFuzzer build (GLASS_FUZZ): every library is compiled with coverage
# for the fuzzer and with AddressSanitizer and UndefinedBehaviorSanitizer; the fuzz targets
# link libFuzzer itself (fuzz/CMakeLists.txt). Included before any folder is added.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "GLASS_FUZZ needs clang: configure with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "
                      "(scripts/fuzz.sh does)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
