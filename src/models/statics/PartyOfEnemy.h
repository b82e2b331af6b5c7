#pragma once

#include "models/BaseModel.h"

namespace qwd {

class Enemy;
class Fortune;

// An enemy party (collection "partiesofenemy"): up to six monsters and the
// drop table of a win against it.
class PartyOfEnemy : public BaseModel<PartyOfEnemy> {
 public:
  static constexpr const char* collectionName = "partiesofenemy";
  static const Schema<PartyOfEnemy>& schema();

  Text staticID;
  Text name;
  Text enemySID1, enemySID2, enemySID3, enemySID4, enemySID5, enemySID6;
  Text fortuneSID;

  // Set by `build`.
  Ref<Enemy> enemy1, enemy2, enemy3, enemy4, enemy5, enemy6;
  // The monsters found, in slot order; empty and unknown slots left out.
  RefList<Enemy> enemies;
  Ref<Fortune> fortune;

  void build();

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
