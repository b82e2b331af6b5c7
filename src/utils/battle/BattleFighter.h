#pragma once

#include <string>

namespace qwd {

// What the battle rules read of one card of the party or one enemy. Texts
// are the master data's own ("thief", "fire", "human" …); `stars` is the
// rarity's star count (N 1 … SSR 6, ESA and SH 0). `poison` and
// `paralysis` are an enemy's strengths (0 for none); `heals` marks an enemy
// whose special is the healing spell.
struct BattleFighter {
  std::string name;
  std::string style;
  std::string element;
  std::string variety;  // enemies only
  double attack = 0;
  double defence = 0;
  double agility = 0;
  double hp = 0;
  double intelligence = 0;
  double piety = 0;
  int stars = 0;
  int poison = 0;     // enemies only
  int paralysis = 0;  // enemies only
  bool heals = false;  // enemies only

  friend bool operator==(const BattleFighter&, const BattleFighter&) = default;
};

}  // namespace qwd
