#pragma once

#include "models/BaseModel.h"

namespace qwd {

class Job;

// The display name of one rank number of one job (collection "ranks"). Rank
// rows have no identifier: every row is keyed by the empty text, so the
// dictionary holds only the last row and the class offers no `findOneBySID`.
class Rank : public BaseModel<Rank> {
 public:
  static constexpr const char* collectionName = "ranks";
  static const Schema<Rank>& schema();

  Text staticID = std::string();
  Text name;
  Text jobSID;
  // Kept as text; loosely equal to a card's numeric `rankNum`.
  Text rankNum;
  Ref<Job> job;

  void afterColumns() { staticID = std::string(); }
  void build();

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
