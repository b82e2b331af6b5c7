/*
 * Gives fuzz targets a temporary data directory and, on request, the bundled master data in
 * memory. Both are set up on first use and kept in function-local statics, so later calls reuse
 * them. Loading the catalogue makes the directory first, then takes the collections through their
 * steps on a local event loop.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "models/ModelManager.h"
#include "models/io/RemoteStore.h"
#include "platform/core/Clock.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"

namespace fuzzsupport {

namespace {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cardrpg-fuzz-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real directory name afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    platform::DataDirectory::setRoot(path_);
    platform::setLogSink([](std::string_view) {});
  }
  ~ScratchDirectory() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& scratchDirectory() {
  static ScratchDirectory dir;
  return dir.path();
}

void loadBundledCatalogue() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  (void)scratchDirectory();
  // The loop only runs the reads; nothing the targets call needs it later.
  static platform::ManualClock clock;
  static platform::EventLoop loop{clock};
  platform::EventLoop::Scope scope{loop};
  qwd::ModelManager::clearAll();
  qwd::ModelManager::dataSource = "local";
  qwd::RemoteStore::imageSource = "local";
  const auto& list = qwd::ModelManager::collectionList();
  auto settle = [](const auto& promises) {
    return loop.runUntil(
        [&] {
          // A rejected promise counts as settled too, hence the separate check on the reads below.
          for (const auto& p : promises)
            if (p.isPending()) return false;
          return true;
        },
        120000);
  };
  std::vector<platform::Promise<bool>> reads;
  for (const auto* c : list) reads.push_back(c->update());
  if (!settle(reads)) std::abort();
  for (const auto& r : reads)
    if (r.isRejected()) std::abort();
  // Each step finishes for the whole list before the next begins.
  for (const auto* c : list) c->makeDic();
  for (const auto* c : list) c->build();
  std::vector<platform::Promise<void>> sorts;
  for (const auto* c : list) sorts.push_back(c->sort());
  if (!settle(sorts)) std::abort();
  for (const auto* c : list) c->afterPipeline();
}

}  // namespace fuzzsupport
