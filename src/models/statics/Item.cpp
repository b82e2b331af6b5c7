/*
 * Maps the columns of an item set and links it to its item kind.
 */
#include "models/statics/Item.h"

#include "models/statics/ItemType.h"

namespace qwd {

const Schema<Item>& Item::schema() {
  using F = Fields<Item>;
  // "itemTypeSID" is read as a reference and "mcStr" as a symbol, while `itemType` is derived
  // because `build` fills it.
  static const Schema<Item> s(collectionName, {
                                                  F::col("staticID", &Item::staticID),
                                                  F::col("name", &Item::name),
                                                  F::col("itemTypeSID", &Item::itemTypeSID, Convention::Reference),
                                                  F::col("quantity", &Item::quantity),
                                                  F::col("mcStr", &Item::mcStr, Convention::Symbol),
                                                  F::derived("itemType", &Item::itemType),
                                              });
  return s;
}

// `itemTypeSID` must already hold its column value, since the link is made from it alone.
void Item::build() { itemType = ref<ItemType>(itemTypeSID); }

}  // namespace qwd
