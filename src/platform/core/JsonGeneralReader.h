#pragma once

#include <string_view>

#include "platform/core/Value.h"

namespace platform {

// Reads any JSON text the grammar allows, integers past 64 bits included,
// and refuses a malformed one with a message that says where and why. Slower
// than JsonFastReader: it reads the texts that reader declines.
class JsonGeneralReader {
 public:
  // The value of `text`, built as JsonShape says; a UTF-8 byte order mark in
  // front is skipped. Throws platform::Error ("malformed JSON: ...") on
  // malformed text, a NUL byte anywhere, a date out of range and nesting
  // deeper than JsonShape::kMaxDepth.
  static Value read(std::string_view text);
};

}  // namespace platform
