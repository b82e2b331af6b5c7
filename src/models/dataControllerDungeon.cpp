/*
 * Gathers the stored stock, card experience and mission experience of a run for the signed-in
 * player's clearMission, and wraps the warp back so that both answer through a promise.
 */
#include "models/dataController.h"

#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "platform/core/Error.h"

namespace qwd {

platform::Promise<bool> dataController::clearMissionOfRun(const PlaceObject& place, double newFloor) {
  if (!Me::my) return platform::Promise<bool>::rejected(platform::Error("story/clearMission: nobody is signed in"));
  std::vector<Me::LootCard> cards;
  for (const CardObject& c : TempStore::stock.getCards())
    cards.push_back({c.cardSID, c.ext.get("expInitial").numberOr(0)});
  return Me::my->clearMission(place.staticID, newFloor, TempStore::stock.getStuffsObject(), cards,
                              TempStore::mission_exp);
}

platform::Promise<void> dataController::warpBackFromRun() {
  // If back() throws before it has a promise to give, the catch turns that error into a rejection.
  try {
    return TempStore::warp.back();
  } catch (const platform::Error& e) {
    return platform::Promise<void>::rejected(e);
  }
}

}  // namespace qwd
