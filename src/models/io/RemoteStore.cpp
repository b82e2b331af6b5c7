#include "models/io/RemoteStore.h"

#include "models/io/RemoteStoreDummy.h"
#include "models/io/RemoteStoreImpl.h"
#include "models/statics/Source.h"
#include "platform/store/SafePath.h"

namespace qwd {

using Bytes = std::vector<std::uint8_t>;

void RemoteStore::checkFileName(std::string_view fileName) {
  const size_t slash = fileName.find('/');
  const std::string_view folder = fileName.substr(0, slash == std::string_view::npos ? 0 : slash + 1);
  if (folder != "images/" && folder != "swfs/") {
    throw platform::Error("resource file name must start with images/ or swfs/: " + std::string(fileName));
  }
  platform::SafePath::checkName(fileName.substr(folder.size()));
}

platform::Promise<Bytes> RemoteStore::get(std::string_view fileName) {
  try {
    checkFileName(fileName);
  } catch (...) {
    return platform::Promise<Bytes>::rejected(platform::detail::currentExceptionAsError());
  }
  if (imageSource == Source::SERVER) return RemoteStoreImpl::get(fileName);
  if (imageSource == Source::LOCAL) return RemoteStoreDummy::get(fileName);
  return platform::Promise<Bytes>::rejected(platform::Error(UNKNOWN_IMAGE_SOURCE));
}

}  // namespace qwd
