/*
 * Copies a trade row into a value the exchange pages can read, resolving its item kinds and
 * pictures on the way. An unknown item kind aborts the conversion, whereas a missing picture just
 * stays null.
 */
#include "models/app/TradeObject.h"

#include <cmath>

#include "models/statics/Image.h"
#include "models/statics/ItemType.h"
#include "models/statics/Trade.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

std::vector<std::shared_ptr<const ItemType>> kinds(const Trade& trade, const RefList<ItemType>& refs) {
  std::vector<std::shared_ptr<const ItemType>> out;
  for (const auto& ref : refs) {
    auto row = ref.row();
    // The message carries both the trade id and the unresolved key, which identify the faulty
    // entry in the data.
    if (!row) throw platform::Error("交換の品目がありません: " + trade.staticID.str() + " " + ref.key().str());
    out.push_back(std::move(row));
  }
  return out;
}

std::vector<double> numbers(const platform::Value& list) {
  std::vector<double> out;
  // Anything but a list gives no quantities. An entry that is not a number becomes 0 instead of
  // being dropped, so later entries keep their index.
  if (list.isList())
    for (const auto& v : list.asList()) out.push_back(v.numberOr(0));
  return out;
}

double orZero(double v) { return std::isnan(v) ? 0 : v; }

}  // namespace

TradeObject TradeObject::of(const Trade& trade) {
  TradeObject t;
  t.staticID = trade.staticID.str();
  t.availableCount = orZero(trade.availableCount);
  t.name = trade.name.str();
  t.description = trade.description.str();
  t.iconImageOfItemsToGet = trade.iconImageOfItemsToGet.row();
  t.detailImageOfItemsToGet = trade.detailImageOfItemsToGet.row();
  t.itemTypesToGet = kinds(trade, trade.itemTypesToGet);
  t.quantitiesToGet = numbers(trade.quantitiesToGet);
  t.quantityToGet = orZero(trade.quantityToGet);
  t.itemTypesRequired = kinds(trade, trade.itemTypesRequired);
  t.quantitiesRequired = numbers(trade.quantitiesRequired);
  return t;
}

std::string TradeObject::listKind() const {
  // Also covers a trade that gives nothing, which keeps front() off an empty vector.
  if (itemTypesToGet.size() != 1) return ItemType::EFFECT_ETC;
  return itemTypesToGet.front()->effect.str();
}

}  // namespace qwd
