/*
 * Answers questions about map progress from two sources with different lifetimes. The constructor
 * parses the player's situation once, and the opened, visited, cleared and event queries read that
 * parsed copy. The position queries go back to the kept player pointer at each call, so that
 * player must outlive this object. Route clearance is not stored but worked out from the places on
 * the route.
 */
#include "models/app/MapProgress.h"

#include <limits>

#include "models/dynamics/Me.h"
#include "models/statics/Area.h"
#include "models/statics/Place.h"
#include "models/statics/Route.h"

namespace qwd {

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace

std::shared_ptr<Situation> MapProgress::situationOf(const Me* player) {
  if (!player) return std::make_shared<Situation>();
  // Held in a local because `value` below refers into the record and must stay valid until it is
  // converted.
  const platform::Record own = player->ownRecord();
  const auto& value = own.get("situation");
  if (value.isNullish()) return std::make_shared<Situation>();
  return std::make_shared<Situation>(Situation::fromValue(value));
}

MapProgress::MapProgress(const Me* player) : player_(player), situation_(situationOf(player)) {}

bool MapProgress::isRouteOpened(std::string_view routeSID) const {
  auto r = situation_.route(routeSID);
  return r && r->opened;
}

bool MapProgress::isAreaVisited(std::string_view areaSID) const {
  auto a = situation_.area(areaSID);
  return a && a->visited;
}

bool MapProgress::isPointCleared(std::string_view placeSID) const {
  auto p = situation_.place(placeSID);
  return p && p->cleared;
}

bool MapProgress::isRouteCleared(const Route& route) const {
  for (const auto& place : route.placesToTrace)
    if (!isPointCleared(place.key().view())) return false;
  // Reached only when no place failed, which is why an empty route counts as cleared.
  return true;
}

bool MapProgress::isRouteCleared(std::string_view routeSID) const {
  auto route = Route::fromDic(routeSID);
  return route && isRouteCleared(*route);
}

bool MapProgress::hasEventEntry(std::string_view eventSID) const {
  return situation_.situation()->storyEvents.count(std::string(eventSID)) > 0;
}

double MapProgress::area_num() const {
  if (!player_) return kNotANumber;
  auto area = Area::fromDic(player_->position().areaSID);
  return area ? area->index : kNotANumber;
}

double MapProgress::point_num() const {
  if (!player_) return kNotANumber;
  const auto& pos = player_->position();
  double n = 0;
  for (const auto& p : Place::instances()) {
    // Places of other areas are passed over without counting, so the result is zero-based within
    // the area: the third place of the area gives 2, wherever its rows stand in the catalogue.
    if (p->areaSID != pos.areaSID) continue;
    if (p->staticID == pos.placeSID) return n;
    ++n;
  }
  return kNotANumber;
}

}  // namespace qwd
