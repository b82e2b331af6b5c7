/*
 * Turns item kinds, rewards and trades from the master data, together with what the signed-in
 * player holds, into display objects. The methods that list owned items and traps share one path:
 * look up the kinds, load their icons and details with makeBitmaps, and only then call
 * getItemOwnedObject, which takes the bitmaps without waiting. Lookup helpers throw
 * platform::Error, and the promise methods turn it into a rejection, whereas getItemObject,
 * isTheItemAvailableForTheCard and getNumberOfSetsTradable throw straight to the caller. Signed
 * out, quantities count as 0.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "models/consts/ItemName.h"
#include "models/dataController.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/Me.h"
#include "models/statics/Fortune.h"
#include "models/statics/Image.h"
#include "models/statics/Item.h"
#include "models/statics/ItemType.h"
#include "models/statics/Lot.h"
#include "models/statics/Place.h"
#include "models/statics/Trade.h"
#include "platform/core/Error.h"
#include "platform/display/Bitmap.h"

namespace qwd {

namespace {

using Bitmaps = std::vector<std::shared_ptr<platform::BitmapData>>;

// The clip name of a card reward.
constexpr const char* kCardRewardClip = "soliderCardBase";

// Which item kinds can be used on a card, and while what holds.
enum class BookRule { SkillBelowMax, PartySkillBelowMax, BooksBelowLimit };
// Ties an item kind to the rule that limits its use on a card; a kind without a row has no such
// limit.
struct BookRow {
  const char* itemTypeSID;
  BookRule rule;
};
constexpr BookRow kBooks[] = {
    {ItemType::BOOK_FOR_SKILL, BookRule::SkillBelowMax},
    {ItemType::BOOK_FOR_PARTY_SKILL, BookRule::PartySkillBelowMax},
    {ItemType::BOOK_FOR_AGILITY, BookRule::BooksBelowLimit},
    {ItemType::BOOK_FOR_INTELLIGENCE, BookRule::BooksBelowLimit},
    {ItemType::BOOK_FOR_LUCK, BookRule::BooksBelowLimit},
    {ItemType::BOOK_FOR_PIETY, BookRule::BooksBelowLimit},
    {ItemType::BOOK_FOR_STRENGTH, BookRule::BooksBelowLimit},
    {ItemType::BOOK_FOR_VITALITY, BookRule::BooksBelowLimit},
};

// The traps a place type allows, in the order the map offers them.
struct TrapRow {
  const char* placeType;
  std::vector<const char*> trapSIDs;
};
const std::vector<TrapRow>& trapTable() {
  static const std::vector<TrapRow> table = {
      {"road", {ItemType::MONSTER_TRAP}},
      {"dungeon", {ItemType::MONSTER_TRAP, ItemType::HUMAN_TRAP}},
  };
  return table;
}

std::shared_ptr<const ItemType> itemTypeNamed(const std::string& sid) {
  auto kind = ItemType::findOneBySID(sid);
  if (!kind) throw platform::Error("存在しないアイテム種別: " + sid);
  return kind;
}

// A missing image becomes a rejected promise, so the callers need no check of their own. The last
// argument serves only to name the image in the error text.
platform::Promise<std::shared_ptr<platform::BitmapData>> bitmapOf(const Ref<Image>& image, const ItemType& kind,
                                                                    const char* which) {
  const auto row = image.row();
  if (!row)
    return platform::Promise<std::shared_ptr<platform::BitmapData>>::rejected(
        platform::Error(std::string("アイテム種別の画像がありません: ") + kind.staticID.str() + " " + which));
  return row->getBmpDataPromise();
}

// Makes the icon and detail bitmaps of every kind, all at once.
platform::Promise<Bitmaps> makeBitmaps(const std::vector<std::shared_ptr<const ItemType>>& kinds) {
  // Two loads for each kind, icon first and then detail. The callers drop the resulting list and
  // only wait for it, so that the images are loaded by the time getItemOwnedObject reads them.
  std::vector<platform::Promise<std::shared_ptr<platform::BitmapData>>> loads;
  for (const auto& kind : kinds) {
    loads.push_back(bitmapOf(kind->iconImage, *kind, "icon"));
    loads.push_back(bitmapOf(kind->detailImage, *kind, "detail"));
  }
  return platform::all(loads);
}

std::vector<std::string> texts(const TextList& list) {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (const auto& t : list) out.push_back(t.str());
  return out;
}

}  // namespace

std::optional<ItemObject> dataController::getItemObject(const std::optional<std::string>& symbol,
                                                        const Fortune* fortune) {
  if (!symbol) return std::nullopt;
  ItemObject object;
  if (*symbol == ItemName::CARD) {
    // A card reward is not an item row: its name comes from the lot's main rarity or type, and its
    // count and starting experience from the fortune. Without a fortune that points to a lot there
    // is nothing to describe, so it throws.
    const auto lot = fortune ? fortune->lotToPickCard.row() : nullptr;
    if (!lot) throw platform::Error("カード報酬には抽選表のある運勢が必要です");
    object.name_id = ItemName::CARD;
    object.item_name = symbol2Name(lot->getRarityOrTypeOfMajority()).value_or("");
    object.mc = kCardRewardClip;
    object.lot = lot;
    object.quantity = std::isnan(fortune->numberOfTrialsToLot) ? 0 : fortune->numberOfTrialsToLot;
    object.expInitial = std::isnan(fortune->expInitial) ? 0 : fortune->expInitial;
    return object;
  }
  const auto item = Item::findOneBySID(*symbol);
  if (!item) throw platform::Error("存在しないアイテム: " + *symbol);
  const auto kind = item->itemType.row();
  if (!kind) throw platform::Error("存在しないアイテム種別: " + item->itemTypeSID.str());
  // name_id carries the id of the item type here, while the card branch stores ItemName::CARD in
  // it.
  object.name_id = item->itemTypeSID.str();
  object.item_name = item->name.str();
  object.itemTypeName = kind->name.str();
  object.quantity = std::isnan(item->quantity) ? 0 : item->quantity;
  object.mc = item->mcStr.str();
  return object;
}

platform::Promise<std::shared_ptr<platform::MovieClip>> dataController::getItemMc(const std::string& itemTypeSID,
                                                                                   const std::string& which) const {
  using Result = std::shared_ptr<platform::MovieClip>;
  std::shared_ptr<const ItemType> kind;
  try {
    kind = itemTypeNamed(itemTypeSID);
  } catch (const platform::Error& e) {
    return platform::Promise<Result>::rejected(e);
  }
  const bool detail = which == "detail";
  return bitmapOf(detail ? kind->detailImage : kind->iconImage, *kind, detail ? "detail" : "icon")
      .then([](const std::shared_ptr<platform::BitmapData>& bitmap) {
        auto clip = std::make_shared<platform::MovieClip>();
        clip->addChild(std::make_shared<platform::Bitmap>(bitmap));
        return clip;
      });
}

ItemOwnedObject dataController::getItemOwnedObject(const ItemType& itemType) const {
  ItemOwnedObject o;
  // The argument is only a reference, so the kind is looked up again to get a shared pointer that
  // the object can keep.
  o.itemType = ItemType::findOneBySID(itemType.staticID.view());
  o.itemTypeSID = itemType.staticID.str();
  o.type = itemType.effect.str();
  o.name_id = itemType.name.str();
  o.item_num = std::isnan(itemType.num) ? 0 : itemType.num;
  o.detail = itemType.description.str();
  // A missing image is tolerated here and leaves the field unset, unlike in makeBitmaps, where it
  // gives a rejection.
  if (const auto icon = itemType.iconImage.row()) o.img = icon->getBmpData();
  if (const auto picture = itemType.detailImage.row()) o.detail_img = picture->getBmpData();
  o.quantity = Me::my ? Me::my->getQuantityByItemType(o.itemTypeSID) : 0;
  o.availableScenes = texts(itemType.availableScenes);
  o.jobSIDsWhoCanUseThis = texts(itemType.jobSIDsWhoCanUseThis);
  o.price = std::isnan(itemType.price) ? 0 : itemType.price;
  o.isAvailableForUse = itemType.isAvailableForUse;
  return o;
}

namespace {

// The kinds the player holds more than 0 of, in `orderNumber` order. Throws
// for a kind the master data do not know.
std::vector<std::shared_ptr<const ItemType>> ownedKinds() {
  std::vector<std::shared_ptr<const ItemType>> kinds;
  if (!Me::my) return kinds;
  for (const auto& sid : Me::my->getAllItemTypeSIDsOwned()) kinds.push_back(itemTypeNamed(sid));
  // The sort is stable, so kinds with the same orderNumber stay in the order the player's list
  // gives them.
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const auto& a, const auto& b) { return a->orderNumber < b->orderNumber; });
  return kinds;
}

template <class T>
platform::Promise<T> failed(const platform::Error& e) {
  return platform::Promise<T>::rejected(e);
}

}  // namespace

platform::Promise<std::vector<std::vector<ItemOwnedObject>>> dataController::getMyItems(
    const std::vector<std::string>& boxTypes) const {
  using Result = std::vector<std::vector<ItemOwnedObject>>;
  std::vector<std::shared_ptr<const ItemType>> kinds;
  std::shared_ptr<const ItemType> credit;
  try {
    kinds = ownedKinds();
    credit = itemTypeNamed(ItemType::CREDIT);
  } catch (const platform::Error& e) {
    return failed<Result>(e);
  }
  // Credit is displayed from credits() below and need not be among the owned kinds, so its bitmaps
  // are loaded explicitly.
  auto withCredit = kinds;
  withCredit.push_back(credit);
  return makeBitmaps(withCredit).then([this, kinds, credit, boxTypes](const Bitmaps&) {
    Result lists;
    // One list for each requested box type, in the order asked for, and empty where nothing fits.
    // Credit is skipped so that it cannot appear a second time next to the entry added below.
    for (const auto& boxType : boxTypes) {
      std::vector<ItemOwnedObject> list;
      for (const auto& kind : kinds)
        if (kind->staticID != ItemType::CREDIT && kind->effect == boxType) list.push_back(getItemOwnedObject(*kind));
      lists.push_back(std::move(list));
    }
    // Credit goes to the head of the first list, whichever box type that is, with the balance from
    // credits() as quantity. With two box types and a balance of 300, the first list starts with
    // an entry of 300 and the second stays as built. A balance of 0 adds no entry.
    if (!lists.empty() && Me::my && Me::my->credits() > 0) {
      auto stones = getItemOwnedObject(*credit);
      stones.quantity = Me::my->credits();
      lists.front().insert(lists.front().begin(), std::move(stones));
    }
    return lists;
  });
}

platform::Promise<std::vector<ItemOwnedObject>> dataController::getItemOwnedObjectsByFunctionToEffect(
    const std::string& function) const {
  using Result = std::vector<ItemOwnedObject>;
  std::vector<std::shared_ptr<const ItemType>> kinds;
  try {
    kinds = ownedKinds();
  } catch (const platform::Error& e) {
    return failed<Result>(e);
  }
  return makeBitmaps(kinds).then([this, kinds, function](const Bitmaps&) {
    Result out;
    for (const auto& kind : kinds)
      if (kind->functionToEffect == function) out.push_back(getItemOwnedObject(*kind));
    return out;
  });
}

bool dataController::haveSomeItemsOfFunctionToEffect(const std::string& function) const {
  if (!Me::my) return false;
  // Unlike ownedKinds, this skips a kind the master data do not know instead of throwing, and it
  // loads no images, so it can answer at once.
  for (const auto& sid : Me::my->getAllItemTypeSIDsOwned()) {
    const auto kind = ItemType::findOneBySID(sid);
    if (kind && kind->functionToEffect == function) return true;
  }
  return false;
}

bool dataController::isTheItemAvailableForTheCard(const std::string& cardOwnedID,
                                                  const std::string& itemTypeSID) const {
  const auto card = myCardOwned(cardOwnedID);
  for (const auto& row : kBooks) {
    if (itemTypeSID != row.itemTypeSID) continue;
    switch (row.rule) {
      case BookRule::SkillBelowMax:
        return !isSkillLevelMax(cardOwnedID);
      case BookRule::PartySkillBelowMax:
        return !isPartySkillLevelMax(cardOwnedID);
      case BookRule::BooksBelowLimit:
        // The limit is on the total read by the card: the books for agility, intelligence, luck,
        // piety, strength and vitality count together.
        return card->numOfBooksRead() < kMaxBooksReadPerCard;
    }
  }
  return true;
}

platform::Promise<std::vector<ItemOwnedObject>> dataController::getTrapItemOwnedObjectAvailableHere(
    const std::string& placeSID) const {
  using Result = std::vector<ItemOwnedObject>;
  const auto place = Place::findOneBySID(placeSID);
  if (!place) return failed<Result>(platform::Error("存在しない場所: " + placeSID));
  const auto& table = trapTable();
  const auto row = std::find_if(table.begin(), table.end(), [&](const TrapRow& r) { return place->type == r.placeType; });
  if (row == table.end())
    return failed<Result>(platform::Error("この場所には罠を設置できません: " + placeSID + " " + place->type.str()));
  std::vector<std::shared_ptr<const ItemType>> kinds;
  try {
    // The kinds come from the table and not from what the player holds, so a trap he has none of
    // is listed with quantity 0.
    for (const char* sid : row->trapSIDs) kinds.push_back(itemTypeNamed(sid));
  } catch (const platform::Error& e) {
    return failed<Result>(e);
  }
  return makeBitmaps(kinds).then([this, kinds](const Bitmaps&) {
    Result out;
    for (const auto& kind : kinds) out.push_back(getItemOwnedObject(*kind));
    return out;
  });
}

platform::Promise<std::vector<TradeObject>> dataController::getTradeObjects(const std::string& boxType) const {
  using Result = std::vector<TradeObject>;
  Result trades;
  std::vector<platform::Promise<std::shared_ptr<platform::BitmapData>>> loads;
  try {
    for (const auto& row : Trade::instances()) {
      auto trade = TradeObject::of(*row);
      // Checked before the box type, so a trade that gives nothing fails every list and not just
      // its own. The first item type is used further down, which needs the list to be non-empty.
      if (trade.itemTypesToGet.empty()) throw platform::Error("何も得られない交換です: " + trade.staticID);
      if (trade.listKind() != boxType) continue;
      // A trade with an icon of its own must also have a detail image. Without an icon, both
      // images come from the first item type it gives.
      if (trade.iconImageOfItemsToGet) {
        if (!trade.detailImageOfItemsToGet) throw platform::Error("交換の詳細画像がありません: " + trade.staticID);
        loads.push_back(trade.iconImageOfItemsToGet->getBmpDataPromise());
        loads.push_back(trade.detailImageOfItemsToGet->getBmpDataPromise());
      } else {
        const auto& first = *trade.itemTypesToGet.front();
        loads.push_back(bitmapOf(first.iconImage, first, "icon"));
        loads.push_back(bitmapOf(first.detailImage, first, "detail"));
      }
      trades.push_back(std::move(trade));
    }
  } catch (const platform::Error& e) {
    return failed<Result>(e);
  }
  return platform::all(loads).then([trades](const Bitmaps&) { return trades; });
}

std::vector<std::string> dataController::getEffectTypesAvailableForTrading() {
  std::vector<std::string> kinds;
  for (const auto& row : Trade::instances()) {
    const auto trade = TradeObject::of(*row);
    if (trade.itemTypesToGet.empty()) continue;
    const auto kind = trade.listKind();
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
  // The kinds were collected in trade order without duplicates and are now put in the order of
  // effectsOrdered. A kind that is not in effectsOrdered drops out here.
  std::vector<std::string> ordered;
  for (const auto effect : ItemType::effectsOrdered)
    if (std::find(kinds.begin(), kinds.end(), effect) != kinds.end()) ordered.emplace_back(effect);
  return ordered;
}

// The scarcest item decides. Holding 7 and 10 where a set costs 2 and 5 gives floor(3.5) = 3 and
// 10 / 5 = 2, so 2 sets. Entries beyond the shorter list are ignored, and no pairs at all give 0
// rather than the infinite start value.
double dataController::getNumberOfSetsTradable(const std::vector<std::shared_ptr<const ItemType>>& itemTypes,
                                               const std::vector<double>& quantities) const {
  const size_t pairs = std::min(itemTypes.size(), quantities.size());
  if (pairs == 0) return 0;
  const auto owned = getQuantitiesOwnedOfEachItemTypes(itemTypes);
  double sets = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < pairs; ++i) {
    // The negated test also refuses NaN, and it keeps zero out of the division.
    if (!(quantities[i] > 0)) throw platform::Error("交換に必要な数が正しくありません: " + itemTypes[i]->staticID.str());
    sets = std::min(sets, std::floor(owned[i] / quantities[i]));
  }
  return sets;
}

std::vector<double> dataController::getQuantitiesOwnedOfEachItemTypes(
    const std::vector<std::shared_ptr<const ItemType>>& itemTypes) const {
  std::vector<double> out;
  out.reserve(itemTypes.size());
  // One entry for each kind, in the same order, since getNumberOfSetsTradable matches them to the
  // costs by index.
  for (const auto& kind : itemTypes) out.push_back(Me::my ? Me::my->getQuantityByItemType(kind->staticID.str()) : 0);
  return out;
}

platform::Promise<std::vector<std::shared_ptr<platform::BitmapData>>> dataController::getIconBmpsOfEachItemType(
    const std::vector<std::shared_ptr<const ItemType>>& itemTypes) const {
  std::vector<platform::Promise<std::shared_ptr<platform::BitmapData>>> loads;
  for (const auto& kind : itemTypes) loads.push_back(bitmapOf(kind->iconImage, *kind, "icon"));
  return platform::all(loads);
}

}  // namespace qwd
