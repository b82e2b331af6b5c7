#pragma once

#include "models/BaseModel.h"

namespace qwd {

class Job;

// The title text of one pair of job and rarity (collection "titles").
class Title : public BaseModel<Title> {
 public:
  static constexpr const char* collectionName = "titles";
  static const Schema<Title>& schema();

  Text staticID;
  Text name;
  Text jobSID;
  Text rarity;
  Ref<Job> job;

  // Resolves `job` (null when `jobSID` names no job).
  void build();

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
