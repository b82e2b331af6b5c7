#pragma once

#include <cstdint>
#include <string_view>

namespace qwd {

// Weighs a text for the automatic choice of a dialog's box size.
class stringCounter {
 public:
  // The weight of UTF-8 `text`: line breaks, ASCII letters and digits and
  // the characters @ * _ + - . / weigh 0; any other single-byte character 1;
  // a character of more than one byte 2 (a byte that cannot start a UTF-8
  // character counts as such a character).
  int32_t xGetCharLength(std::string_view text) const;
};

}  // namespace qwd
