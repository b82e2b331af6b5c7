/*
 * Builds and verifies checksummed frames around a payload. `begin` writes the header with a zero
 * length, the caller appends the payload, and `finish` completes the frame and must run once,
 * last. `open` checks the same layout in reverse without copying.
 */
#include "platform/store/CheckedFrame.h"

#include <algorithm>

#include "platform/store/Crc32.h"

namespace platform {

namespace {

std::uint64_t readFixed(std::span<const std::uint8_t> bytes, size_t at, int size) {
  std::uint64_t n = 0;
  for (int i = 0; i < size; ++i) n |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
  return n;
}

}  // namespace

std::vector<std::uint8_t> CheckedFrame::begin(const Magic& magic, std::uint8_t version) {
  std::vector<std::uint8_t> frame(magic.begin(), magic.end());
  ByteAppender w(frame);
  w.byte(version);
  w.fixed(0, 8);
  return frame;
}

void CheckedFrame::finish(std::vector<std::uint8_t>& frame) {
  // Taken before the checksum is appended: a 16-byte frame holds 16 - 13 = 3 payload bytes.
  const std::uint64_t length = frame.size() - kHeaderSize;
  for (int i = 0; i < 8; ++i) frame[5 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  const std::uint32_t sum = crc32(std::span<const std::uint8_t>(frame).subspan(kHeaderSize));
  ByteAppender(frame).fixed(sum, 4);
}

std::variant<std::span<const std::uint8_t>, CheckedFrame::Fault> CheckedFrame::open(
    std::span<const std::uint8_t> bytes, const Magic& magic, std::uint8_t version) {
  // Comes first so that later reads stay in bounds and the subtraction in the length check cannot
  // wrap.
  if (bytes.size() < kHeaderSize + kTrailerSize) return Fault::CutShort;
  if (!std::equal(magic.begin(), magic.end(), bytes.begin())) return Fault::OtherMagic;
  if (bytes[magic.size()] != version) return Fault::OtherVersion;
  const std::uint64_t length = readFixed(bytes, magic.size() + 1, 8);
  if (length != bytes.size() - kHeaderSize - kTrailerSize) return Fault::WrongLength;
  const auto payload = bytes.subspan(kHeaderSize, static_cast<size_t>(length));
  if (crc32(payload) != static_cast<std::uint32_t>(readFixed(bytes, kHeaderSize + payload.size(), 4)))
    return Fault::Checksum;
  // A view into `bytes`, valid only as long as the caller's buffer.
  return payload;
}

}  // namespace platform
