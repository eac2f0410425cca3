# Links with lld where the compiler can use it (scripts/setup installs it): the tests link the
# whole game dozens of times, and lld takes about a quarter of the default linker's time.
# -DLURCH_USE_LLD=OFF keeps the default linker.
option(LURCH_USE_LLD "Link with lld when it is available" ON)
if(LURCH_USE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" LURCH_HAS_LLD)
  if(LURCH_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
