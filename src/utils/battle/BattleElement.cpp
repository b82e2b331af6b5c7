#include "utils/battle/BattleElement.h"

#include <array>

namespace qwd {

namespace {

constexpr std::array<std::string_view, BattleElement::kCount> kNames = {"fire",  "water", "earth", "wind",
                                                                         "light", "dark",  "none"};

// Row: attacker, column: target, both in the order of kNames.
constexpr double kTable[BattleElement::kCount][BattleElement::kCount] = {
    // fire water earth wind light dark none
    {0.9, 0.8, 1.0, 1.2, 0.8, 0.8, 0.8},  // fire
    {1.2, 0.9, 0.8, 1.0, 0.8, 0.8, 0.8},  // water
    {1.0, 1.2, 0.9, 0.8, 0.8, 0.8, 0.8},  // earth
    {0.8, 1.0, 1.2, 0.9, 0.8, 0.8, 0.8},  // wind
    {1.0, 1.0, 1.0, 1.0, 0.8, 1.2, 0.8},  // light
    {1.0, 1.0, 1.0, 1.0, 1.2, 0.9, 0.8},  // dark
    {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.9},  // none
};

}  // namespace

std::optional<int> BattleElement::index(std::string_view element) {
  for (int i = 0; i < kCount; ++i) {
    if (kNames[i] == element) return i;
  }
  return std::nullopt;
}

std::optional<double> BattleElement::factor(std::string_view attacker, std::string_view target) {
  const auto row = index(attacker);
  const auto column = index(target);
  if (!row || !column) return std::nullopt;
  return kTable[*row][*column];
}

}  // namespace qwd
