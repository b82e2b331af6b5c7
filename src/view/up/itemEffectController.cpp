/*
 * Looks up an item's scenes and kind number in fixed tables and hands the resulting effect to the
 * current page. usedPlace matches scenes to the page's field, while dispatchFor turns the number
 * into a method name and the kind of argument it takes. The item box asks checkUsedPlace and
 * refusal before an item is spent and calls setItem afterwards, so a reason to turn an item down
 * belongs in the first two. The page receives the method name as text and decides itself whether
 * it has such an effect.
 */
#include "view/up/itemEffectController.h"

#include <algorithm>
#include <array>

#include "models/TempStore.h"
#include "view/setup/OverlayControl.h"
#include "view/setup/PageController.h"

namespace qwd {

namespace {

// Which page each scene name admits, and whether the front card's job must
// be among the item's jobs there. An empty field is the page without one.
struct SceneRow {
  std::string_view scene;
  std::string_view field;
  bool jobTest;
};
// Scene names come from the item, field names from the page, and they can differ: the scene quest
// admits the field dungeons, and map admits a page whose field is empty.
constexpr std::array<SceneRow, 6> kScenes{{
    {"battle", "battle", true},
    {"city-battle", "city-battle", true},
    {"siege", "siege", true},
    {"quest", "dungeons", false},
    {"detail_item", "detail_item", false},
    {"map", "", false},
}};

// These are field names, not scene names, hence dungeons rather than quest. siege is not listed,
// so selling is allowed there.
constexpr std::array<std::string_view, 3> kNoSale{"battle", "city-battle", "dungeons"};

using Argument = itemEffectController::Argument;
struct DispatchRow {
  int from, to;  // kind numbers, both included
  std::string_view method;
  Argument argument;
};
// The first matching row wins. The wide range 141 to 178 also covers 143 and 158, but the Perfume
// and Whistle rows stand before it and the throw table has neither number. Keep the array length
// equal to the number of rows: a spare, zero-filled row would match the number 0.
constexpr std::array<DispatchRow, 21> kDispatch{{
    {90, 91, "Whistle", Argument::Item},
    {158, 158, "Whistle", Argument::Item},
    {92, 92, "", Argument::Stone},
    {93, 93, "PotionUsed", Argument::None},
    {94, 94, "PotionHalfUsed", Argument::None},
    {95, 95, "SpPotionUsed", Argument::None},
    {96, 96, "SpPotionHalfUsed", Argument::None},
    {97, 97, "NostrumHalfUsed", Argument::None},
    {98, 98, "NostrumUsed", Argument::None},
    {99, 99, "ElixirUsed", Argument::None},
    {100, 100, "ElixirHalfUsed", Argument::None},
    {103, 106, "Perfume", Argument::Item},
    {143, 143, "Perfume", Argument::Item},
    {107, 107, "PoisonClear", Argument::None},
    {108, 108, "ParalysisClear", Argument::None},
    {109, 109, "Escape", Argument::None},
    {112, 116, "ItemAttack", Argument::Throw},
    {135, 136, "ItemAttack", Argument::Throw},
    {141, 178, "ItemAttack", Argument::Throw},  // only the numbers of the throw table
    {118, 125, "Books", Argument::Item},
    {126, 126, "Doll", Argument::Item},
}};

struct ThrowRow {
  int num;
  std::string_view mc;
  double damage;
  std::string_view element;  // empty: none
  int poison;                // 0: none
  bool all;
};
// A number in a Throw range has an effect only if it has a row here, so a new throw item needs
// both its range and its record.
constexpr std::array<ThrowRow, 18> kThrows{{
    {112, "ia_small_stone", 15, "", 0, false},
    {113, "ia_boomerang", 30, "", 0, false},
    {114, "ia_throwing_knife", 40, "", 0, false},
    {115, "ia_cakram", 50, "", 0, false},
    {116, "ia_iron_ball", 80, "", 0, false},
    {135, "ia_tomahawk", 70, "", 0, false},
    {136, "ia_iron_javelin", 120, "", 0, false},
    {141, "ia_molotov_cocktail", 40, "fire", 0, true},
    {145, "ia_wood_javelin", 80, "", 0, false},
    {146, "ia_shuriken", 100, "", 0, false},
    {160, "ia_poison_arrow", 30, "", 2, false},
    {161, "ia_poison_knife", 40, "", 2, false},
    {173, "ia_iron_ball", 180, "", 0, false},
    {174, "ia_iron_javelin", 300, "", 0, false},
    {175, "ia_poison_arrow", 150, "", 0, false},
    {176, "ia_throwing_knife", 80, "", 0, false},
    {177, "ia_tomahawk", 120, "", 0, false},
    {178, "ia_shuriken", 200, "", 0, false},
}};

// The number must match exactly, so 112.5 finds nothing. The pointer refers to the constant table
// and stays valid.
const ThrowRow* throwRow(double num) {
  for (const auto& row : kThrows)
    if (row.num == num) return &row;
  return nullptr;
}

}  // namespace

itemEffectController::itemEffectController(CurrentPage currentPage, OverlayControl& stone)
    : currentPage_(std::move(currentPage)), stone_(stone) {}

// Tries the item's scenes in turn, and a scene that fails does not end the search. With the scenes
// quest and battle on the field battle, quest is skipped because its field is dungeons, then
// battle matches and the job test decides. Since 0 means no, an item numbered 0 never counts as
// usable.
double itemEffectController::usedPlace(std::string_view field, const std::function<std::string()>& topJob,
                                       const ItemOwnedObject& item) {
  for (const std::string& scene : item.availableScenes) {
    const auto row = std::find_if(kScenes.begin(), kScenes.end(), [&](const SceneRow& r) { return r.scene == scene; });
    if (row == kScenes.end() || row->field != field) continue;
    // An empty job list means that any job may use the item, so topJob is not called.
    if (row->jobTest && !item.jobSIDsWhoCanUseThis.empty()) {
      // A page without a front card answers no job, so no listed job matches.
      const std::string job = topJob ? topJob() : std::string();
      if (job.empty() || std::find(item.jobSIDsWhoCanUseThis.begin(), item.jobSIDsWhoCanUseThis.end(), job) ==
                             item.jobSIDsWhoCanUseThis.end())
        continue;
    }
    return item.item_num;
  }
  return 0;
}

bool itemEffectController::sellPlace(std::string_view field) {
  return std::find(kNoSale.begin(), kNoSale.end(), field) == kNoSale.end();
}

std::optional<itemEffectController::Dispatch> itemEffectController::dispatchFor(double num) {
  for (const auto& row : kDispatch) {
    if (num < row.from || num > row.to) continue;
    // For example, 150 lies within 141 to 178 but has no throw record, so it leads to no effect,
    // while 160 becomes an ItemAttack.
    if (row.argument == Argument::Throw && !throwRow(num)) continue;
    return Dispatch{row.method, row.argument};
  }
  return std::nullopt;
}

std::optional<ItemThrow> itemEffectController::throwFor(double num) {
  const ThrowRow* row = throwRow(num);
  if (!row) return std::nullopt;
  ItemThrow out;
  out.mc = std::string(row->mc);
  out.damage = row->damage;
  out.element = std::string(row->element);
  // A 0 in the table leaves the field at its default. Number 160 gives damage 30 and poison 2;
  // number 112 gives damage 15 and sets no poison.
  if (row->poison) out.poison = row->poison;
  out.all = row->all;
  return out;
}

double itemEffectController::checkUsedPlace(const ItemOwnedObject& item) const {
  PageController* page = currentPage_ ? currentPage_() : nullptr;
  if (page && !page->takesItemsNow()) return 0;
  // Having no page counts as an empty field, so an item with the scene map is accepted then.
  const std::string_view field = page ? page->field() : std::string_view();
  return usedPlace(field, [page] { return page ? page->findJobTopBattler() : std::string(); }, item);
}

// The answer depends on the page alone; the item's price is the caller's concern.
bool itemEffectController::checkSellPlace(const ItemOwnedObject&) const {
  PageController* page = currentPage_ ? currentPage_() : nullptr;
  return sellPlace(page ? page->field() : std::string_view());
}

std::string itemEffectController::refusal(const ItemOwnedObject& item) const {
  const std::optional<Dispatch> call = dispatchFor(item.item_num);
  PageController* page = currentPage_ ? currentPage_() : nullptr;
  if (!call || call->method.empty() || !page) return {};
  return page->itemRefusal(call->method);
}

std::optional<std::string> itemEffectController::getCardOwnedID() const {
  PageController* page = currentPage_ ? currentPage_() : nullptr;
  if (!page || page->field() != "detail_item") return std::nullopt;
  return page->getCardOwnedID();
}

bool itemEffectController::setItem(const ItemOwnedObject& item) {
  // Every use counts for the task rules, before its effect and whether or
  // not one follows.
  (*TempStore::countersOfCurrentMission.numOfEachItemsUsed)[item.itemTypeSID] += 1;
  const std::optional<Dispatch> call = dispatchFor(item.item_num);
  if (!call) return false;
  if (call->argument == Argument::Stone) {
    // The top menu bar reports its own failures.
    stone_.stoneUsed().otherwise([](const platform::Error&) {});
    return true;
  }
  PageController* page = currentPage_ ? currentPage_() : nullptr;
  if (!page) return false;
  // effect holds plain pointers to the caller's item and to the local throw record, so they are
  // valid just for the length of the itemEffect call. thrown is declared outside the branch for
  // that reason.
  ItemEffectCall effect{call->method, nullptr, nullptr};
  std::optional<ItemThrow> thrown;
  if (call->argument == Argument::Item) effect.item = &item;
  if (call->argument == Argument::Throw) {
    thrown = throwFor(item.item_num);
    // The record exists here, because dispatchFor returns Throw only for numbers found in the
    // throw table.
    effect.thrown = &*thrown;
  }
  return page->itemEffect(effect);
}

}  // namespace qwd
