#include "utils/lootSummary.h"

#include <cmath>
#include <string>

#include "models/app/Stock.h"
#include "models/consts/BattleVariables.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"

namespace qwd {

namespace {

std::string wholeText(double v) { return std::to_string(static_cast<long long>(std::ceil(v))); }

}  // namespace

platform::Promise<std::shared_ptr<platform::MovieClip>> lootSummary::make(const Stock& stock) {
  // Money is no item kind of the master data: its row is made here, and the
  // item kinds are fetched without it.
  Stock kinds = stock;
  const double money = kinds.getQuantityOfTheStuff("money");
  kinds.getStuffsObject().erase("money");
  const platform::Record labels = stock.getQuantitiesOfEachFrameLabelOfIcon();
  return kinds.getItemStockedObjects().then([money, labels](const std::vector<ItemOwnedObject>& items) {
    const auto& lib = platform::Library::instance();
    auto summary = lib.createAs<platform::MovieClip>("itemGetMc");
    auto base = summary->childAs<platform::DisplayObjectContainer>("base");
    double y = 0;
    auto addRow = [&](const std::string& title, double count) {
      auto row = lib.createAs<platform::DisplayObjectContainer>("getItemsList");
      row->childAs<platform::TextField>("title")->setText(title);
      row->childAs<platform::TextField>("num")->setText(wholeText(count));
      row->setY(y);
      base->addChild(row);
      y += row->height() + kRowGap;
      return row->childAs<platform::DisplayObjectContainer>("items");
    };
    if (money > 0) addRow(MONEY, money);
    for (const ItemOwnedObject& item : items) {
      auto holder = addRow(item.name_id, item.quantity);
      if (item.img) {
        auto icon = std::make_shared<platform::Bitmap>(item.img);
        icon->setWidth(kIconSize);
        icon->setHeight(kIconSize);
        holder->addChild(icon);
      }
    }
    for (const auto& [label, count] : labels) addRow(BattleVariables::changeTitle(label), count.numberOr(0));
    return summary;
  });
}

}  // namespace qwd
