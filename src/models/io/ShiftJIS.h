#pragma once

#include <string>
#include <string_view>

namespace qwd {

// Conversion of Shift_JIS text (the Windows code page 932 form, which the
// master-data tools write) to UTF-8.
class ShiftJIS {
 public:
  ShiftJIS() = delete;

  // The UTF-8 form of `text`. Throws platform::Error naming the byte
  // offset when `text` is not Shift_JIS.
  static std::string toUTF8(std::string_view text);

  // True when a "Content-Type" value names Shift_JIS as its charset.
  static bool isCharsetOf(std::string_view contentType);
};

}  // namespace qwd
