# Every third-party library is found here once; modules link the ones they wrap PRIVATE.
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED CONFIG)                  # glm::glm (public: the engine's math types)
find_package(nlohmann_json 3 REQUIRED CONFIG)      # scene files, payloads
find_package(SQLite3 REQUIRED)                     # SQLite::SQLite3, storage only
find_package(SDL2 REQUIRED CONFIG)                 # SDL2::SDL2, platform only
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)      # PNG writing (render); font rasterising (ui)
find_package(CLI11 REQUIRED CONFIG)                # app flags
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)  # services only (not header-only in Debian)
find_package(Bullet REQUIRED)                      # CMake's module: BULLET_INCLUDE_DIRS, BULLET_LIBRARIES; physics only
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)           # navigation only
find_library(DETOUR_LIB Detour REQUIRED)
if(LURCH_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(LURCH_BUILD_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()
