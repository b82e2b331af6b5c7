#pragma once

#include <dlfcn.h>

#include <optional>
#include <string>

namespace platform {

// A table of functions taken from a shared library opened at run time, or
// the reason it could not be: the library missing, or one of the names
// missing from it (the first one asked for). The library stays open for the
// process once its table is whole.
template <class T>
struct FunctionTable {
  std::optional<T> table;
  std::string error;

  // The table, or nothing with the reason in `error` (when given).
  const T* get(std::string* why) const {
    if (!table && why) *why = error;
    return table ? &*table : nullptr;
  }
};

// Opens `soname` and fills a `T` through `fill(T&, find)`, where
// `find(name)` gives the address of `name` in the library (null when it has
// none, which fails the whole table).
template <class T, class Fill>
FunctionTable<T> openFunctionTable(const char* soname, Fill fill) {
  FunctionTable<T> out;
  void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* e = ::dlerror();
    out.error = std::string("cannot load ") + soname + " (" + (e ? e : "unknown error") + ")";
    return out;
  }
  T table{};
  std::string missing;
  fill(table, [&](const char* name) {
    void* f = ::dlsym(handle, name);
    if (!f && missing.empty()) missing = name;
    return f;
  });
  if (!missing.empty()) {
    ::dlclose(handle);
    out.error = std::string(soname) + " has no " + missing;
    return out;
  }
  out.table = table;
  return out;
}

}  // namespace platform
