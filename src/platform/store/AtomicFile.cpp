/*
 * Replaces files whole by writing a uniquely named temporary beside the target, syncing it and
 * renaming it into place. The process id in the temporary's name later lets `removeLeftovers` tell
 * an abandoned file from one still being written. Reading goes through `FileReader` and treats an
 * absent file as an empty result.
 */
#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/Error.h"
#include "platform/store/FileDescriptor.h"
#include "platform/store/FileReader.h"

namespace platform {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int err) {
  throw Error(what + " " + path.string() + ": " + std::strerror(err));
}

constexpr std::string_view kTempMark = ".tmp.";

// The process id separates processes and the atomic counter separates writes within one. Staying
// in the target's folder keeps the rename on one file system.
std::filesystem::path temporaryName(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  auto name = path.filename().string() + std::string(kTempMark) + std::to_string(::getpid()) + "." +
              std::to_string(counter.fetch_add(1));
  return path.parent_path() / name;
}

// The process id in a temporary name "<name>.tmp.<pid>.<n>", or 0 when
// `name` is not one.
pid_t writerOf(const std::string& name) {
  // Searching from the end copes with a target that itself contains the mark: "a.tmp.b.tmp.12.3"
  // yields 12.
  const size_t mark = name.rfind(kTempMark);
  if (mark == std::string::npos || mark == 0) return 0;
  const std::string rest = name.substr(mark + kTempMark.size());
  const size_t dot = rest.find('.');
  // Allows at most nine digits, so the number fits a 32-bit pid_t.
  if (dot == 0 || dot == std::string::npos || dot + 1 == rest.size() || dot > 9) return 0;
  if (rest.find_first_not_of("0123456789", 0) != dot) return 0;
  if (rest.find_first_not_of("0123456789", dot + 1) != std::string::npos) return 0;
  return static_cast<pid_t>(std::stol(rest.substr(0, dot)));
}

// Signal 0 only tests for existence. Errors other than ESRCH, such as EPERM for another user's
// process, count as running, so a doubtful file is kept.
bool stillRuns(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH; }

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
    // Saved first because `unlink` may overwrite errno.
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
    // A write may accept fewer bytes than asked: if 6 of 10 go through, the next pass offers the
    // last 4.
    done += static_cast<size_t>(n);
  }
  // Data must reach the disk before the rename, or a crash could leave the real name on incomplete
  // content.
  if (::fsync(fd.get()) != 0) discard("cannot write");
  // Closing can still report a write error, so it is checked while the old file is in place.
  if (fd.close() != 0) discard("cannot write");
  if (::rename(temp.c_str(), path.c_str()) != 0) discard("cannot replace");
  syncFolder(dir);
}

size_t AtomicFile::removeLeftovers(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  size_t removed = 0;
  std::error_code ec;
  fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
  // An error opening or advancing the walk ends it; a missing folder gives 0.
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    // `is_regular_file` looks through symbolic links, hence the separate test for them.
    if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
    const pid_t pid = writerOf(it->path().filename().string());
    if (pid <= 0 || stillRuns(pid)) continue;
    std::error_code gone;
    if (fs::remove(it->path(), gone)) ++removed;
  }
  return removed;
}

std::optional<std::vector<std::uint8_t>> AtomicFile::read(const std::filesystem::path& path) {
  auto file = FileReader::open(path);
  if (!file) return std::nullopt;
  // Reads until the end, so a file that changes size meanwhile is still read whole.
  return file->readRest<std::vector<std::uint8_t>>();
}

}  // namespace platform
