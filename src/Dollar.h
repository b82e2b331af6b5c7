#pragma once

#include <string>
#include <string_view>

namespace qwd {

// The text hook `$` (a name C++ does not allow): every text the user sees
// passes through `Dollar::f`, which the shell installs as the text fields'
// hook (platform::TextField::setTextHook) when it is made, so that each text
// written into a field goes through it. One locale, "ja_JP"; nothing selects
// another.
class Dollar {
 public:
  Dollar() = delete;

  static constexpr std::string_view ja_JP = "ja_JP";
  static constexpr std::string_view en_US = "en_US";
  static constexpr std::string_view fr_FR = "fr_FR";
  static inline const std::string locale{ja_JP};

  // The text unchanged.
  static std::string f(std::string_view text) { return std::string(text); }
};

}  // namespace qwd
