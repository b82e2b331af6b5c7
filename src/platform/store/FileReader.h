#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/store/FileDescriptor.h"

namespace platform {

// Reads a regular file front to back in pieces of known size, straight into
// the caller's memory (a file read in parts: a header that says how long the
// parts are, then the parts).
class FileReader {
 public:
  // The file open for reading, or nullopt when there is no such file.
  // Throws platform::Error when it exists but cannot be opened or is not a
  // regular file. Anything else in its place (a FIFO, a device, a socket)
  // is refused without blocking and without being read.
  static std::optional<FileReader> open(const std::filesystem::path& path);

  // The file's size when it was opened.
  uint64_t size() const noexcept { return size_; }
  // The bytes not read yet, by that size.
  uint64_t remaining() const noexcept { return at_ < size_ ? size_ - at_ : 0; }

  // Reads the next `n` bytes into `out`. False when the file ends first
  // (it shrank since it was opened); throws platform::Error on a read error.
  bool read(void* out, size_t n);
  // Reads up to `n` of the next bytes into `out` (past the size at opening
  // too, should the file have grown); 0 at the end. Throws platform::Error on
  // a read error.
  size_t readSome(void* out, size_t n);
  // Reads the `n` bytes at `offset` into `out`, wherever the reading stands
  // (which it leaves where it is): several threads may read one file so at
  // once. False when the file ends first; throws platform::Error on a read
  // error.
  bool readAt(uint64_t offset, void* out, size_t n) const;
  // Every byte from here to the end, past the size at opening too should the
  // file have grown, as a std::string or a std::vector<std::uint8_t>. Throws
  // platform::Error on a read error.
  template <class Bytes>
  Bytes readRest() {
    Bytes out(static_cast<size_t>(remaining()) + 1, 0);
    size_t done = 0;
    for (;;) {
      if (done == out.size()) out.resize(out.size() * 2);
      const size_t n = readSome(out.data() + done, out.size() - done);
      if (n == 0) break;
      done += n;
    }
    out.resize(done);
    return out;
  }

 private:
  FileReader(FileDescriptor fd, uint64_t size, std::filesystem::path path)
      : fd_(std::move(fd)), size_(size), path_(std::move(path)) {}
  FileDescriptor fd_;
  uint64_t size_;
  uint64_t at_ = 0;
  std::filesystem::path path_;
};

}  // namespace platform
