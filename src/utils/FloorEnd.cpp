/*
 * Answers what the end of a floor leads to from the place's mission list and label, with the
 * last-floor test shared by the decision, the boss check and the bar's icon.
 */
#include "utils/FloorEnd.h"

#include <algorithm>

namespace qwd {

FloorEnd::FloorEnd(const PlaceObject& place) : place_(place) {}

double FloorEnd::floorCount() const { return static_cast<double>(place_.mission.size()); }

// Floors count from 0: with three missions floor 2 is the last, as 2 + 1 >= 3. This also keeps
// decide's lookup of the next floor below the list's end.
bool FloorEnd::isLastFloor(double floor) const { return floor + 1 >= floorCount(); }

FloorEnd::Decision FloorEnd::decide(double floor, bool pointCleared) const {
  if (!isLastFloor(floor)) {
    const double next = floor + 1;
    return {Way::ClearFloor, next, place_.mission.at(static_cast<size_t>(next)).task};
  }
  return {pointCleared ? Way::WhistleCheck : Way::BossMovie, floor, 0};
}

FloorEnd::Boss FloorEnd::whistleCheck(bool ownsWhistle, bool hasPartner) {
  return ownsWhistle && !hasPartner ? Boss::WhistleOffer : Boss::BossEncounter;
}

// The negated test makes NaN steps count as none left.
bool FloorEnd::isBossFight(double floor, double stepsLeft) const { return isLastFloor(floor) && !(stepsLeft > 0); }

bool FloorEnd::asksToContinue() const { return place_.label != "colosseo"; }

bool FloorEnd::runsTasks() const { return place_.label != "colosseo"; }

bool FloorEnd::hasFloorBar() const { return place_.label == "road" || place_.label == "dungeon"; }

std::string_view FloorEnd::barIcon(double floor) const {
  if (isLastFloor(floor)) return "boss";
  return place_.label == "road" ? "road" : "dungeon";
}

double FloorEnd::stepsOf(int floor) const {
  const size_t index = static_cast<size_t>(std::max(0, floor));
  return index < place_.mission.size() ? place_.mission[index].task : 0;
}

}  // namespace qwd
