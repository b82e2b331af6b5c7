#pragma once

namespace qwd {

// Symbols of rewards, currencies and the basic potions, as they appear in
// CSV cells and in the player record.
struct ItemName {
  static constexpr const char* CARD = "card";
  static constexpr const char* CREDIT = "credit";
  static constexpr const char* MONEY = "money";
  static constexpr const char* CRYSTAL = "crystal";
  static constexpr const char* POTION = "potion";
  static constexpr const char* HALF_POTION = "half_potion";
  static constexpr const char* SP_POTION = "sp_potion";
  static constexpr const char* HALF_SP_POTION = "half_sp_potion";
};

}  // namespace qwd
