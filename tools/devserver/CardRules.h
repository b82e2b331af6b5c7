#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace devserver {

// What the server checks of the card growth and sale calls against its own
// records: the levels of the cards from the bundled growth tables, the sale
// price, the most experience a fusion's fodder can give, and the recipe,
// price and level of a promotion. Each check returns the reason a request
// is impossible, or an empty text.
class CardRules {
 public:
  struct Kind {
    std::string rarity;
    std::string growthType;
    std::string attribute;
    double rankNum = 0;
    double maxLevelOfThisRank = 0;
    double effOfPrice = 0;
    double baseExpToGive = 0;
    std::string nextCardSID;
    std::vector<std::string> cardsToEvolve;
  };

  // Read once from the bundled collections.
  static const CardRules& instance();

  const Kind* kind(std::string_view cardSID) const;
  // The level of an owned-card record ("cardSID", "expTotal"); 0 for an
  // unknown card.
  double levelOf(const platform::Value& card) const;
  // The sum of level × price per level over the cards.
  double salePrice(const std::vector<const platform::Value*>& cards) const;
  // The most experience the fodder can give the target, every bonus of a
  // fusion counted (same element, same race, an excellent fusion).
  double mostFusionExp(const platform::Value& target, const std::vector<const platform::Value*>& fodder) const;
  // Why the promotion cannot be made, or "".
  std::string promotionFault(const platform::Value& target, const std::string& nextCardSID,
                             const std::vector<const platform::Value*>& consumed, double money) const;
  // Whether the request is one of the story's exchanges, which are no
  // promotion and go for nothing consumed and no money: the partner swap
  // (the knight PARTNER_BEFORE, which has no next rank, becomes
  // PARTNER_AFTER) and the tutorial's first contract (the starting leader
  // STARTING_LEADER becomes a card of the lot TUTORIAL_LOT).
  bool isStoryExchange(const platform::Value& target, const std::string& nextCardSID, size_t consumed,
                       double money) const;
  static constexpr const char* PARTNER_BEFORE = "card0037-1";
  static constexpr const char* PARTNER_AFTER = "card0038-1";
  static constexpr const char* STARTING_LEADER = "card0026-1";
  static constexpr const char* TUTORIAL_LOT = "gacha-tutorial";

 private:
  CardRules();
  std::map<std::string, Kind, std::less<>> kinds_;
  // Growth key ("N", "ESA2" ...) -> growth type -> the lowest total of each
  // level after the first.
  std::map<std::string, std::map<std::string, std::vector<double>>> totals_;
  std::vector<std::string> tutorialCards_;
  double effOfSameAttribute_ = 1;
  double effOfExcellent_ = 1;
};

}  // namespace devserver
