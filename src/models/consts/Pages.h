#pragma once

#include <array>
#include <string_view>

namespace qwd {

// The page categories of the six tabs of the bottom menu, in tab order.
struct Pages {
  static constexpr std::array<std::string_view, 6> mainPageArray = {"game", "item", "shop", "gacha", "friend", "etc"};
};

}  // namespace qwd
