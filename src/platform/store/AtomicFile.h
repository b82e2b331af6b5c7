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

  // Removes the temporary files that writes cut off by a killed process left
  // in `dir` and its sub-folders (symbolic links are not followed). Only
  // files named as `write` names them, of a process that no longer runs, are
  // touched. Returns how many were removed; failures are skipped.
  static size_t removeLeftovers(const std::filesystem::path& dir);
};

}  // namespace platform
