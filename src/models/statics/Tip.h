#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/BaseModel.h"

namespace qwd {

class Area;

// A hint of up to eight balloons told in the base camp of the areas it names
// (collection "tips").
class Tip : public BaseModel<Tip> {
 public:
  static constexpr const char* collectionName = "tips";
  static const Schema<Tip>& schema();
  static constexpr int numberOfBaloons = 8;

  Text staticID;
  Text areaSIDsStr;
  Text category;
  Text line1, line2, line3, line4, line5, line6, line7, line8;
  Text face1, face2, face3, face4, face5, face6, face7, face8;

  TextList areaSIDs;
  RefList<Area> areas;

  void build();

  // The non-empty lines in order.
  std::vector<std::string> toArray() const;
  // The balloons as (text, face) pairs (see `columns::balloonPairs`).
  std::vector<std::pair<std::string, std::string>> getPairs() const;

  // The tips, in file order, whose areas include `areaSID` (entries that
  // name no area are skipped).
  static Rows filterByAreaSID(std::string_view areaSID);

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
