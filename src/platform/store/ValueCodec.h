#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

// A compact, typed and self-checking byte form of a Value, for what the
// client stores on the device. Every kind survives a round trip: absent and
// null stay apart (also inside lists), dates stay dates, records keep their
// key order.
//
// Layout: the magic "QWDV", a version byte, the payload length (8 bytes),
// the payload, and a CRC-32 of the payload. A form of another version, or one
// cut short or changed, does not unpack.
class ValueCodec {
 public:
  static constexpr std::uint8_t kVersion = 1;
  // Deeper nesting is refused both ways, so that no input can exhaust the stack.
  static constexpr int kMaxDepth = 512;

  // Throws platform::Error when `value` nests deeper than kMaxDepth.
  static std::vector<std::uint8_t> pack(const Value& value);

  // The value packed in `bytes`. Throws platform::Error saying what is wrong
  // unless `bytes` is exactly one packed value of this version.
  static Value unpack(std::span<const std::uint8_t> bytes);
};

}  // namespace platform
