#pragma once

#include <string>
#include <vector>

#include "models/BaseModel.h"

namespace qwd {

class Image;
class PartyOfEnemy;

// A scripted story battle started by a story event (collection "battles").
class Battle : public BaseModel<Battle> {
 public:
  static constexpr const char* collectionName = "battles";
  static const Schema<Battle>& schema();

  Text staticID;
  Text name;
  double staminaNeeded = kNaN;
  Text imageSIDsOfBackgroundStr;
  Text partiesOfEnemyToBeSeenStr;
  Text battleSound;

  TextList imageSIDsOfBackground;
  RefList<Image> imagesOfBackground;
  // In order; the first is also the boss party.
  RefList<PartyOfEnemy> partiesOfEnemyToBeSeen;

  void build();

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
