# Source files are picked by their names, so that adding a file never means editing a list:
#   foo.cpp            portable, in every build
#   foo_win32.cpp      Windows build only        foo_posix.cpp      native build only
#   foo_test.cpp       test (foo_win32_test.cpp / foo_posix_test.cpp for one platform only)
#   foo_fuzz.cpp       libFuzzer target          foo_bench.cpp      benchmark
# orvane_collect_sources(<lib-var> <test-var> <dir>...) fills the two variables for the platform
# being built; fuzzers and benchmarks are collected by the folders that own them.

function(_orvane_platform_ok file out)
  set(ok TRUE)
  if(file MATCHES "_win32(_test)?\\.cpp$" AND NOT WIN32)
    set(ok FALSE)
  endif()
  if(file MATCHES "_posix(_test)?\\.cpp$" AND WIN32)
    set(ok FALSE)
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

function(orvane_collect_sources lib_var test_var)
  set(lib_sources)
  set(test_sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB files CONFIGURE_DEPENDS "${dir}/*.cpp")
    foreach(file IN LISTS files)
      _orvane_platform_ok("${file}" ok)
      if(NOT ok OR file MATCHES "_(fuzz|bench)\\.cpp$")
        continue()
      endif()
      if(file MATCHES "_test\\.cpp$")
        list(APPEND test_sources "${file}")
      else()
        list(APPEND lib_sources "${file}")
      endif()
    endforeach()
  endforeach()
  set(${lib_var} ${lib_sources} PARENT_SCOPE)
  set(${test_var} ${test_sources} PARENT_SCOPE)
endfunction()
