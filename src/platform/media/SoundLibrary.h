#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace platform {

// Finds the file of a library sound: `<directory>/<name>.ogg`, `.wav` or
// `.mp3`, first found. A name is a library name, never a path: only letters,
// digits, "_" and "-" are accepted, so no name reaches outside the directory.
class SoundLibrary {
 public:
  explicit SoundLibrary(std::filesystem::path directory);

  // assets/sounds of the installation ($CARDRPG_ASSETS/sounds when set).
  static std::filesystem::path defaultDirectory();

  static bool validName(std::string_view name);

  // Whether `name` is a library name with a file in the directory; logs
  // nothing.
  bool has(std::string_view name) const;

  // The file of `name`, or none (logged once per name).
  std::optional<std::filesystem::path> find(std::string_view name);

  // Logs `line` unless a line was already logged for `name`.
  void logOnce(std::string_view name, const std::string& line);

  const std::filesystem::path& directory() const { return directory_; }

 private:
  std::filesystem::path directory_;
  std::set<std::string, std::less<>> logged_;
};

}  // namespace platform
