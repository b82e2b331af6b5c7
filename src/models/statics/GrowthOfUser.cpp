/*
 * Declares the columns of the player level curve and answers level questions from one sorted list
 * of ceilings. `makeExpCeilOfEachLevel` must run after the rows are loaded, and both lookups read
 * the list it leaves behind.
 */
#include "models/statics/GrowthOfUser.h"

#include <algorithm>
#include <cmath>

namespace qwd {

const Schema<GrowthOfUser>& GrowthOfUser::schema() {
  using F = Fields<GrowthOfUser>;
  using G = GrowthOfUser;
  static const Schema<GrowthOfUser> s(collectionName, {
                                                          F::col("level", &G::level),
                                                          F::col("expDiffNeededForNext", &G::expDiffNeededForNext),
                                                          F::col("expTotalNeededForNext", &G::expTotalNeededForNext),
                                                          F::col("capacityOfCost", &G::capacityOfCost),
                                                          F::col("staminaMax", &G::staminaMax),
                                                          F::col("friendListMax", &G::friendListMax),
                                                          F::derived("staticID", &G::staticID),
                                                      });
  return s;
}

void GrowthOfUser::afterColumns() { staticID = platform::numberToText(level); }

void GrowthOfUser::makeExpCeilOfEachLevel() {
  // The leading -1 makes level 1 begin at -1 + 1 = 0, so `getCurrentExpDiff` needs no special case
  // for it.
  std::vector<double> ceil{-1};
  ceil.reserve(instances().size() + 1);
  for (const auto& row : instances()) ceil.push_back(row->expTotalNeededForNext - 1);
  expCeilOfEachLevel = std::move(ceil);
}

double GrowthOfUser::getCurrentLevel(double expTotal) {
  const auto& c = expCeilOfEachLevel;
  // The binary search needs totals that ascend by row. With totals 100 and 300 the list is -1, 99,
  // 299: experience 99 finds index 1, and 100 finds index 2. Index 0 (an empty list, or experience
  // of -1 or less) becomes level 1.
  auto i = static_cast<double>(std::lower_bound(c.begin(), c.end(), expTotal) - c.begin());
  return i == 0 ? 1 : i;
}

double GrowthOfUser::getCurrentExpDiff(double expTotal, double level) {
  const auto& c = expCeilOfEachLevel;
  double at = level - 1;
  // The negated comparison also catches NaN, and the floor test refuses fractional levels before
  // the cast to an index.
  if (!(at >= 0) || at >= static_cast<double>(c.size()) || at != std::floor(at)) return kNaN;
  return expTotal - (c[static_cast<size_t>(at)] + 1);
}

}  // namespace qwd
