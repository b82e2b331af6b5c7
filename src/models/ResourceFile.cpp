#include "models/ResourceFile.h"

#include <chrono>
#include <system_error>

#include <sys/stat.h>

#include "connector/Utils.h"
#include "models/BaseModel.h"
#include "models/ModelManager.h"
#include "models/io/LocalStore.h"
#include "models/AnimationData.h"
#include "platform/core/Log.h"
#include "platform/media/ImageDecoder.h"
#include "platform/store/SafePath.h"

namespace qwd {

void ResourceFile::afterColumns() {
  fileName = staticID;
  if (updatedStr && !updatedStr->empty()) updatedTimePerFile = model_support::parseDateTime(updatedStr);
  else updatedTimePerFile = Utils::now();
}

std::string ResourceFile::relativePathIn(std::string_view base) const {
  return std::string(base) + fileName.value_or(std::string());
}

std::filesystem::path ResourceFile::fileIn(std::string_view base) const {
  return platform::SafePath::inside(LocalStore::cacheDir(), relativePathIn(base));
}

namespace {
// The file's modification time as a date, or nullopt when there is no
// regular file (a folder or a FIFO in its place is no kept file): what
// std::filesystem's is_regular_file and last_write_time give, from one look
// at the file where they take two.
std::optional<platform::Date> modificationTime(const std::filesystem::path& p) {
  struct ::stat st;
  if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  using namespace std::chrono;
  // Beyond what the file clock holds, as last_write_time refuses it.
  if (st.st_mtim.tv_sec >= static_cast<double>(nanoseconds::max().count()) / 1e9) return std::nullopt;
  const system_clock::time_point t{seconds{st.st_mtim.tv_sec} + nanoseconds{st.st_mtim.tv_nsec}};
  return platform::Date{duration_cast<milliseconds>(t.time_since_epoch()).count()};
}
}  // namespace

const std::filesystem::path* ResourceFile::FolderLookup::get() {
  if (!looked_) {
    looked_ = true;
    try {
      folder_ = LocalStore::cacheDir();
    } catch (const platform::Error&) {
      folder_.reset();
    }
  }
  return folder_ ? &*folder_ : nullptr;
}

bool ResourceFile::needsNoFetchIn(std::string_view base, FolderLookup& folder) const {
  // A chapter that is not a number never holds a file back.
  if (chapter > ModelManager::currentChapter) return true;
  // An unsafe name is refused whatever the state of the cache folder.
  const std::string path = relativePathIn(base);
  platform::SafePath::checkRelative(path);
  const std::filesystem::path* dir = folder.get();
  if (!dir) return false;  // no usable cache folder: nothing is kept, so fetch
  auto written = modificationTime(*dir / path);
  return written && model_support::isLater(DateField(*written), updatedTimePerFile);
}

void ResourceFile::checkBody(std::string_view folder, const std::string& path, const std::vector<uint8_t>& bytes) {
  if (folder == "swfs/") {
    try {
      AnimationData::parse(bytes);
    } catch (const platform::Error& e) {
      throw platform::Error("resource " + platform::printableText(path) + " is not an animation: " + e.message());
    }
    return;
  }
  if (platform::ImageDecoder::decode(bytes, path).width() == 0)
    throw platform::Error("resource " + platform::printableText(path) + " is not a picture");
}

platform::Promise<bool> ResourceFile::buildIn(std::string_view base) {
  try {
    FolderLookup folder;
    if (needsNoFetchIn(base, folder)) return platform::Promise<bool>::resolved(true);
  } catch (const platform::Error& e) {
    return platform::Promise<bool>::rejected(e);
  }
  return downloadInto(base);
}

platform::Promise<bool> ResourceFile::downloadInto(std::string_view base) {
  std::string path = relativePathIn(base);
  try {
    // Only the name is checked here: a cache folder that cannot be had is no
    // reason not to fetch.
    platform::SafePath::checkRelative(path);
  } catch (const platform::Error& e) {
    return platform::Promise<bool>::rejected(e);
  }
  return ModelManager::fetchResource(path).then([folder = std::string(base), path](const std::vector<uint8_t>& bytes) {
    // A body that is not what the folder holds (an error page, a cut file)
    // is never stored: stored, it would look fresh and never be fetched again.
    checkBody(folder, path, bytes);
    try {
      LocalStore::saveBytes(path, bytes);
    } catch (const platform::Error& e) {
      // The cache is a help, not a need: the file is fetched again when used.
      platform::logLine("ResourceFile : " + platform::printableText(path) + " not kept in the cache: " + e.message());
    }
    return true;
  });
}

}  // namespace qwd
