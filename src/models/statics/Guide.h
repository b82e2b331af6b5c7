#pragma once

#include <string>
#include <utility>
#include <vector>

#include "models/BaseModel.h"

namespace qwd {

class Place;

// An explanation of one place in up to eight balloons, told once in its base
// camp (collection "guides"). The row's key is its `placeSID`, so the
// dictionary holds the last guide of each place.
class Guide : public BaseModel<Guide> {
 public:
  static constexpr const char* collectionName = "guides";
  static const Schema<Guide>& schema();
  static constexpr int numberOfBaloons = 8;

  Text staticID;  // always `placeSID`
  Text placeSID;
  Text text1, text2, text3, text4, text5, text6, text7, text8;
  Text face1, face2, face3, face4, face5, face6, face7, face8;
  Ref<Place> place;

  void afterColumns() { staticID = placeSID; }
  void build();

  std::vector<std::string> toArray() const;
  // The balloons as (text, face) pairs (see `columns::balloonPairs`).
  std::vector<std::pair<std::string, std::string>> getPairs() const;

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
