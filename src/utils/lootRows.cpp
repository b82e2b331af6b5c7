#include "utils/lootRows.h"

#include "models/app/Stock.h"
#include "models/consts/BattleVariables.h"
#include "models/consts/ItemName.h"

namespace qwd {

namespace {

// The loot's item kinds alone: money (no item kind of the master data) and
// the cards taken out.
Stock itemKindsOf(const Stock& stock) {
  Stock kinds = stock;
  kinds.getStuffsObject().erase(ItemName::MONEY);
  kinds.getCards().clear();
  return kinds;
}

}  // namespace

platform::Promise<std::vector<lootRow>> lootRows::make(const Stock& stock, ItemSource items) {
  using P = platform::Promise<std::vector<lootRow>>;
  if (!stock.isStocked()) return P::resolved({});
  Stock kinds = itemKindsOf(stock);
  // The rows are built from the loot as it stands now, not when the pictures
  // arrive: the loot may be emptied in between.
  Stock snapshot = stock;
  if (!kinds.isStockedStuffs()) return P::resolved(build(snapshot, {}));
  if (!items) items = [](const Stock& k) { return k.getItemStockedObjects(); };
  return items(kinds).then(
      [snapshot](const std::vector<ItemOwnedObject>& entries) { return build(snapshot, entries); });
}

std::vector<lootRow> lootRows::build(const Stock& stock, const std::vector<ItemOwnedObject>& items) {
  std::vector<lootRow> rows;
  if (!stock.isStocked()) return rows;
  if (stock.getStuffsObject().has(ItemName::MONEY))
    rows.push_back({lootRow::Kind::Money, MONEY, stock.getQuantityOfTheStuff(ItemName::MONEY), nullptr, ""});
  for (const ItemOwnedObject& item : items)
    rows.push_back({lootRow::Kind::Item, item.name_id, item.quantity, item.img, ""});
  // The labels' record keeps the order in which each label was first counted.
  for (const auto& [label, count] : stock.getQuantitiesOfEachFrameLabelOfIcon())
    rows.push_back({lootRow::Kind::Card, BattleVariables::changeTitle(label), count.numberOr(0), nullptr, label});
  return rows;
}

void lootRows::showFrame(platform::MovieClip& icon, std::string_view label) {
  icon.gotoAndStop(!label.empty() && icon.hasLabel(label) ? label : kNoCardFrame);
}

std::shared_ptr<platform::Bitmap> lootRows::iconPicture(const lootRow& row, double size) {
  if (!row.img || row.img->width() <= 0 || row.img->height() <= 0) return nullptr;
  auto picture = std::make_shared<platform::Bitmap>(row.img, platform::Bitmap::PixelSnapping::Auto, true);
  picture->setScaleX(size / row.img->width());
  picture->setScaleY(size / row.img->height());
  return picture;
}

}  // namespace qwd
