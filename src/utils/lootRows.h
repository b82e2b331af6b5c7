#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "models/app/ItemOwnedObject.h"
#include "platform/core/Promise.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"

namespace qwd {

class Stock;

// What one row of a run-loot list shows, whichever list draws it.
struct lootRow {
  enum class Kind { Money, Item, Card };
  Kind kind = Kind::Item;
  std::string title;
  double count = 0;
  // An item kind's icon as already made; null for money, cards, or a kind
  // without a picture.
  std::shared_ptr<platform::BitmapData> img;
  // A card row's icon frame label; empty for the other rows.
  std::string label;
};

// The content of the run-loot lists (the loot box and the loot summary): a
// money row when the loot holds "money" (money is no item kind of the master
// data), then the item kinds in their `orderNumber` order, then one row per
// card icon label in the order the labels were first won. Event thread only.
class lootRows {
 public:
  static constexpr const char* MONEY = "セレタ";
  // The frame of the row icon clip that shows no card.
  static constexpr std::string_view kNoCardFrame = "none";
  // Every frame label of the row icon clip.
  static constexpr std::string_view kIconFrames[] = {"none", "card", "card_sh", "card-master", "card-great",
                                                     "card-st"};

  // Gives the entries of the item kinds of `kinds` (a copy of the loot
  // without money), in their display order, on a later turn.
  using ItemSource = std::function<platform::Promise<std::vector<ItemOwnedObject>>(const Stock& kinds)>;

  // Resolves the rows of `stock` on a later turn, asking `items` (by default
  // the loot's `getItemStockedObjects`) only when an item kind is stocked;
  // rejects when `items` does. An empty loot gives no rows.
  static platform::Promise<std::vector<lootRow>> make(const Stock& stock, ItemSource items = nullptr);
  // The rows of `stock` with `items` as its item kinds' entries, as given.
  static std::vector<lootRow> build(const Stock& stock, const std::vector<ItemOwnedObject>& items);
  // Stops `icon` at the frame of `label`, or at `kNoCardFrame` when the clip
  // has no frame of that label (an item or money row passes "").
  static void showFrame(platform::MovieClip& icon, std::string_view label);
  // The row's item picture smoothed and scaled to `size` × `size`; null
  // when the row has no picture (money, cards, a kind without one) or an
  // empty one.
  static std::shared_ptr<platform::Bitmap> iconPicture(const lootRow& row, double size);
};

}  // namespace qwd
