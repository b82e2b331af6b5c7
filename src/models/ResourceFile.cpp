#include "models/ResourceFile.h"

#include <chrono>
#include <system_error>

#include "connector/Utils.h"
#include "models/BaseModel.h"
#include "models/ModelManager.h"
#include "models/io/LocalStore.h"
#include "platform/store/SafePath.h"

namespace qwd {

void ResourceFile::afterColumns(const platform::Record&) {
  fileName = staticID;
  if (updatedStr && !updatedStr->empty()) updatedTimePerFile = model_support::parseDateTime(updatedStr);
  else updatedTimePerFile = Utils::now();
}

std::string ResourceFile::relativePath() const { return std::string(basePath) + fileName.value_or(std::string()); }

std::filesystem::path ResourceFile::file() const {
  return platform::SafePath::inside(LocalStore::cacheDir(), relativePath());
}

namespace {
// The file's modification time as a date, or nullopt when it does not exist.
std::optional<platform::Date> modificationTime(const std::filesystem::path& p) {
  std::error_code ec;
  auto t = std::filesystem::last_write_time(p, ec);
  if (ec) return std::nullopt;
  auto sys = std::chrono::file_clock::to_sys(t);
  return platform::Date{std::chrono::duration_cast<std::chrono::milliseconds>(sys.time_since_epoch()).count()};
}
}  // namespace

bool ResourceFile::needsNoFetch() const {
  // A chapter that is not a number never holds a file back.
  if (chapter > ModelManager::currentChapter) return true;
  auto written = modificationTime(file());
  return written && model_support::isLater(DateField(*written), updatedTimePerFile);
}

platform::Promise<bool> ResourceFile::build() {
  try {
    if (needsNoFetch()) return platform::Promise<bool>::resolved(true);
  } catch (const platform::Error& e) {
    return platform::Promise<bool>::rejected(e);
  }
  return download();
}

platform::Promise<bool> ResourceFile::download() {
  std::string path = relativePath();
  try {
    platform::SafePath::inside(LocalStore::cacheDir(), path);
  } catch (const platform::Error& e) {
    return platform::Promise<bool>::rejected(e);
  }
  return ModelManager::fetchResource(path).then([path](const std::vector<uint8_t>& bytes) {
    LocalStore::saveBytes(path, bytes);
    return true;
  });
}

}  // namespace qwd
