#pragma once

#include "models/BaseModel.h"

namespace qwd {

class Fortune;
class PartyOfEnemy;

// A colosseum challenge of one weekday (collection "challenges"): one to
// three boss parties and, paired with them by position, as many drop tables.
class Challenge : public BaseModel<Challenge> {
 public:
  static constexpr const char* collectionName = "challenges";
  static const Schema<Challenge>& schema();

  Text staticID;
  Text name;
  Text weekday;
  double difficulty = kNaN;
  double staminaNeeded = kNaN;
  Text attribute;
  Text partyOfEnemySIDAsBoss1, partyOfEnemySIDAsBoss2, partyOfEnemySIDAsBoss3;
  Text fortuneSIDForBoss1, fortuneSIDForBoss2, fortuneSIDForBoss3;

  // The non-empty slots in order, each looked up (null for an unknown key).
  RefList<PartyOfEnemy> partiesOfEnemyAsBoss;
  RefList<Fortune> fortunesForBoss;

  // Throws platform::Error "報酬が何も設定されていないチャレンジは認められません"
  // when no drop table is set, then "ボスの数とアイテムくじの数が一致していません"
  // when the numbers of bosses and drop tables differ.
  void build();

  // The challenges of today's weekday (`Utils::getWeekday`), in order.
  static Rows getTodays();

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
