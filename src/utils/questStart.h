#pragma once

#include <cstddef>
#include <optional>

#include "models/app/PlaceObject.h"

namespace qwd {

class Me;

// The run state of a new quest at a road, dungeon or colosseum place, set
// when its stamina has been spent, just before the exploration page opens.
class questStart {
 public:
  // The floor a quest at `place` starts on: 0 at the colosseum, else the
  // floor `player` has reached there. Nothing when the place has no such
  // floor; the caller then reports an error before any stamina is spent.
  static std::optional<size_t> startFloor(const PlaceObject& place, const Me& player);

  // Sets the run state (TempStore): the floor and its steps, new choosers
  // for the step events, emptied mission counters and run loot, no poison,
  // the main team's total HP, seven SP values of 0 and no experience. Away
  // from the colosseum the current challenge is cleared; at the colosseum
  // the challenge and boss chosen in its list stay. The partner, incense,
  // warp, background index and siege data are left as they are. Throws
  // platform::Error, changing nothing, when `startFloor` gives nothing.
  static void setRunState(const PlaceObject& place, const Me& player);

  static constexpr size_t SP_SLOTS = 7;
};

}  // namespace qwd
