# liblzma, which decompresses .tar.xz archives where the launcher unpacks them itself (a Windows
# without tar.exe, as under Wine and Proton). Natively it is Debian's liblzma-dev; for Windows it
# is compiled from Debian's xz-utils source package, fetched by dev/fetch-xz into third_party/xz,
# into this build tree, and linked statically like everything else (no liblzma.dll beside
# Orvane.exe). Only the library is built: xz's own programs are not needed.
# Defines orvane_lzma.
if(WIN32)
  set(ORVANE_XZ_DIR "${CMAKE_SOURCE_DIR}/third_party/xz" CACHE PATH "xz-utils sources")
  if(NOT EXISTS "${ORVANE_XZ_DIR}/CMakeLists.txt" OR NOT EXISTS "${ORVANE_XZ_DIR}/src/liblzma/api/lzma.h")
    message(FATAL_ERROR "The xz-utils sources were not found in ${ORVANE_XZ_DIR}. Run dev/setup to fetch them.")
  endif()
  include(ExternalProject)
  set(_lzma_build "${CMAKE_BINARY_DIR}/xz")
  set(_lzma_library "${_lzma_build}/liblzma.a")
  set(_lzma_args
    "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}"
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF)
  # The compiler launcher (ccache) may be a list, which only the cache arguments pass on whole.
  set(_lzma_cache_args)
  if(CMAKE_C_COMPILER_LAUNCHER)
    set(_lzma_cache_args "-DCMAKE_C_COMPILER_LAUNCHER:STRING=${CMAKE_C_COMPILER_LAUNCHER}")
  endif()
  ExternalProject_Add(orvane_lzma_build
    SOURCE_DIR "${ORVANE_XZ_DIR}"
    BINARY_DIR "${_lzma_build}"
    CMAKE_ARGS ${_lzma_args}
    CMAKE_CACHE_ARGS ${_lzma_cache_args}
    BUILD_COMMAND "${CMAKE_COMMAND}" --build "${_lzma_build}" --target liblzma --parallel 3
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS "${_lzma_library}"
    USES_TERMINAL_BUILD FALSE)
  add_library(orvane_lzma STATIC IMPORTED GLOBAL)
  set_target_properties(orvane_lzma PROPERTIES IMPORTED_LOCATION "${_lzma_library}")
  target_include_directories(orvane_lzma SYSTEM INTERFACE "${ORVANE_XZ_DIR}/src/liblzma/api")
  # Without it lzma.h declares the functions as imported from a DLL.
  target_compile_definitions(orvane_lzma INTERFACE LZMA_API_STATIC)
  add_dependencies(orvane_lzma orvane_lzma_build)
else()
  find_package(LibLZMA REQUIRED)
  add_library(orvane_lzma INTERFACE)
  target_link_libraries(orvane_lzma INTERFACE LibLZMA::LibLZMA)
endif()
