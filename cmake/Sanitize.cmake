# LURCH_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer;
# scripts/test builds and runs the tests so in build-asan/. Any report ends the process with an
# error, so a test that trips one fails. Every executable carries the runtime options and the
# suppression files (sanitizers/), so a plain `ctest` in that tree, and the programs the
# end-to-end tests start, run exactly as scripts/test runs them.
option(LURCH_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(LURCH_SANITIZE)
  set(LURCH_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${LURCH_SANITIZE_FLAGS})
  add_link_options(${LURCH_SANITIZE_FLAGS})

  add_library(lurch_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizers/SanitizerDefaults.cpp)
  target_compile_definitions(lurch_sanitizer_defaults PRIVATE
    LURCH_SANITIZER_DIR="${CMAKE_CURRENT_LIST_DIR}/sanitizers")
endif()

# Called once all targets exist: links the sanitizer defaults into every executable.
function(lurch_sanitize_executables)
  if(NOT LURCH_SANITIZE)
    return()
  endif()
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE lurch_sanitizer_defaults)
      endif()
    endforeach()
  endwhile()
endfunction()
