#pragma once

#include <array>
#include <string_view>

namespace qwd {

// The page constants. view/setup/Pages.h adds one name per page.
namespace Pages {
// The page categories of the six tabs of the bottom menu, in tab order.
inline constexpr std::array<std::string_view, 6> mainPageArray = {"game", "item", "shop", "gacha", "friend", "etc"};
}  // namespace Pages

}  // namespace qwd
