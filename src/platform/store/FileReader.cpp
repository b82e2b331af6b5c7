/*
 * Opens a file once and reads it through that descriptor: read loops over readSome, which advances
 * at_, while readAt passes its own offset and moves no shared position.
 */
#include "platform/store/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/Error.h"

namespace platform {

std::optional<FileReader> FileReader::open(const std::filesystem::path& path) {
  // Non-blocking, so that a FIFO or a device in the file's place is refused
  // below instead of blocking the open until a writer comes.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    // A parent in the path that is not a folder counts as a missing file too.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw Error("cannot open " + path.string() + ": " + std::strerror(errno));
  }
  struct stat st {};
  // Asks the descriptor, not the path, so type and size belong to the opened file even if the path
  // is replaced meanwhile.
  if (::fstat(fd.get(), &st) != 0) throw Error("cannot read " + path.string() + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw Error("not a file: " + path.string());
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  return FileReader(std::move(fd), static_cast<uint64_t>(st.st_size), path);
}

size_t FileReader::readSome(void* out, size_t n) {
  for (;;) {
    ssize_t got = ::read(fd_.get(), out, n);
    if (got >= 0) {
      at_ += static_cast<uint64_t>(got);
      return static_cast<size_t>(got);
    }
    if (errno != EINTR) throw Error("cannot read " + path_.string() + ": " + std::strerror(errno));
  }
}

bool FileReader::read(void* out, size_t n) {
  auto* p = static_cast<char*>(out);
  for (size_t done = 0; done < n;) {
    const size_t got = readSome(p + done, n - done);
    // Only 0 means the end: for n = 10, pieces of 4 and 6 succeed, while 4 then 0 fails with at_
    // already advanced by 4.
    if (got == 0) return false;
    done += got;
  }
  return true;
}

bool FileReader::readAt(uint64_t offset, void* out, size_t n) const {
  auto* p = static_cast<char*>(out);
  for (size_t done = 0; done < n;) {
    const ssize_t got = ::pread(fd_.get(), p + done, n - done, static_cast<off_t>(offset + done));
    if (got > 0) {
      done += static_cast<size_t>(got);
      continue;
    }
    if (got == 0) return false;
    // After an interrupting signal done is unchanged, so the loop asks for the same offset again.
    if (errno != EINTR) throw Error("cannot read " + path_.string() + ": " + std::strerror(errno));
  }
  return true;
}

}  // namespace platform
