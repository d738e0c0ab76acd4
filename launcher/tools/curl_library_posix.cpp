#include "launcher/tools/curl_library_posix.h"

#include <dlfcn.h>

namespace launcher {
namespace {

// The shared object's name, as the linker would have recorded it (CMake reads it from the library
// the build found).
#ifndef ORVANE_CURL_SONAME
#define ORVANE_CURL_SONAME "libcurl.so.4"
#endif

template <typename Function>
bool Find(void* library, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(library, name));
  return out != nullptr;
}

const CurlLibrary* Load() {
  // Never closed: curl keeps global state until the process ends.
  void* library = dlopen(ORVANE_CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static CurlLibrary curl;
  const bool found =
      Find(library, "curl_global_init", curl.global_init) && Find(library, "curl_easy_init", curl.easy_init) &&
      Find(library, "curl_easy_cleanup", curl.easy_cleanup) && Find(library, "curl_easy_setopt", curl.easy_setopt) &&
      Find(library, "curl_easy_perform", curl.easy_perform) && Find(library, "curl_easy_getinfo", curl.easy_getinfo) &&
      Find(library, "curl_slist_append", curl.slist_append) &&
      Find(library, "curl_slist_free_all", curl.slist_free_all) && Find(library, "curl_url", curl.url) &&
      Find(library, "curl_url_cleanup", curl.url_cleanup) && Find(library, "curl_url_set", curl.url_set) &&
      Find(library, "curl_url_get", curl.url_get) && Find(library, "curl_free", curl.free);
  if (!found || curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
  return &curl;
}

}  // namespace

const CurlLibrary* Curl() {
  static const CurlLibrary* const loaded = Load();  // thread-safe, once
  return loaded;
}

}  // namespace launcher
