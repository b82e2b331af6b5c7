#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "models/BaseModel.h"

namespace qwd {

class Card;
class RandomUniformedPercent;

// A card draw table (collection "lots"): nine groups of cards, each with a
// weight. A draw picks a group by the weights (whole slots per weight), then
// a card of that group with equal chances. Every draw table shares one
// chooser; each draw passes its own nine weights, so draws are independent.
class Lot : public BaseModel<Lot> {
 public:
  static constexpr const char* collectionName = "lots";
  static const Schema<Lot>& schema();

  static constexpr size_t kGroups = 9;
  // The group names, in the order of the weights and card lists.
  static constexpr std::array<std::string_view, kGroups> groupNames = {"ESA1", "ESA2", "N",  "HN", "R",
                                                                       "HR",   "SR",   "SSR", "SH"};

  Text staticID;
  Text name;
  double ratioOfESA1 = kNaN, ratioOfESA2 = kNaN, ratioOfN = kNaN, ratioOfHN = kNaN, ratioOfR = kNaN,
         ratioOfHR = kNaN, ratioOfSR = kNaN, ratioOfSSR = kNaN, ratioOfSH = kNaN;
  Text cardSIDsOfESA1, cardSIDsOfESA2, cardSIDsOfN, cardSIDsOfHN, cardSIDsOfR, cardSIDsOfHR, cardSIDsOfSR,
      cardSIDsOfSSR, cardSIDsOfSH;
  RefList<Card> cardsOfESA1, cardsOfESA2, cardsOfN, cardsOfHN, cardsOfR, cardsOfHR, cardsOfSR, cardsOfSSR, cardsOfSH;

  void build();

  // The nine weights in group order.
  std::array<double, kGroups> ratios() const;
  // The card list of group `index` (0 to 8).
  const RefList<Card>& cardsOfGroup(size_t index) const;

  // Draws trunc(num) cards (none for 0 or less), in draw order, repeats
  // allowed. A draw that lands on a group without cards, or a null entry,
  // yields null; weights that give no slot at all yield null for every draw.
  std::vector<std::shared_ptr<Card>> pick(double num) const;
  // The name of the heaviest group (the first on a tie).
  std::string getRarityOrTypeOfMajority() const;
  // The icon frame label of the heaviest group's first card; "" when the
  // group is empty or its first entry names no card.
  std::string getFrameLabelOfIconOfMajority() const;

  // Replaces the shared chooser by one seeded with `seed`, so the group draws
  // that follow repeat from run to run.
  static void seedChooser(double seed);
  // Drops the shared chooser; the next draw makes a new one seeded from the
  // random source, as at process start.
  static void resetChooser();

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;

 private:
  size_t majorityIndex() const;
  static RandomUniformedPercent& chooser();
  static std::unique_ptr<RandomUniformedPercent>& chooserSlot();
};

}  // namespace qwd
