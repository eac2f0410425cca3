# LURCH_PCH=ON compiles the headers nearly every file includes (pch/: the standard containers
# and glm; for tests also Google Test) once per tree, and every library and test reuses them.
# scripts/test turns it on for the sanitizer tree (build-asan/) to keep the CI run short; build/
# goes without, so a missing #include still fails there, and so does the Release tree: with a
# precompiled header g++ 12 at -O3 reports false -Wstringop-overflow inside its own <string>.
option(LURCH_PCH "Precompile the common headers" OFF)

# lurch_pch(TARGET lib|test): the first target of each kind builds the header, the rest reuse it.
function(lurch_pch target kind)
  if(NOT LURCH_PCH)
    return()
  endif()
  get_property(provider GLOBAL PROPERTY LURCH_PCH_${kind})
  if(provider)
    target_precompile_headers(${target} REUSE_FROM ${provider})
    return()
  endif()
  if(kind STREQUAL "test")
    target_precompile_headers(${target} PRIVATE [["cmake/pch/Tests.h"]])
  else()
    target_precompile_headers(${target} PRIVATE [["cmake/pch/Common.h"]])
  endif()
  set_property(GLOBAL PROPERTY LURCH_PCH_${kind} ${target})
endfunction()
