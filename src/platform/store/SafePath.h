#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Guards file names that come from outside (staticIDs of downloaded rows,
// collection names) so that a file built from them stays in its folder.
class SafePath {
 public:
  // Throws platform::Error naming the offence unless `name` is one plain file
  // name: not empty, not "." or "..", and free of "/", "\\" and NUL.
  static void checkName(std::string_view name);

  // `dir` joined with `relative`, a path of plain names separated by "/"
  // (each checked by `checkName`). An absolute or empty path is refused with
  // platform::Error. The result always lies inside `dir`.
  static std::filesystem::path inside(const std::filesystem::path& dir, std::string_view relative);
  // Refuses `relative` as `inside` does, without joining it to a folder.
  static void checkRelative(std::string_view relative);
};

}  // namespace platform
