#pragma once

#include <string>
#include <vector>

#include "models/BaseModel.h"

namespace qwd {

class Item;

// A course of the training ground (collection "trainings"): a trial or the
// competition of a category.
class Training : public BaseModel<Training> {
 public:
  static constexpr const char* collectionName = "trainings";
  static const Schema<Training>& schema();

  Text staticID;
  Text category;
  Text typeOfTraining;
  Text name;
  Text description;
  double staminaToConsume = kNaN;
  Text itemSIDToGet;
  double numOfTasks = kNaN;
  Text raritiesStrOfGestures;
  double ratioOfTransparent = kNaN;
  Ref<Item> itemToGet;
  TextList raritiesOfGestures;

  void build();

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
