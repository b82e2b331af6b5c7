#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Whole-file reads and writes that never leave a half-written file under the
// real name.
class AtomicFile {
 public:
  // Makes `bytes` the whole content of `path`: they go to a temporary file in
  // the same folder, reach the disk, and the temporary file is then renamed
  // over `path`. Missing folders on the way are created. On failure throws
  // platform::Error (with the system's reason); `path` keeps its earlier
  // content and no temporary file remains.
  static void write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

  // The whole content of `path`, or nullopt when there is no such file.
  // Throws platform::Error when the file exists but cannot be read.
  static std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& path);
};

}  // namespace platform
