#pragma once

#include "models/BaseModel.h"

namespace qwd {

// A trap met on a floor (collection "traps"): kind number, level and rank.
class Trap : public BaseModel<Trap> {
 public:
  static constexpr const char* collectionName = "traps";
  static const Schema<Trap>& schema();

  Text staticID;
  Text name;
  double typeNumber = kNaN;
  double level = kNaN;
  double rank = kNaN;

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
