# GoogleTest is compiled from the sources Debian ships (the googletest package), so the Windows
# build and the sanitizer builds get a library built with their own compiler and flags.
# Where no sources are (a Windows machine with a packaged GoogleTest, for example), an installed
# GoogleTest is used instead.
set(ORVANE_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
if(EXISTS "${ORVANE_GTEST_SOURCE_DIR}/CMakeLists.txt")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory("${ORVANE_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest CONFIG)
  if(NOT GTest_FOUND)
    message(FATAL_ERROR "GoogleTest was found neither as sources in ${ORVANE_GTEST_SOURCE_DIR} nor installed. "
      "Run dev/setup, or set ORVANE_GTEST_SOURCE_DIR to a GoogleTest source folder.")
  endif()
endif()
include(GoogleTest)

# Every folder hands its tests to the one test executable, orvane_tests, which is made at the end.
function(orvane_add_tests)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY ORVANE_TEST_SOURCES ${T_SOURCES})
  set_property(GLOBAL APPEND PROPERTY ORVANE_TEST_LIBS ${T_LIBS})
endfunction()

function(orvane_finish_tests)
  get_property(sources GLOBAL PROPERTY ORVANE_TEST_SOURCES)
  get_property(libs GLOBAL PROPERTY ORVANE_TEST_LIBS)
  list(REMOVE_DUPLICATES libs)
  add_executable(orvane_tests ${sources})
  target_link_libraries(orvane_tests PRIVATE ${libs} orvane_testing GTest::gmock GTest::gtest_main orvane_warnings)
  set(discovery DISCOVERY_TIMEOUT 60)
  if(WIN32)
    # Console program: the tests print to stdout, which Wine hands to ctest through a pipe.
    target_link_options(orvane_tests PRIVATE -mconsole)
    # Listing and running happen at test time under Wine; the wrapper makes the prefix on first use.
    set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
  endif()
  # Suites named Https* download from the HTTPS server that the fixture "https_server" runs
  # (testing/CMakeLists.txt); the other tests do not wait for it.
  gtest_discover_tests(orvane_tests ${discovery} TEST_FILTER "-Https*"
    PROPERTIES ENVIRONMENT "ORVANE_TEST_DATA=${CMAKE_BINARY_DIR}/testdata")
  gtest_discover_tests(orvane_tests ${discovery} TEST_FILTER "Https*"
    PROPERTIES ENVIRONMENT "ORVANE_TEST_DATA=${CMAKE_BINARY_DIR}/testdata" FIXTURES_REQUIRED https_server)
endfunction()
