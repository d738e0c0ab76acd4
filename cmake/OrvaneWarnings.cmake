# Warning flags shared by every target of ours (never by third-party code).
add_library(orvane_warnings INTERFACE)
target_compile_options(orvane_warnings INTERFACE -Wall -Wextra)
if(ORVANE_WERROR)
  target_compile_options(orvane_warnings INTERFACE -Werror)
endif()
# GCC 12 at -O3 warns of an overlapping memcpy inside std::string's operator+ of a literal and a
# string (GCC bug 105329); the warning is wrong, and code bent around it would read worse.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(orvane_warnings INTERFACE -Wno-restrict)
endif()

# Tests that run whole builds and kill them skip themselves in the sanitizer builds, which would
# only run them several times slower (testing/sanitized.h).
if(NOT ORVANE_SANITIZE STREQUAL "")
  add_compile_definitions(ORVANE_SANITIZED=1)
endif()
if(ORVANE_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(ORVANE_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT ORVANE_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ORVANE_SANITIZE must be empty, address or thread, not '${ORVANE_SANITIZE}'.")
endif()

if(WIN32)
  # Unicode Win32 APIs everywhere; keep windows.h lean.
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()
