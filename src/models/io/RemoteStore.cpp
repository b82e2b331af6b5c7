/*
 * Checks the name of a resource file and passes the request to the server store or the local one,
 * as imageSource says. The name check comes first, so neither store is asked for a name that fails
 * it.
 */
#include "models/io/RemoteStore.h"

#include "models/io/RemoteStoreDummy.h"
#include "models/io/RemoteStoreImpl.h"
#include "models/statics/Source.h"
#include "platform/store/SafePath.h"

namespace qwd {

using Bytes = std::vector<std::uint8_t>;

void RemoteStore::checkFileName(std::string_view fileName) {
  const size_t slash = fileName.find('/');
  // A name without a slash yields an empty folder, which the next test rejects.
  const std::string_view folder = fileName.substr(0, slash == std::string_view::npos ? 0 : slash + 1);
  if (folder != "images/" && folder != "swfs/") {
    throw platform::Error("resource file name must start with images/ or swfs/: " + std::string(fileName));
  }
  // A staticID may name a sub-folder of plain names ("card/mark_fire.png"):
  // each part is checked, so no name leaves its folder.
  std::string_view rest = fileName.substr(folder.size());
  // "images/card/mark_fire.png" has "card" checked first, then "mark_fire.png". A trailing slash
  // leaves an empty last part, which is checked too.
  for (;;) {
    const size_t next = rest.find('/');
    platform::SafePath::checkName(rest.substr(0, next));
    if (next == std::string_view::npos) break;
    rest = rest.substr(next + 1);
  }
}

platform::Promise<Bytes> RemoteStore::get(std::string_view fileName) {
  try {
    checkFileName(fileName);
  } catch (...) {
    // Turns the thrown error into a rejected promise, so callers of get handle a bad name like a
    // failed fetch.
    return platform::Promise<Bytes>::rejected(platform::detail::currentExceptionAsError());
  }
  if (imageSource == Source::SERVER) return RemoteStoreImpl::get(fileName);
  if (imageSource == Source::LOCAL) return RemoteStoreDummy::get(fileName);
  return platform::Promise<Bytes>::rejected(platform::Error(UNKNOWN_IMAGE_SOURCE));
}

}  // namespace qwd
