#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qwd {

// The rarities of cards and their orders.
struct Rarity {
  static constexpr const char* ESA = "ESA";
  static constexpr const char* N = "N";
  static constexpr const char* HN = "HN";
  static constexpr const char* R = "R";
  static constexpr const char* HR = "HR";
  static constexpr const char* SR = "SR";
  static constexpr const char* SSR = "SSR";
  static constexpr const char* SH = "SH";
  static constexpr const char* MON = "MON";

  // Every card rarity; the position is the number of stars.
  static constexpr std::array<std::string_view, 8> all = {"ESA", "N", "HN", "R", "HR", "SR", "SSR", "SH"};
  // Order of value, lowest first.
  static constexpr std::array<std::string_view, 8> low2high = {"SH", "ESA", "N", "HN", "R", "HR", "SR", "SSR"};
  static constexpr std::array<std::string_view, 6> regulars = {"N", "HN", "R", "HR", "SR", "SSR"};

  // "ESA2" for rarity ESA with rank number 2, else the rarity: the key of
  // the growth tables.
  static std::string rarityAndType(std::string_view rarity, double rankNum);
  template <class CardRow>
  static std::string rarityAndType(const CardRow& card) {
    return rarityAndType(card.rarity ? std::string_view(*card.rarity) : std::string_view(), card.rankNum);
  }
  // "★" once per position in `all` (none for ESA); "" for SH and any value
  // that is not a card rarity.
  static std::string getStarStringAsRarity(std::string_view rarity);
  // The position in `low2high`; -1 for a value not listed.
  static int getOrderOfRarity(std::string_view rarity);
};

}  // namespace qwd
