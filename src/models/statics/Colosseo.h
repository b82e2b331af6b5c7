#pragma once

#include <string_view>

#include "models/BaseModel.h"

namespace qwd {

class PartyOfEnemy;

// The enemy parties of one fight of one colosseum challenge (collection
// "colosseos"); the fight is numbered like the colosseum's missions.
class Colosseo : public BaseModel<Colosseo> {
 public:
  static constexpr const char* collectionName = "colosseos";
  static const Schema<Colosseo>& schema();

  Text staticID;
  Text challengeSID;
  double indexInDay = kNaN;
  Text partiesOfEnemyToBeSeenStr;
  RefList<PartyOfEnemy> partiesOfEnemyToBeSeen;

  void build();

  // The first row of challenge `challengeSID` whose `indexInDay` equals
  // `missionNumber`; null when none does.
  static Row getCurrentOneForTheMission(std::string_view challengeSID, double missionNumber);

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
