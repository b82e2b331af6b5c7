#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"

namespace platform {

namespace {

std::filesystem::path& configuredRoot() {
  static std::filesystem::path root;
  return root;
}

// The signature fixed by the Cache Directory Tagging convention.
constexpr const char* kCacheTag =
    "Signature: 8a477f597d28d172789f06886806bc55\n"
    "# This file marks the folder as a cache that backups leave out.\n";

void makeFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir))
    throw Error("cannot create folder " + dir.string() + (ec ? ": " + ec.message() : ""));
}

}  // namespace

void DataDirectory::setRoot(const std::filesystem::path& root) {
  if (root.empty()) {
    configuredRoot().clear();
    return;
  }
  std::error_code ec;
  auto absolute = std::filesystem::absolute(root, ec);
  configuredRoot() = ec ? root : absolute;
}

std::filesystem::path DataDirectory::root() {
  return configuredRoot().empty() ? defaultRoot() : configuredRoot();
}

std::filesystem::path DataDirectory::defaultRoot() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "cardrpg";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / "cardrpg";
  std::error_code ec;
  return std::filesystem::current_path(ec) / "cardrpg-data";
}

std::filesystem::path DataDirectory::ensureRoot() {
  auto dir = root();
  makeFolder(dir);
  return dir;
}

std::filesystem::path DataDirectory::cacheDir() {
  // The tag lies inside the folder, which lies inside the root: where it is
  // found, both stand, and one look is all a call costs (every read and write
  // of a cache file asks). Where it is not, a folder removed since is made
  // again.
  const auto base = root();
  auto dir = base / "cache";
  auto tag = dir / "CACHEDIR.TAG";
  std::error_code ec;
  if (!std::filesystem::exists(tag, ec)) {
    makeFolder(base);
    makeFolder(dir);
    if (!std::filesystem::exists(tag, ec)) {
      // The tag only helps backups; failing to write it is not an error.
      std::ofstream out(tag, std::ios::binary);
      out << kCacheTag;
    }
  }
  // Once per folder and run, before anything of this run writes into it:
  // the half-written files of a run that was killed are of no use to anyone.
  // Callers on other threads at the same time wait for the sweep.
  static std::mutex sweeping;
  static std::filesystem::path swept;
  std::lock_guard<std::mutex> lock(sweeping);
  if (swept != dir) {
    swept = dir;
    if (size_t n = AtomicFile::removeLeftovers(dir))
      logLine("DataDirectory : removed " + std::to_string(n) + " temporary files left by an interrupted write");
  }
  return dir;
}

}  // namespace platform
