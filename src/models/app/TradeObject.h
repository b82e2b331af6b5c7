#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace qwd {

class Image;
class ItemType;
class Trade;

// One exchange of the thieves' guild with what its pages show: the kinds
// given and taken with their quantities per exchange.
class TradeObject {
 public:
  // The object of a trade row. Throws platform::Error when a slot names an
  // item kind the master data do not know.
  static TradeObject of(const Trade& trade);

  // The list the trade belongs to: "etc" when it gives more than one kind,
  // else the single kind's `effect`.
  std::string listKind() const;

  std::string staticID;
  // 0 for no limit.
  double availableCount = 0;
  std::string name;
  std::string description;
  // The trade's own pictures, or null.
  std::shared_ptr<Image> iconImageOfItemsToGet;
  std::shared_ptr<Image> detailImageOfItemsToGet;
  std::vector<std::shared_ptr<const ItemType>> itemTypesToGet;
  std::vector<double> quantitiesToGet;
  double quantityToGet = 0;
  std::vector<std::shared_ptr<const ItemType>> itemTypesRequired;
  std::vector<double> quantitiesRequired;
  // Keys the screens add.
  platform::Record extra;
};

}  // namespace qwd
