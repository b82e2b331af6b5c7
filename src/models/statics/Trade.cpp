/*
 * Loads trades and turns their numbered slot columns into compact lists of what is received and
 * what is paid. Each slot is a pair of columns, an item type and a quantity; build hands the slots
 * to gather, which drops the unused ones and resolves the rest. The results are two pairs of
 * parallel lists, in which index i of the types belongs to index i of the quantities.
 */
#include "models/statics/Trade.h"

#include <cmath>
#include <utility>

#include "models/statics/Image.h"
#include "models/statics/ItemType.h"

namespace qwd {

// The thirteen slots to receive start without a number and go on from 2, while the three required
// slots start at 1. A new slot needs its two columns here and its pair of pointers in build.
const Schema<Trade>& Trade::schema() {
  using F = Fields<Trade>;
  using T = Trade;
  using V = Convention;
  static const Schema<Trade> s(
      collectionName,
      {
          F::col("staticID", &T::staticID),
          F::col("availableCount", &T::availableCount),
          F::col("name", &T::name),
          F::col("description", &T::description),
          F::col("iconImageSIDOfItemsToGet", &T::iconImageSIDOfItemsToGet, V::Reference),
          F::col("detailImageSIDOfItemsToGet", &T::detailImageSIDOfItemsToGet, V::Reference),
          F::col("itemTypeSIDToGet", &T::itemTypeSIDToGet, V::Slot),
          F::col("quantityToGet", &T::quantityToGet, V::Slot),
          F::col("itemTypeSIDToGet2", &T::itemTypeSIDToGet2, V::Slot),
          F::col("quantityToGet2", &T::quantityToGet2, V::Slot),
          F::col("itemTypeSIDToGet3", &T::itemTypeSIDToGet3, V::Slot),
          F::col("quantityToGet3", &T::quantityToGet3, V::Slot),
          F::col("itemTypeSIDToGet4", &T::itemTypeSIDToGet4, V::Slot),
          F::col("quantityToGet4", &T::quantityToGet4, V::Slot),
          F::col("itemTypeSIDToGet5", &T::itemTypeSIDToGet5, V::Slot),
          F::col("quantityToGet5", &T::quantityToGet5, V::Slot),
          F::col("itemTypeSIDToGet6", &T::itemTypeSIDToGet6, V::Slot),
          F::col("quantityToGet6", &T::quantityToGet6, V::Slot),
          F::col("itemTypeSIDToGet7", &T::itemTypeSIDToGet7, V::Slot),
          F::col("quantityToGet7", &T::quantityToGet7, V::Slot),
          F::col("itemTypeSIDToGet8", &T::itemTypeSIDToGet8, V::Slot),
          F::col("quantityToGet8", &T::quantityToGet8, V::Slot),
          F::col("itemTypeSIDToGet9", &T::itemTypeSIDToGet9, V::Slot),
          F::col("quantityToGet9", &T::quantityToGet9, V::Slot),
          F::col("itemTypeSIDToGet10", &T::itemTypeSIDToGet10, V::Slot),
          F::col("quantityToGet10", &T::quantityToGet10, V::Slot),
          F::col("itemTypeSIDToGet11", &T::itemTypeSIDToGet11, V::Slot),
          F::col("quantityToGet11", &T::quantityToGet11, V::Slot),
          F::col("itemTypeSIDToGet12", &T::itemTypeSIDToGet12, V::Slot),
          F::col("quantityToGet12", &T::quantityToGet12, V::Slot),
          F::col("itemTypeSIDToGet13", &T::itemTypeSIDToGet13, V::Slot),
          F::col("quantityToGet13", &T::quantityToGet13, V::Slot),
          F::col("itemTypeSIDRequired1", &T::itemTypeSIDRequired1, V::Slot),
          F::col("quantity1", &T::quantity1, V::Slot),
          F::col("itemTypeSIDRequired2", &T::itemTypeSIDRequired2, V::Slot),
          F::col("quantity2", &T::quantity2, V::Slot),
          F::col("itemTypeSIDRequired3", &T::itemTypeSIDRequired3, V::Slot),
          F::col("quantity3", &T::quantity3, V::Slot),
          F::derived("iconImageOfItemsToGet", &T::iconImageOfItemsToGet),
          F::derived("detailImageOfItemsToGet", &T::detailImageOfItemsToGet),
          F::derived("itemTypesToGet", &T::itemTypesToGet),
          F::derived("quantitiesToGet", &T::quantitiesToGet),
          F::derived("itemTypesRequired", &T::itemTypesRequired),
          F::derived("quantitiesRequired", &T::quantitiesRequired),
      });
  return s;
}

namespace {

using Slot = std::pair<const Text*, const double*>;

// Fills both outputs from the used slots, in the order given. Slots (A, 2), (B, 0), (null, 5), (C,
// 1) give the types [A, C] and the quantities [2, 1], so an index in the result is not a slot
// number.
template <class Lookup>
void gather(std::initializer_list<Slot> slots, RefList<ItemType>& kinds, platform::Value& quantities, Lookup lookup) {
  // Starts afresh, so a second build does not double the list.
  kinds.clear();
  platform::Value::List q;
  for (const auto& [kind, quantity] : slots) {
    // The null test must come first, because the next one reads the text. NaN needs its own test,
    // since it is not equal to 0 and would otherwise pass as a quantity.
    if (!*kind || (*kind)->empty() || std::isnan(*quantity) || *quantity == 0) continue;
    // Type and quantity are added together even when the lookup finds no row, which keeps the two
    // lists the same length. Readers should expect a null type.
    kinds.push_back(lookup(*kind));
    q.emplace_back(*quantity);
  }
  // When all slots are unused this stores an empty list, not a null value.
  quantities = std::move(q);
}

}  // namespace

void Trade::build() {
  iconImageOfItemsToGet = ref<Image>(iconImageSIDOfItemsToGet);
  detailImageOfItemsToGet = ref<Image>(detailImageSIDOfItemsToGet);
  auto lookup = [](const Text& k) { return ref<ItemType>(k); };
  // The order of the pairs here decides the order of the results, and each type must stand beside
  // its own quantity.
  gather({{&itemTypeSIDToGet, &quantityToGet}, {&itemTypeSIDToGet2, &quantityToGet2}, {&itemTypeSIDToGet3, &quantityToGet3}, {&itemTypeSIDToGet4, &quantityToGet4}, {&itemTypeSIDToGet5, &quantityToGet5}, {&itemTypeSIDToGet6, &quantityToGet6}, {&itemTypeSIDToGet7, &quantityToGet7}, {&itemTypeSIDToGet8, &quantityToGet8}, {&itemTypeSIDToGet9, &quantityToGet9}, {&itemTypeSIDToGet10, &quantityToGet10}, {&itemTypeSIDToGet11, &quantityToGet11}, {&itemTypeSIDToGet12, &quantityToGet12}, {&itemTypeSIDToGet13, &quantityToGet13}}, itemTypesToGet, quantitiesToGet, lookup);
  // The price goes through the same rules, so a trade with no used required slot ends up with two
  // empty lists.
  gather({{&itemTypeSIDRequired1, &quantity1}, {&itemTypeSIDRequired2, &quantity2}, {&itemTypeSIDRequired3, &quantity3}}, itemTypesRequired, quantitiesRequired, lookup);
}

}  // namespace qwd
