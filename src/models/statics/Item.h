#pragma once

#include "models/BaseModel.h"

namespace qwd {

class ItemType;

// An item set: one item kind and a quantity, handed over as a reward or asked
// for as a price (collection "items").
class Item : public BaseModel<Item> {
 public:
  static constexpr const char* collectionName = "items";
  static const Schema<Item>& schema();

  Text staticID;
  Text name;
  Text itemTypeSID;
  double quantity = kNaN;
  Text mcStr;
  Ref<ItemType> itemType;

  void build();

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
