#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace platform {

namespace {

constexpr const char* kSoname = "libcurl.so.4";

struct Loaded {
  std::optional<CurlLibrary::Functions> table;
  std::string error;
};

Loaded load() {
  Loaded out;
  void* handle = ::dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* e = ::dlerror();
    out.error = std::string("cannot load ") + kSoname + " (" + (e ? e : "unknown error") + ")";
    return out;
  }
  CurlLibrary::Functions t;
  std::string missing;
  auto find = [&](const char* name) {
    void* f = ::dlsym(handle, name);
    if (!f && missing.empty()) missing = name;
    return f;
  };
#define CARDRPG_CURL_FIND(f) t.f = reinterpret_cast<decltype(t.f)>(find("curl_" #f));
  CARDRPG_CURL_FUNCTIONS(CARDRPG_CURL_FIND)
#undef CARDRPG_CURL_FIND
  if (!missing.empty()) {
    ::dlclose(handle);
    out.error = std::string(kSoname) + " has no " + missing;
    return out;
  }
  out.table = t;
  return out;
}

}  // namespace

const CurlLibrary::Functions* CurlLibrary::get(std::string* error) {
  static const Loaded loaded = load();
  if (!loaded.table && error) *error = loaded.error;
  return loaded.table ? &*loaded.table : nullptr;
}

}  // namespace platform
