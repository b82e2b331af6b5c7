/*
 * Loads libcurl on the first call and keeps the outcome, failure included, for later callers.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/core/FunctionTable.h"

namespace platform {

const CurlLibrary::Functions* CurlLibrary::get(std::string* error) {
  static const FunctionTable<Functions> loaded =
      openFunctionTable<Functions>("libcurl.so.4", [](Functions& t, auto find) {
// Restores the prefix the members lack: easy_init is looked up as "curl_easy_init" and stored in
// t.easy_init.
#define CARDRPG_CURL_FIND(f) t.f = reinterpret_cast<decltype(t.f)>(find("curl_" #f));
        CARDRPG_CURL_FUNCTIONS(CARDRPG_CURL_FIND)
#undef CARDRPG_CURL_FIND
      });
  return loaded.get(error);
}

}  // namespace platform
