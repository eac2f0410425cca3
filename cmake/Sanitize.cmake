# LURCH_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer;
# scripts/test builds and runs the tests so in build-asan/. Any report ends the process with an
# error, so a test that trips one fails. Every executable carries the runtime options and the
# suppression files (sanitizers/), so a plain `ctest` in that tree, and the programs the
# end-to-end tests start, run exactly as scripts/test runs them.
option(LURCH_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# The tests this tree builds and runs: those of the code that reads what comes from outside
# (scene and template JSON, the save file, remote answers and analytics, tuning tables, fonts,
# the command line through the real program) or keeps its own memory (objects and their
# teardown, entity record pages, the mixer's buffers). The others (physics, navigation,
# animation, the ragdoll, the game's rules and screens, the long end-to-end runs) stay in the
# main tree: their input comes through the core's scene loading, tested here, and with them
# this step would take nearly twice as long on two cores. "all" takes every test but the GL
# ones (the driver's own allocations read as leaks).
set(LURCH_SANITIZE_TESTS
  core_tests core_scene_tests ecs_test storage_tests services_tests analytics_client_tests
  audio_tests ui_tests game_tuning_tests game_tuning_e2e_test app_e2e_test app_scene_list_test
  CACHE STRING "Tests of the sanitizer build (a list of test targets, or all)")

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
