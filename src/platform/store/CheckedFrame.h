#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// Appends little-endian numbers, varints and counted texts to a byte vector.
class ByteAppender {
 public:
  explicit ByteAppender(std::vector<std::uint8_t>& out) : out_(out) {}

  void byte(std::uint8_t b) { out_.push_back(b); }
  // The low `size` bytes of `n`, lowest first.
  void fixed(std::uint64_t n, int size) {
    for (int i = 0; i < size; ++i) out_.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  }
  // Seven bits a byte, lowest first; the high bit says another byte follows.
  void varint(std::uint64_t n) {
    while (n >= 0x80) {
      out_.push_back(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    out_.push_back(static_cast<std::uint8_t>(n));
  }
  // The length as a varint, then the bytes.
  void text(std::string_view s) {
    varint(s.size());
    out_.insert(out_.end(), s.begin(), s.end());
  }
  void bytes(std::span<const std::uint8_t> b) {
    varint(b.size());
    out_.insert(out_.end(), b.begin(), b.end());
  }

 protected:
  std::vector<std::uint8_t>& out_;
};

// The self-checking frame of what the client keeps on the device: a magic of
// four bytes, a version byte, the payload's length (8 bytes), the payload and
// a CRC-32 of the payload.
class CheckedFrame {
 public:
  using Magic = std::array<std::uint8_t, 4>;
  static constexpr size_t kHeaderSize = 4 + 1 + 8;
  static constexpr size_t kTrailerSize = 4;

  // The payload of a frame being built: `payload` appends to it, `finish`
  // fills in its length and appends the checksum.
  static std::vector<std::uint8_t> begin(const Magic& magic, std::uint8_t version);
  static void finish(std::vector<std::uint8_t>& frame);

  // Why a frame was refused.
  enum class Fault { CutShort, OtherMagic, OtherVersion, WrongLength, Checksum };
  // The payload of `bytes` when it is exactly one intact frame of `magic`
  // and `version`, else the first fault found.
  static std::variant<std::span<const std::uint8_t>, Fault> open(std::span<const std::uint8_t> bytes,
                                                                  const Magic& magic, std::uint8_t version);
};

}  // namespace platform
