#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Promise.h"

namespace qwd {

// The local resource files bundled with the application:
// `cacheDir` / `basePath` / file name, as raw bytes. Class-level only.
class RemoteStoreDummy {
 public:
  RemoteStoreDummy() = delete;

  static constexpr const char* FILE_NOT_FOUND = "readFromFile: File not Found.";

  // The installation directory (read only); by default `BundledFiles::installDir`.
  static std::filesystem::path cacheDir;
  static inline std::string basePath = "resourcesForLocalMode/";

  // `cacheDir` and `basePath` back to their values at process start.
  static void resetClassState();

  // The whole file, on a later turn; FILE_NOT_FOUND when there is none.
  static platform::Promise<std::vector<std::uint8_t>> get(std::string_view fileName);
};

}  // namespace qwd
