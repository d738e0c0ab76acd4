// For tests that run whole builds end to end (real CMake, Ninja and clang, or builds killed and run
// again): they prove the pipeline in the plain native build and the Windows build, and skip
// themselves in the sanitizer builds, where they would take several times as long and find
// nothing the plain run and the unit tests under the sanitizers do not.
#ifndef ORVANE_TESTING_SANITIZED_H
#define ORVANE_TESTING_SANITIZED_H

#include <gtest/gtest.h>

#ifdef ORVANE_SANITIZED
#define ORVANE_SKIP_WHEN_SANITIZED() GTEST_SKIP() << "a whole build: run in the plain builds only"
#else
#define ORVANE_SKIP_WHEN_SANITIZED() static_cast<void>(0)
#endif

#endif
