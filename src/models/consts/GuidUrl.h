#pragma once

#include <array>
#include <string>

namespace qwd {

// The addresses of the colosseum guide pages, one per local weekday
// (0 Sunday ... 6 Saturday). Settings, copied in by the configuration.
struct GuidUrl {
  static inline std::array<std::string, 7> colosseoPageUrlArray;
  // The page of weekday `weekday` (0 Sunday ... 6 Saturday); "" outside 0..6.
  static std::string pageFor(int weekday) {
    return weekday >= 0 && weekday < 7 ? colosseoPageUrlArray[static_cast<size_t>(weekday)] : std::string();
  }
};

}  // namespace qwd
