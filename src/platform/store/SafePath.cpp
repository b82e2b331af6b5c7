#include "platform/store/SafePath.h"

#include <cstdio>
#include <string>

#include "platform/core/Error.h"

namespace platform {

namespace {

// The name as it can be shown in an error: control bytes escaped.
std::string printable(std::string_view name) {
  std::string out;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

[[noreturn]] void refuse(std::string_view name, const char* why) {
  throw Error("unsafe file name \"" + printable(name) + "\": " + why);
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

std::filesystem::path SafePath::inside(const std::filesystem::path& dir, std::string_view relative) {
  if (relative.empty()) refuse(relative, "empty name");
  if (relative.front() == '/') refuse(relative, "absolute path");
  std::filesystem::path out = dir;
  size_t start = 0;
  for (;;) {
    size_t slash = relative.find('/', start);
    std::string_view part = relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (const char* why = offence(part)) refuse(relative, why);
    out /= std::string(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

}  // namespace platform
