# LURCH_FUZZ=ON (clang only) instruments every library for libFuzzer, with AddressSanitizer and
# UndefinedBehaviorSanitizer, and adds the fuzz targets of fuzz/. scripts/fuzz makes such a
# build in build-fuzz/ and runs each target for a while.
option(LURCH_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang)" OFF)

if(LURCH_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LURCH_FUZZ needs clang: configure with CXX=clang++ (scripts/fuzz does)")
  endif()
  set(LURCH_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${LURCH_FUZZ_FLAGS} -fsanitize=fuzzer-no-link)
  add_link_options(${LURCH_FUZZ_FLAGS})
endif()
