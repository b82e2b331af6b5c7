#pragma once

#include <vector>

#include "models/BaseModel.h"

namespace qwd {

// The player's level curve (collection "growthofuser"): one row per player
// level, listed from level 1 upward, with the team cost capacity, the stamina
// maximum and the friend list maximum of that level. The row's key is the
// text of its level.
class GrowthOfUser : public BaseModel<GrowthOfUser> {
 public:
  static constexpr const char* collectionName = "growthofuser";
  static const Schema<GrowthOfUser>& schema();

  Text staticID;
  double level = kNaN;
  double expDiffNeededForNext = kNaN;
  double expTotalNeededForNext = kNaN;
  double capacityOfCost = kNaN;
  double staminaMax = kNaN;
  double friendListMax = kNaN;

  void afterColumns();

  // -1, then each row's `expTotalNeededForNext` minus 1, in row order: entry
  // k (k >= 1) is the highest total that still belongs to level k. Empty
  // until the first `makeExpCeilOfEachLevel`.
  static inline std::vector<double> expCeilOfEachLevel;

  static void makeExpCeilOfEachLevel();
  static void afterPipeline() { makeExpCeilOfEachLevel(); }

  // The player level of a total experience: 1 below the first row's
  // `expTotalNeededForNext`, k + 1 from row k's on, n + 1 from the last row's
  // on (n rows).
  static double getCurrentLevel(double expTotal);
  // The experience gained within `level`: the total minus the total at which
  // the level begins (the total itself at level 1). NaN for a level the
  // table does not reach.
  static double getCurrentExpDiff(double expTotal, double level);

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
};

}  // namespace qwd
