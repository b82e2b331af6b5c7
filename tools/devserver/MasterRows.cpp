/*
 * Builds lookup tables from the bundled collections once, in the constructor, and answers queries
 * from them. Areas are loaded before routes and places, because those are appended to the area
 * they name. The level table keeps its rows in catalogue order; level counts rows in it and
 * staminaMax takes such a count as a position. Card, price, area and bar level queries for an
 * unknown ID give null, 0 or false instead of failing.
 */
#include "MasterRows.h"

#include <algorithm>
#include <cmath>

#include "BundledData.h"

namespace devserver {

namespace {
// Reads a number whether the row holds it as a number or as text. What ends as NaN is returned as
// 0.
double number(const platform::Record& row, std::string_view key) {
  const platform::Value& v = row.get(key);
  double n = v.isText() ? platform::textToNumber(v.asText()) : v.numberOr(NAN);
  return std::isnan(n) ? 0 : n;
}
std::string text(const platform::Record& row, std::string_view key) { return row.get(key).textOr(""); }
}  // namespace

MasterRows::MasterRows() {
  for (const auto& row : BundledData::rows("cards")) {
    cards_[text(row, "staticID")] = Card{number(row, "skillLevelMax"), number(row, "partySkillLevelMax"),
                                         number(row, "maxLevelOfThisRank"), number(row, "effOfPrice")};
  }
  for (const auto& row : BundledData::rows("itemtypes")) itemPrices_[text(row, "staticID")] = number(row, "price");

  std::vector<std::pair<double, Area>> byIndex;
  for (const auto& row : BundledData::rows("areas")) byIndex.push_back({number(row, "index"), Area{text(row, "staticID"), {}, {}}});
  std::stable_sort(byIndex.begin(), byIndex.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& entry : byIndex) areas_.push_back(std::move(entry.second));
  // Points into areas_, which no longer grows once this is used. A route or place of an unknown
  // area is still entered in its own map.
  auto areaOf = [this](const std::string& id) -> Area* {
    for (auto& a : areas_)
      if (a.staticID == id) return &a;
    return nullptr;
  };
  for (const auto& row : BundledData::rows("routes")) {
    routes_[text(row, "staticID")] = text(row, "areaSID");
    if (Area* a = areaOf(text(row, "areaSID"))) a->routeSIDs.push_back(text(row, "staticID"));
  }
  for (const auto& row : BundledData::rows("places")) {
    places_[text(row, "staticID")] = {number(row, "minLevelInBar"), number(row, "maxLevelInBar")};
    if (Area* a = areaOf(text(row, "areaSID"))) a->placeSIDs.push_back(text(row, "staticID"));
  }
  for (const auto& row : BundledData::rows("growthofuser"))
    levels_.push_back({number(row, "expTotalNeededForNext"), number(row, "staminaMax")});
}

const MasterRows::Card* MasterRows::card(std::string_view cardSID) const {
  auto it = cards_.find(cardSID);
  return it == cards_.end() ? nullptr : &it->second;
}
bool MasterRows::hasPlace(std::string_view id) const { return places_.count(id) > 0; }
bool MasterRows::hasRoute(std::string_view id) const { return routes_.count(id) > 0; }
bool MasterRows::hasArea(std::string_view id) const {
  return std::any_of(areas_.begin(), areas_.end(), [&](const Area& a) { return a.staticID == id; });
}
bool MasterRows::hasItemType(std::string_view id) const { return itemPrices_.count(id) > 0; }
double MasterRows::itemPrice(std::string_view id) const {
  auto it = itemPrices_.find(id);
  return it == itemPrices_.end() ? 0 : it->second;
}

int MasterRows::level(double expTotal) const {
  int n = 1;
  // With rows needing 10, 30 and 60, a total of 30 meets two of them and gives level 3.
  for (const auto& row : levels_)
    if (row.first <= expTotal) ++n;
  return n;
}

// Level 1 is the first row. level() can return one more than the number of rows; that level takes
// the last row's value.
double MasterRows::staminaMax(int level) const {
  if (level >= 1 && static_cast<size_t>(level) <= levels_.size()) return levels_[static_cast<size_t>(level) - 1].second;
  return levels_.empty() ? 20 : levels_.back().second;
}

std::pair<double, double> MasterRows::barLevels(std::string_view placeSID) const {
  auto it = places_.find(placeSID);
  return it == places_.end() ? std::pair<double, double>{0, 0} : it->second;
}

}  // namespace devserver
