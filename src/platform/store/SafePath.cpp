#include "platform/store/SafePath.h"

#include <cstdio>
#include <string>

#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

[[noreturn]] void refuse(std::string_view name, const char* why) {
  throw Error("unsafe file name \"" + printableText(name) + "\": " + why);
}

// Why `name` is not one plain file name, or nullptr when it is.
const char* offence(std::string_view name) {
  if (name.empty()) return "empty name";
  if (name == "." || name == "..") return "leaves its folder";
  for (char c : name) {
    if (c == '/') return "contains \"/\"";
    if (c == '\\') return "contains \"\\\"";
    if (c == '\0') return "contains NUL";
  }
  return nullptr;
}

}  // namespace

void SafePath::checkName(std::string_view name) {
  if (const char* why = offence(name)) refuse(name, why);
}

void SafePath::checkRelative(std::string_view relative) {
  if (relative.empty()) refuse(relative, "empty name");
  if (relative.front() == '/') refuse(relative, "absolute path");
  size_t start = 0;
  for (;;) {
    size_t slash = relative.find('/', start);
    std::string_view part = relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (const char* why = offence(part)) refuse(relative, why);
    if (slash == std::string_view::npos) return;
    start = slash + 1;
  }
}

std::filesystem::path SafePath::inside(const std::filesystem::path& dir, std::string_view relative) {
  checkRelative(relative);
  // Plain names between single slashes, none absolute: joined whole, they
  // give what joining them one by one gives.
  return dir / std::filesystem::path(relative);
}

}  // namespace platform
