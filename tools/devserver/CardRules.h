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

 private:
  CardRules();
  std::map<std::string, Kind, std::less<>> kinds_;
  // Growth key ("N", "ESA2" ...) -> growth type -> the lowest total of each
  // level after the first.
  std::map<std::string, std::map<std::string, std::vector<double>>> totals_;
  double effOfSameAttribute_ = 1;
  double effOfExcellent_ = 1;
};

}  // namespace devserver
