/*
 * Turns loot rows into one summary movie by stacking a library clip per row, so the order of the
 * vector is the order on screen. `make` waits for the rows and hands them to `build`, which can
 * also be called alone with rows already made. The child tables at the top name the children that
 * `build` looks up, so the two have to change together.
 */
#include "utils/lootSummary.h"

#include <cmath>
#include <string>

#include "models/app/Stock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "utils/countText.h"

namespace qwd {

namespace {

constexpr std::string_view kSummary = "itemGetMc";
constexpr std::string_view kRow = "getItemsList";
constexpr ChildUse kSummaryChildren[] = {{"base", ChildKind::Container}};
constexpr ChildUse kRowChildren[] = {
    {"title", ChildKind::Text}, {"num", ChildKind::Text}, {"items", ChildKind::Clip, lootRows::kIconFrames}};
}  // namespace

std::vector<SymbolUse> lootSummary::symbolUses() { return {{kSummary, kSummaryChildren}, {kRow, kRowChildren}}; }

platform::Promise<std::shared_ptr<platform::MovieClip>> lootSummary::make(const Stock& stock,
                                                                          lootRows::ItemSource items) {
  return lootRows::make(stock, std::move(items)).then([](const std::vector<lootRow>& rows) { return build(rows); });
}

std::shared_ptr<platform::MovieClip> lootSummary::build(const std::vector<lootRow>& rows) {
  const auto& lib = platform::Library::instance();
  auto summary = lib.createAs<platform::MovieClip>(kSummary);
  auto base = summary->childAs<platform::DisplayObjectContainer>("base");
  double y = 0;
  for (const lootRow& content : rows) {
    auto row = lib.createAs<platform::DisplayObjectContainer>(kRow);
    row->childAs<platform::TextField>("title")->setText(content.title);
    row->childAs<platform::TextField>("num")->setText(countText(content.count, Rounding::Ceil));
    auto icon = row->childAs<platform::MovieClip>("items");
    lootRows::showFrame(*icon, content.label);
    // Null for money and cards, whose clip then keeps just the frame chosen above.
    if (auto picture = lootRows::iconPicture(content, kIconSize)) {
      picture->setX(kIconX);
      icon->addChild(picture);
    }
    row->setY(y);
    base->addChild(row);
    // Measured once the row is filled: rows 70 high stand at y 0, 73 and 146.
    y += row->height() + kRowGap;
  }
  return summary;
}

}  // namespace qwd
