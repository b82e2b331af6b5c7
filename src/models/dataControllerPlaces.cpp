/*
 * Answers questions about the map: the place where the player stands, how far routes and points
 * are opened or cleared, and which areas, challenges and enemies can be shown. Each answer is
 * worked out afresh from the master tables and Me::my; only hasPlayablePlace reads the stored
 * areaArray, so it is no fresher than the last rebuild of that list.
 */
#include "models/dataController.h"

#include "models/app/AreaArrayBuilder.h"
#include "models/app/EnemyEntryMaker.h"
#include "models/app/MapProgress.h"
#include "models/app/PlaceObjectBuilder.h"
#include "models/dynamics/Me.h"
#include "models/statics/Area.h"
#include "models/statics/Challenge.h"
#include "models/statics/Enemy.h"
#include "models/statics/Image.h"
#include "models/statics/Place.h"
#include "models/statics/Route.h"
#include "models/statics/StoryEvent.h"
#include "platform/core/Error.h"

namespace qwd {

// Gives a default PlaceObject when nobody is signed in or the position names an unknown place, so
// a caller gets no error to handle here.
PlaceObject dataController::currentPlaceObject() const {
  if (!Me::my) return PlaceObject{};
  auto place = Place::fromDic(Me::my->position().placeSID);
  if (!place) return PlaceObject{};
  return PlaceObjectBuilder::getPlaceObject(*place);
}

// Unlike the current-place lookups, an unknown id throws, because the caller named the place
// itself.
PlaceObject dataController::getThePlaceObject(const std::string& placeSID) const {
  auto place = Place::fromDic(placeSID);
  if (!place) throw platform::Error("getThePlaceObject: no place " + placeSID);
  return PlaceObjectBuilder::getPlaceObject(*place);
}

std::optional<PlaceObject> dataController::currentPlaceObjectForBattle(const Battle* battleToGo) const {
  if (!battleToGo || !Me::my) return std::nullopt;
  auto place = Place::fromDic(Me::my->position().placeSID);
  if (!place) return std::nullopt;
  return PlaceObjectBuilder::getBattleObject(*battleToGo, *place);
}

// MapProgress is built anew on each call from a raw pointer to the player, null when signed out.
// Nothing is cached, so a route cleared a moment ago counts at once.
double dataController::area_num() const { return MapProgress(Me::my.get()).area_num(); }
double dataController::point_num() const { return MapProgress(Me::my.get()).point_num(); }
bool dataController::isRouteOpened(const std::string& routeSID) const {
  return MapProgress(Me::my.get()).isRouteOpened(routeSID);
}
bool dataController::isAreaVisited(const std::string& areaSID) const {
  return MapProgress(Me::my.get()).isAreaVisited(areaSID);
}
bool dataController::isRouteCleared(const Route& route) const {
  return MapProgress(Me::my.get()).isRouteCleared(route);
}
bool dataController::isRouteCleared(const std::string& routeSID) const {
  return MapProgress(Me::my.get()).isRouteCleared(routeSID);
}
bool dataController::isPointCleared(const std::string& placeSID) const {
  return MapProgress(Me::my.get()).isPointCleared(placeSID);
}

std::vector<AreaObject> dataController::makeAreaArray() const { return AreaArrayBuilder::makeAreaArray(); }

bool dataController::hasPlayablePlace() const { return AreaArrayBuilder::hasPlayablePlace(areaArray); }

std::vector<ChallengeEntry> dataController::getChallengeListArray() const {
  std::vector<ChallengeEntry> out;
  for (const auto& c : Challenge::getTodays()) out.push_back(ChallengeEntry::of(*c));
  return out;
}

platform::Promise<std::vector<std::shared_ptr<EnemyEntry>>> dataController::getEntry(const PartyOfEnemy& party) const {
  return EnemyEntryMaker::getEntry(party);
}

// An enemy is listed when one of its areas is A1, or when a route lying in one of its areas is
// cleared. An enemy found only in A2 thus stays hidden until some route of A2 is cleared.
platform::Promise<std::vector<std::shared_ptr<EnemyObject>>> dataController::getMonsterDataArray() const {
  const MapProgress progress(Me::my.get());
  auto shown = [&progress](const Enemy& enemy) {
    for (const auto& area : enemy.areas) {
      if (area.key() == "A1") return true;
      for (const auto& r : Route::instances())
        if (r->areaSID == area.key() && progress.isRouteCleared(*r)) return true;
    }
    return false;
  };
  std::vector<platform::Promise<std::shared_ptr<EnemyObject>>> objects;
  for (const auto& enemy : Enemy::instances())
    if (shown(*enemy)) objects.push_back(EnemyObject::getEnemyObject(enemy));
  return platform::all(objects);
}

}  // namespace qwd
