# libFuzzer targets (clang, ORVANE_FUZZ=ON as in the asan preset): every foo_fuzz.cpp in the
# folders handed to orvane_add_fuzzers becomes the executable fuzz_foo, linked with the core and
# the test builders.
#
# A target writes its own seed corpus from our builders (testing/fuzz_seeds.h): `fuzz_foo
# --write-seeds=DIR`. ctest runs that as fuzz_foo_seeds, then fuzz_foo runs every seed once with
# the sanitizers on. dev/fuzz NAME SECONDS fuzzes one target for longer.
if(ORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ORVANE_FUZZ needs clang (libFuzzer); use the asan preset.")
  endif()
  # Coverage for everything we compile, so that the fuzzers see into the core's code.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

function(orvane_add_fuzzers)
  if(NOT ORVANE_FUZZ)
    return()
  endif()
  foreach(dir IN LISTS ARGN)
    file(GLOB sources CONFIGURE_DEPENDS "${dir}/*_fuzz.cpp")
    foreach(source IN LISTS sources)
      get_filename_component(name "${source}" NAME_WE)
      string(REGEX REPLACE "_fuzz$" "" name "${name}")
      set(target fuzz_${name})
      set(corpus "${CMAKE_BINARY_DIR}/fuzz-corpus/${name}")
      add_executable(${target} "${source}")
      target_link_libraries(${target} PRIVATE orvane_core orvane_testing orvane_warnings)
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
      set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
      add_test(NAME ${target}_seeds COMMAND ${target} "--write-seeds=${corpus}")
      set_tests_properties(${target}_seeds PROPERTIES FIXTURES_SETUP ${target}_corpus)
      add_test(NAME ${target} COMMAND ${target} -runs=0 "${corpus}")
      set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED ${target}_corpus)
    endforeach()
  endforeach()
endfunction()
