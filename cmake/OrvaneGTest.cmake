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

# The tests whose code runs on more than one thread, by test suite (gtest filter patterns): the
# pipeline's (its worker thread), the process runner's (its output-reader thread), the downloads'
# and orvane-cli's (a loopback server thread), the classifications' (a task per path), and the
# updater's: the release check and orvane-cli release (a server), the self-install and the shutdown
# of the application (the updater's worker); and those of the destination writer's committer
# (its flushing threads), which every extraction and copy into the install folder uses. They
# carry the ctest label "threaded", by which dev/test runs them again under ThreadSanitizer. A
# leading * also takes in parameterised suites (Prefix/Suite.Test/N). A suite that starts threads
# and matches none of these patterns is to be added here.
set(ORVANE_THREADED_TESTS
    "*Pipeline*.*:*RunProcess*.*:*Download*.*:*Classif*.*:*Concurrent*.*:*ReleaseCheck*.*:*ReleaseCommand*.*:*SelfUpdate*.*:*SelfInstall*.*:*ApplicationShutdown*.*:*Commit*.*:*DestinationWriter*.*:*Extract*.*:*CopyRange*.*:*CopyTree*.*:*GameFolderCopy*.*:*GameStep*.*:*DlcStep*.*:*ProjectPreparation*.*:*InstallStep*.*:*GodPackage*.*")

# Discovers each test once: the threaded ones with their label, all others without. Suites named
# Https* download from the HTTPS server that the fixture "https_server" runs (testing/
# CMakeLists.txt); only they wait for it, and they are all threaded (a server and a download).
function(_orvane_discover_tests target)
  set(environment "ORVANE_TEST_DATA=${CMAKE_BINARY_DIR}/testdata")
  gtest_discover_tests(${target} ${ARGN} TEST_FILTER "${ORVANE_THREADED_TESTS}-Https*"
    PROPERTIES LABELS threaded ENVIRONMENT "${environment}")
  gtest_discover_tests(${target} ${ARGN} TEST_FILTER "-${ORVANE_THREADED_TESTS}:Https*"
    PROPERTIES ENVIRONMENT "${environment}")
  gtest_discover_tests(${target} ${ARGN} TEST_FILTER "Https*"
    PROPERTIES LABELS threaded ENVIRONMENT "${environment}" FIXTURES_REQUIRED https_server)
endfunction()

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
  if(TARGET Orvane)
    # A test reads the manifest of the built launcher.
    add_dependencies(orvane_tests Orvane)
  endif()
  if(WIN32)
    # Console program: the tests print to stdout, which Wine hands to ctest through a pipe.
    target_link_options(orvane_tests PRIVATE -mconsole)
    # Listing and running happen at test time under Wine; the wrapper makes the prefix on first use.
    _orvane_discover_tests(orvane_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
  else()
    _orvane_discover_tests(orvane_tests DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
