#pragma once

#include <map>
#include <string>
#include <vector>

#include "models/BaseModel.h"
#include "models/NumberColumn.h"

namespace qwd {

// The experience keys of the card tables, in column order, and the growth
// types within each key. X(key) is expanded once per key.
#define QWD_GROWTH_KEYS(X) X(ESA) X(ESA2) X(N) X(HN) X(R) X(HR) X(SR) X(SSR) X(SH)

// The experience curve of the cards (collection "growth"): one row per card
// level, listed from level 1 upward without a gap, with the experience within
// the level and the total at which the next level begins for every pair of
// experience key and growth type. The row's key is the text of its level.
//
// `makeArrayOfExp`, run at the end of every pipeline run, turns the rows into
// the lookup tables that the owned cards and the card rows read; the tables go
// by row position (position i stands for level i + 1).
class Growth : public BaseModel<Growth> {
 public:
  static constexpr const char* collectionName = "growth";
  static const Schema<Growth>& schema();

  Text staticID;
  double level = kNaN;
#define QWD_GROWTH_EXP(K) double expOfRegular##K = kNaN, expOfFastSlow##K = kNaN, expOfSlowFast##K = kNaN;
#define QWD_GROWTH_TOTAL(K) \
  double expTotalOfRegular##K = kNaN, expTotalOfFastSlow##K = kNaN, expTotalOfSlowFast##K = kNaN;
  QWD_GROWTH_KEYS(QWD_GROWTH_EXP)
  QWD_GROWTH_KEYS(QWD_GROWTH_TOTAL)
#undef QWD_GROWTH_EXP
#undef QWD_GROWTH_TOTAL

  void afterColumns();

  // table[key][growth type] -> one number per row, in row order (read from
  // the rows the table was made from, which it keeps).
  using Column = NumberColumn<Growth>;
  using Table = std::map<std::string, std::map<std::string, Column>>;
  // Each row's `expTotalOf` + type + key minus 1: the highest total that still
  // belongs to the row's level. Empty until the first `makeArrayOfExp`.
  static inline Table expCeilOfEachLevel;
  // Each row's `expOf` + type + key: the experience from its level to the next.
  static inline Table arrayOfExpDiff;

  // Rebuilds both tables whole from the rows in memory.
  static void makeArrayOfExp();
  static void afterPipeline() { makeArrayOfExp(); }

  // The ceiling list of one key and growth type; empty when the tables lack it.
  static const Column& ceilings(std::string_view key, std::string_view growthType);

  // The stat gains of a level for the bonus-point allocation: six zeros for
  // every query.
  static std::vector<double> getParamArray(const platform::Record& query);

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
