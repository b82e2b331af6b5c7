#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace devserver {

// What the server needs of the master data, read once from the bundled
// collections: cards, the map, item kinds and the player level table.
class MasterRows {
 public:
  struct Card {
    double skillLevelMax = 0;
    double partySkillLevelMax = 0;
    double maxLevelOfThisRank = 0;
    double effOfPrice = 0;
  };
  struct Area {
    std::string staticID;
    std::vector<std::string> routeSIDs;
    std::vector<std::string> placeSIDs;
  };

  MasterRows();

  const Card* card(std::string_view cardSID) const;
  bool hasPlace(std::string_view placeSID) const;
  bool hasRoute(std::string_view routeSID) const;
  bool hasArea(std::string_view areaSID) const;
  bool hasItemType(std::string_view itemTypeSID) const;
  // The item kind's sale price, 0 when it has none.
  double itemPrice(std::string_view itemTypeSID) const;
  // Areas by their index, each with its routes and places in catalogue order.
  const std::vector<Area>& areas() const { return areas_; }
  // 1 + the number of level rows whose "expTotalNeededForNext" is at most
  // `expTotal`.
  int level(double expTotal) const;
  // "staminaMax" of the level's row (20 when the table has no such row).
  double staminaMax(int level) const;
  // The place's "minLevelInBar" and "maxLevelInBar".
  std::pair<double, double> barLevels(std::string_view placeSID) const;

 private:
  std::map<std::string, Card, std::less<>> cards_;
  std::map<std::string, double, std::less<>> itemPrices_;
  std::map<std::string, std::pair<double, double>, std::less<>> places_;
  std::map<std::string, std::string, std::less<>> routes_;
  std::vector<Area> areas_;
  std::vector<std::pair<double, double>> levels_;  // expTotalNeededForNext, staminaMax
};

}  // namespace devserver
