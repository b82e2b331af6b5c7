/*
 * Reads resource files from the installation directory through a task posted to the event loop, so
 * the promise is returned before the read starts.
 */
#include "models/io/RemoteStoreDummy.h"

#include "models/io/BundledFiles.h"
#include "platform/core/EventLoop.h"

namespace qwd {

using Bytes = std::vector<std::uint8_t>;

// Set during static initialisation; initialisers in other source files cannot rely on it being
// ready.
std::filesystem::path RemoteStoreDummy::cacheDir = BundledFiles::installDir();

namespace {

const std::string kStartBasePath = RemoteStoreDummy::basePath;

}  // namespace

void RemoteStoreDummy::resetClassState() {
  cacheDir = BundledFiles::installDir();
  basePath = kStartBasePath;
}

platform::Promise<Bytes> RemoteStoreDummy::get(std::string_view fileName) {
  platform::Deferred<Bytes> d;
  // The full name is built now, because the view may be gone when the task runs. cacheDir, by
  // contrast, is read inside the task, so a change made in between takes effect.
  platform::EventLoop::current().post([d, name = basePath + std::string(fileName)] {
    try {
      auto content = BundledFiles::read(BundledFiles::inside(cacheDir, name));
      if (!content) throw platform::Error(FILE_NOT_FOUND);
      d.resolve(Bytes(content->begin(), content->end()));
    } catch (...) {
      d.reject(platform::detail::currentExceptionAsError());
    }
  });
  return d.promise();
}

}  // namespace qwd
