/*
 * Links each weekday's gift to its item and to the scene event that hands it over, and picks the
 * gift for today. The choice compares the weekday text of the rows with the one `Utils` reports,
 * so both must use the same spelling.
 */
#include "models/statics/Present.h"

#include "connector/Utils.h"
#include "models/statics/Item.h"
#include "models/statics/SceneEvent.h"

namespace qwd {

const Schema<Present>& Present::schema() {
  using F = Fields<Present>;
  using P = Present;
  static const Schema<Present> s(collectionName, {
                                                     F::col("staticID", &P::staticID),
                                                     F::col("weekday", &P::weekday),
                                                     F::col("itemSID", &P::itemSID, Convention::Reference),
                                                     F::col("sceneEventSID", &P::sceneEventSID, Convention::Reference),
                                                     F::derived("item", &P::item),
                                                     F::derived("sceneEvent", &P::sceneEvent),
                                                 });
  return s;
}

void Present::build() {
  item = ref<Item>(itemSID);
  sceneEvent = ref<SceneEvent>(sceneEventSID);
}

Present::Row Present::getTodays() {
  const auto today = Utils::getWeekday();
  // Without a known weekday there is nothing to compare, and `*today` below would not be valid.
  if (!today) return nullptr;
  // Rows with a null weekday are skipped before the dereference.
  return find([&](const Present& p) { return p.weekday && *p.weekday == *today; });
}

}  // namespace qwd
