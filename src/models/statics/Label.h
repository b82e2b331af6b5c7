#pragma once

#include "models/BaseModel.h"

namespace qwd {

// A translation of one of the app's texts (collection "labels"), keyed by
// `filePath`, "-" and `ja_JP`. Kept and cached like every collection; nothing
// reads it.
class Label : public BaseModel<Label> {
 public:
  static constexpr const char* collectionName = "labels";
  static const Schema<Label>& schema();

  Text staticID;
  Text filePath;
  Text ja_JP;
  Text en_US;
  Text fr_FR;

  void afterColumns() { staticID = filePath.value_or("") + "-" + ja_JP.value_or(""); }

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
