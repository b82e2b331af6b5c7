#pragma once

#include <array>
#include <string_view>

namespace qwd {

// The growth types of cards; each selects a column family of the growth table.
struct TypeOfGrowth {
  static constexpr const char* REGULAR = "Regular";
  static constexpr const char* FASTSLOW = "FastSlow";
  static constexpr const char* SLOWFAST = "SlowFast";
  static constexpr std::array<std::string_view, 3> all = {REGULAR, FASTSLOW, SLOWFAST};
};

}  // namespace qwd
