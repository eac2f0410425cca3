include(${CMAKE_CURRENT_LIST_DIR}/Pch.cmake)

# lurch_module(NAME SOURCES...) makes the static library lurch_<NAME> with the project's warnings.
# Include paths are rooted at the repository, so headers read as "engine/core/Transform.h".
function(lurch_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
  if(LURCH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # g++ 12 at -O3 reports -Wrestrict inside std::string's own inlined code (a false positive
  # of that release, gone in 13), so Release builds would stop under -Werror.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

function(lurch_module name)
  add_library(lurch_${name} STATIC ${ARGN})
  add_library(lurch::${name} ALIAS lurch_${name})
  target_include_directories(lurch_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  lurch_warnings(lurch_${name})
  lurch_pch(lurch_${name} lib)
endfunction()

# lurch_test(NAME LABEL SOURCES... LIBS ...) builds one test executable and registers its cases.
function(lurch_test name label)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} lurch::testing GTest::gtest GTest::gmock)
  lurch_warnings(${name})
  lurch_pch(${name} test)
  # The sanitizer build makes and runs only its chosen tests, never the GL ones (cmake/Sanitize.cmake).
  if(LURCH_SANITIZE AND (label STREQUAL "render"
                         OR NOT (LURCH_SANITIZE_TESTS STREQUAL "all" OR name IN_LIST LURCH_SANITIZE_TESTS)))
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()
