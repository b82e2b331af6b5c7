/*
 * Keeps a running bag of counted goods and won cards, and turns the goods into displayable
 * objects. Additions go through one path: an item set is resolved to its item kind and quantity,
 * then added like a single kind. Counts are stored under the kind's id, which is why the display
 * step can look each key up as an item type. That step is asynchronous, since it waits for
 * pictures, and works on counts taken when it was called.
 */
#include "models/app/Stock.h"

#include <algorithm>
#include <memory>

#include "models/dataController.h"
#include "models/statics/Image.h"
#include "models/statics/Item.h"
#include "models/statics/ItemType.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

using Bitmap = std::shared_ptr<platform::BitmapData>;

// Turns a missing picture row into a rejection that names the item type and the picture slot
// `what`, so the caller can wait on all pictures uniformly.
platform::Promise<Bitmap> bitmapOf(const Ref<Image>& image, const ItemType& type, const char* what) {
  auto row = image.row();
  if (!row)
    return platform::Promise<Bitmap>::rejected(
        platform::Error("item type " + std::string(type.staticID.view()) + ": " + what + " : nullです"));
  return row->getBmpDataPromise();
}

}  // namespace

void Stock::reset() {
  // Assigning to the members keeps references from getStuffsObject and getCards valid; they then
  // see the emptied containers.
  stuffs_ = platform::Record{};
  cards_ = Cards{};
}

platform::Record& Stock::addItem(const std::string& kind, double count) {
  // The old count is read first and the sum written back: 3 held plus 2 gives 5. A negative
  // `count` lowers the total, with no floor at 0.
  stuffs_.set(kind, platform::Value(getQuantityOfTheStuff(kind) + count));
  return stuffs_;
}

platform::Record& Stock::addItemSet(const std::string& itemSID) {
  auto item = Item::findOneBySID(itemSID);
  if (!item) throw platform::Error("item set " + itemSID + " : nullです");
  // The key is the item type, not the set id, so different sets of one kind add up: 10 held and a
  // set of 5 give 15.
  return addItem(std::string(item->itemTypeSID.view()), item->quantity);
}

Stock::Cards& Stock::addCard(CardObject card) {
  // Growing the vector can move its elements, so references to single cards must not be kept
  // across this call.
  cards_.push_back(std::move(card));
  return cards_;
}

double Stock::getQuantityOfTheStuff(const std::string& kind) const {
  const platform::Value& v = stuffs_.get(kind);
  return v.isNumber() ? v.asNumber() : 0;
}

platform::Record Stock::getQuantitiesOfEachFrameLabelOfIcon() const {
  platform::Record counts;
  for (const auto& card : cards_) {
    const platform::Value& n = counts.get(card.frameLabelOfIcon);
    // Cards labelled a, b, a give a = 2 and b = 1; a label's first card starts from 0.
    counts.set(card.frameLabelOfIcon, platform::Value((n.isNumber() ? n.asNumber() : 0) + 1));
  }
  return counts;
}

platform::Promise<std::vector<ItemOwnedObject>> Stock::getItemStockedObjects() const {
  using P = platform::Promise<std::vector<ItemOwnedObject>>;
  const dataController* facade = dataController::instance;
  if (!facade) return P::rejected(platform::Error("no facade"));
  struct Kind {
    std::shared_ptr<const ItemType> type;
    double quantity;
  };
  std::vector<Kind> kinds;
  // Copies each count and holds its type row, so goods added while the pictures load do not change
  // the result. One unknown key rejects the whole request before a picture is asked for.
  for (const auto& [key, count] : stuffs_) {
    auto type = ItemType::findOneBySID(key);
    if (!type) return P::rejected(platform::Error("item type " + key + " : nullです"));
    kinds.push_back({type, count.isNumber() ? count.asNumber() : 0});
  }
  // The stable sort leaves kinds with equal `orderNumber` in the order the record lists them.
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const Kind& a, const Kind& b) { return a.type->orderNumber < b.type->orderNumber; });
  std::vector<platform::Promise<Bitmap>> pictures;
  for (const auto& k : kinds) {
    pictures.push_back(bitmapOf(k.type->iconImage, *k.type, "iconImage"));
    pictures.push_back(bitmapOf(k.type->detailImage, *k.type, "detailImage"));
  }
  // The bitmaps themselves are not used; the wait only ensures the objects are built after the
  // pictures.
  return platform::all(pictures).then([kinds](const std::vector<Bitmap>&) {
    // Looked up again because the facade may have gone while the pictures were loading.
    const dataController* facade = dataController::instance;
    if (!facade) throw platform::Error("no facade");
    std::vector<ItemOwnedObject> objects;
    for (const auto& k : kinds) {
      ItemOwnedObject o = facade->getItemOwnedObject(*k.type);
      o.quantity = k.quantity;
      objects.push_back(std::move(o));
    }
    return objects;
  });
}

}  // namespace qwd
