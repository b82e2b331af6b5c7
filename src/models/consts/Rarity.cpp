/*
 * Derives table keys, stars and sort ranks from rarity symbols.
 */
#include "models/consts/Rarity.h"

namespace qwd {

std::string Rarity::rarityAndType(std::string_view rarity, double rankNum) {
  if (rarity == ESA && rankNum == 2) return "ESA2";
  return std::string(rarity);
}

std::string Rarity::getStarStringAsRarity(std::string_view rarity) {
  // SH is at position 7 of `all`, so without this exit it would get seven stars.
  if (rarity == SH) return "";
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] != rarity) continue;
    std::string out;
    // SSR, at position 6, gets six.
    for (size_t k = 0; k < i; ++k) out += "★";
    return out;
  }
  return "";
}

int Rarity::getOrderOfRarity(std::string_view rarity) {
  for (size_t i = 0; i < low2high.size(); ++i)
    if (low2high[i] == rarity) return static_cast<int>(i);
  return -1;
}

}  // namespace qwd
