/*
 * Picks the starting floor of a quest and fills TempStore with the state of a fresh run. The floor
 * is settled first, so a place without a usable one throws before a single TempStore value has
 * changed.
 */
#include "utils/questStart.h"

#include <cmath>
#include <memory>
#include <vector>

#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

bool isColosseo(const PlaceObject& place) { return place.label == "colosseo"; }

}  // namespace

std::optional<size_t> questStart::startFloor(const PlaceObject& place, const Me& player) {
  const double floor = isColosseo(place) ? 0 : player.getMissionNum(place.staticID);
  // The floor indexes `mission` from 0, so a floor equal to the mission count is refused: with 5
  // missions 4 passes and 5 does not. The colosseum's 0 still fails on an empty list.
  if (!std::isfinite(floor) || floor < 0 || floor >= static_cast<double>(place.mission.size())) return std::nullopt;
  return static_cast<size_t>(floor);
}

void questStart::setRunState(const PlaceObject& place, const Me& player) {
  const std::optional<size_t> floor = startFloor(place, player);
  if (!floor) throw platform::Error("no floor to start a quest on at " + place.staticID);
  if (!isColosseo(place)) TempStore::resetCurrentChallenge();
  TempStore::mission_num = static_cast<int>(*floor);
  TempStore::mission_task = static_cast<int>(place.mission[*floor].task);
  // Three separate choosers, because each keeps its own repeat counts and one kind of draw must
  // not dampen another.
  TempStore::meet_num = std::make_shared<RandomUniformedPercent>();
  TempStore::event_num = std::make_shared<RandomUniformedPercent>();
  TempStore::item_num = std::make_shared<RandomUniformedPercent>();
  TempStore::initializeCountersOfCurrentMission();
  TempStore::poison.reset();
  TempStore::myHp = player.totalHpOfOwnedCardsInMainTeam();
  TempStore::mission_exp = 0;
  TempStore::spArray = std::vector<double>(SP_SLOTS, 0.0);
  TempStore::stock.reset();
}

}  // namespace qwd
