#pragma once

#include <curl/curl.h>

#include <string>

namespace platform {

// The functions of libcurl that the HTTP client calls, found when the first
// request starts: the client starts (and runs offline) without mapping
// libcurl and the many libraries it pulls in. Loaded once for the process
// and kept to its end. The table holds each function under its name less
// "curl_": `CurlLibrary::get()->easy_init()`.
#define CARDRPG_CURL_FUNCTIONS(X)                                                                            \
  X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(free)         \
  X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle) X(multi_perform) X(multi_poll)    \
  X(multi_info_read) X(share_init) X(share_cleanup) X(share_setopt) X(slist_append) X(slist_free_all) X(url) \
  X(url_cleanup) X(url_get) X(url_set)

class CurlLibrary {
 public:
#define CARDRPG_CURL_MEMBER(f) decltype(&::curl_##f) f = nullptr;
  struct Functions {
    CARDRPG_CURL_FUNCTIONS(CARDRPG_CURL_MEMBER)
  };
#undef CARDRPG_CURL_MEMBER

  // The table, or null when libcurl (or one of its functions) cannot be
  // loaded; `error` then says why. Safe from any thread.
  static const Functions* get(std::string* error = nullptr);
};

}  // namespace platform
