// libcurl, loaded on first use rather than linked: most of orvane-cli's commands never go onto
// the network, and linking libcurl makes every start load it and its few dozen libraries. Only
// the functions the HTTP client calls are looked up; curl/curl.h gives their types.
#ifndef ORVANE_LAUNCHER_TOOLS_CURL_LIBRARY_POSIX_H
#define ORVANE_LAUNCHER_TOOLS_CURL_LIBRARY_POSIX_H

#include <curl/curl.h>

namespace launcher {

struct CurlLibrary {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_url) url;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_free) free;
};

// The library, loaded and globally initialised once; null when it cannot be loaded (or lacks a
// function), which the client reports as a stack that could not be started.
const CurlLibrary* Curl();

}  // namespace launcher

#endif
