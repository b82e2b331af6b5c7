#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qwd {

// Reading files bundled with the application (the development data sources
// and the local resource files). Class-level only.
class BundledFiles {
 public:
  BundledFiles() = delete;

  // The application's installation directory of bundled files: the folder
  // named by the CARDRPG_ASSETS environment variable, else the assets folder
  // of the build.
  static std::filesystem::path installDir();

  // `relative` ("resourcesForLocalMode/utf-8/areas.csv") inside `dir`. Throws platform::Error when a
  // segment of it could leave the folder ("..", "\\", NUL, an empty or
  // absolute path).
  static std::filesystem::path inside(const std::filesystem::path& dir, std::string_view relative);

  // The whole content of `file`, or nothing when there is no such file.
  // Throws platform::Error when it exists but cannot be read.
  static std::optional<std::string> read(const std::filesystem::path& file);
};

}  // namespace qwd
