#pragma once

#include <filesystem>

namespace platform {

// The folder where the client keeps its own files: the key-value store and
// the "cache" folder. Set once from `--data-dir`; by default
// $XDG_DATA_HOME/cardrpg or ~/.local/share/cardrpg.
class DataDirectory {
 public:
  // Sets the folder (made absolute now). An empty path restores the default.
  // Stores opened before keep their files.
  static void setRoot(const std::filesystem::path& root);

  // The folder in use; not created by this call.
  static std::filesystem::path root();

  // The folder in use, created (with missing parents) when missing. Throws
  // platform::Error when it cannot be created.
  static std::filesystem::path ensureRoot();

  // The folder "cache" inside the root, created when missing and tagged as
  // excluded from backups (a CACHEDIR.TAG file, which backup tools honour).
  // The first call for a folder in a run removes the temporary files that a
  // killed run's writes left in it (see AtomicFile::removeLeftovers).
  // May be called from several threads at once (the cache files are read
  // and written side by side). Throws platform::Error when it cannot be
  // created.
  static std::filesystem::path cacheDir();

  // The default folder, from the environment.
  static std::filesystem::path defaultRoot();
};

}  // namespace platform
