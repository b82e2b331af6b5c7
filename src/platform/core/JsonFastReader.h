#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Value.h"

namespace platform {

// Reads well-formed JSON text quickly (a large player reply is its hot
// path) and declines what it does not read: malformed text, integers past
// 64 bits, nesting past its parser's own depth and texts past 4 GB. What it
// reads is the value JsonGeneralReader would build from the same text.
class JsonFastReader {
 public:
  // The value of `text`, built as JsonShape says (a UTF-8 byte order mark in
  // front is skipped), or nullopt when the text is declined. Throws
  // platform::Error for well-formed text JsonShape refuses (a date out of
  // range, nesting deeper than JsonShape::kMaxDepth).
  static std::optional<Value> read(std::string_view text);
};

}  // namespace platform
