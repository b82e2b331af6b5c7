#pragma once

#include <vector>

#include "models/BaseModel.h"

namespace qwd {

class Image;
class ItemType;

// An exchange of the thieves' guild (collection "trades"): up to three item
// kinds given up and up to thirteen received, in fixed quantities per set.
class Trade : public BaseModel<Trade> {
 public:
  static constexpr const char* collectionName = "trades";
  static const Schema<Trade>& schema();

  Text staticID;
  double availableCount = kNaN;  // 0: no limit
  Text name;
  Text description;
  Text iconImageSIDOfItemsToGet;
  Text detailImageSIDOfItemsToGet;
  Text itemTypeSIDToGet;
  double quantityToGet = kNaN;
  Text itemTypeSIDToGet2;
  double quantityToGet2 = kNaN;
  Text itemTypeSIDToGet3;
  double quantityToGet3 = kNaN;
  Text itemTypeSIDToGet4;
  double quantityToGet4 = kNaN;
  Text itemTypeSIDToGet5;
  double quantityToGet5 = kNaN;
  Text itemTypeSIDToGet6;
  double quantityToGet6 = kNaN;
  Text itemTypeSIDToGet7;
  double quantityToGet7 = kNaN;
  Text itemTypeSIDToGet8;
  double quantityToGet8 = kNaN;
  Text itemTypeSIDToGet9;
  double quantityToGet9 = kNaN;
  Text itemTypeSIDToGet10;
  double quantityToGet10 = kNaN;
  Text itemTypeSIDToGet11;
  double quantityToGet11 = kNaN;
  Text itemTypeSIDToGet12;
  double quantityToGet12 = kNaN;
  Text itemTypeSIDToGet13;
  double quantityToGet13 = kNaN;
  Text itemTypeSIDRequired1;
  double quantity1 = kNaN;
  Text itemTypeSIDRequired2;
  double quantity2 = kNaN;
  Text itemTypeSIDRequired3;
  double quantity3 = kNaN;

  // Set by `build`. A slot takes part when its kind is not empty and its
  // quantity is a number other than 0; the i-th quantity belongs to the i-th
  // kind (null where the kind names no row).
  Ref<Image> iconImageOfItemsToGet;
  Ref<Image> detailImageOfItemsToGet;
  RefList<ItemType> itemTypesToGet;
  platform::Value quantitiesToGet;  // list of numbers
  RefList<ItemType> itemTypesRequired;
  platform::Value quantitiesRequired;  // list of numbers

  void build();

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
