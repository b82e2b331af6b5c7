/*
 * Maps the item type columns to fields and turns the raw texts into usable values in two steps.
 * afterColumns repairs the price alone, while build splits the list columns and resolves jobs and
 * images, so the raw texts must be filled before build runs. effect2Name stands apart as a plain
 * lookup that reads no row.
 */
#include "models/statics/ItemType.h"

#include <cmath>
#include <utility>

#include "models/statics/Image.h"
#include "models/statics/Job.h"

namespace qwd {

const Schema<ItemType>& ItemType::schema() {
  using F = Fields<ItemType>;
  using I = ItemType;
  using V = Convention;
  // The derived entries are the same five fields that build assigns, so keep the two in step.
  static const Schema<ItemType> s(collectionName,
                                  {
                                      F::col("staticID", &I::staticID),
                                      F::col("name", &I::name),
                                      F::col("num", &I::num),
                                      F::col("orderNumber", &I::orderNumber),
                                      F::col("effect", &I::effect),
                                      F::col("rankWhereThisAppear", &I::rankWhereThisAppear),
                                      F::col("probsOfGettingStr", &I::probsOfGettingStr),
                                      F::col("price", &I::price),
                                      F::col("howToGet", &I::howToGet),
                                      F::col("isAvailableForUse", &I::isAvailableForUse),
                                      F::col("jobSIDsWhoCanUseThisStr", &I::jobSIDsWhoCanUseThisStr, V::ReferenceList),
                                      F::col("availableScenesStr", &I::availableScenesStr, V::TextList),
                                      F::col("description", &I::description),
                                      F::col("functionToEffect", &I::functionToEffect),
                                      F::col("argument1", &I::argument1),
                                      F::col("argument2", &I::argument2),
                                      F::col("iconImageSID", &I::iconImageSID, V::Reference),
                                      F::col("detailImageSID", &I::detailImageSID, V::Reference),
                                      F::derived("jobSIDsWhoCanUseThis", &I::jobSIDsWhoCanUseThis),
                                      F::derived("jobsWhoCanUseThis", &I::jobsWhoCanUseThis),
                                      F::derived("availableScenes", &I::availableScenes),
                                      F::derived("iconImage", &I::iconImage),
                                      F::derived("detailImage", &I::detailImage),
                                  });
  return s;
}

void ItemType::afterColumns() {
  // NaN compares unequal even to itself, so only isnan finds it here. Left in place, it would turn
  // every sum or product using the price into NaN.
  if (std::isnan(price)) price = 0;
}

void ItemType::build() {
  jobSIDsWhoCanUseThis = model_support::parseList(jobSIDsWhoCanUseThisStr);
  // Reads the raw column again, not the list parsed just above, so changing jobSIDsWhoCanUseThis
  // alone does not change the jobs.
  jobsWhoCanUseThis = refList<Job>(jobSIDsWhoCanUseThisStr);
  availableScenes = model_support::parseList(availableScenesStr);
  iconImage = ref<Image>(iconImageSID);
  detailImage = ref<Image>(detailImageSID);
}

std::string_view ItemType::effect2Name(std::string_view effect) {
  static constexpr std::pair<std::string_view, std::string_view> names[] = {
      {"potion", "回復"}, {"attack", "攻撃"}, {"defence", "防御"}, {"status", "能力"}, {"etc", "その他"}};
  // The match is exact and case-sensitive: "attack" gives 攻撃, "Attack" falls through.
  for (const auto& [key, name] : names)
    if (key == effect) return name;
  // The data pointer of this empty view is null, so test empty() before using data().
  return {};
}

}  // namespace qwd
