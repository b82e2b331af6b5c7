#pragma once

#include <optional>
#include <string_view>

namespace qwd {

// The seven elements and the element table of every hit: the factor by the
// attacker's element (row) and the target's element (column).
class BattleElement {
 public:
  // "fire", "water", "earth", "wind", "light", "dark", "none" are 0 to 6.
  static constexpr int kCount = 7;

  // The element's row and column; nullopt for any other text.
  static std::optional<int> index(std::string_view element);
  static bool known(std::string_view element) { return index(element).has_value(); }
  // The table's factor; nullopt when either text is not one of the seven.
  static std::optional<double> factor(std::string_view attacker, std::string_view target);
};

}  // namespace qwd
