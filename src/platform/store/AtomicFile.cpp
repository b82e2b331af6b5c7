#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/core/Error.h"
#include "platform/store/FileDescriptor.h"
#include "platform/store/FileReader.h"

namespace platform {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int err) {
  throw Error(what + " " + path.string() + ": " + std::strerror(err));
}

std::filesystem::path temporaryName(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  auto name = path.filename().string() + ".tmp." + std::to_string(::getpid()) + "." +
              std::to_string(counter.fetch_add(1));
  return path.parent_path() / name;
}

void syncFolder(const std::filesystem::path& dir) {
  // Makes the rename itself durable; file systems that cannot do it are fine
  // without it, so failures are ignored.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

void AtomicFile::write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  auto dir = path.parent_path();
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw Error("cannot create folder " + dir.string() + ": " + ec.message());
  }
  auto temp = temporaryName(path);
  FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) fail("cannot create", temp, errno);
  auto discard = [&](const char* what) {
    int err = errno;
    ::unlink(temp.c_str());
    fail(what, path, err);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      discard("cannot write");
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd.get()) != 0) discard("cannot write");
  if (fd.close() != 0) discard("cannot write");
  if (::rename(temp.c_str(), path.c_str()) != 0) discard("cannot replace");
  syncFolder(dir);
}

std::optional<std::vector<std::uint8_t>> AtomicFile::read(const std::filesystem::path& path) {
  auto file = FileReader::open(path);
  if (!file) return std::nullopt;
  // Reads until the end, so a file that changes size meanwhile is still read whole.
  std::vector<std::uint8_t> out(static_cast<size_t>(file->size()) + 1);
  size_t done = 0;
  for (;;) {
    if (done == out.size()) out.resize(out.size() * 2);
    const size_t n = file->readSome(out.data() + done, out.size() - done);
    if (n == 0) break;
    done += n;
  }
  out.resize(done);
  return out;
}

}  // namespace platform
