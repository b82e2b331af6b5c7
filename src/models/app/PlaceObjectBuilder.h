#pragma once

#include "models/app/PlaceObject.h"

namespace qwd {

class Battle;
class Place;

// Builds place objects from the master data, the current colosseum
// challenge (TempStore) and the signed-in player's cleared places, as they
// stand at the call.
class PlaceObjectBuilder {
 public:
  static constexpr const char* UNKNOWN_TYPE = "unknown type of place.";
  static constexpr const char* NO_BOSS =
      "ボスのいないダンジョンまたは街道の存在は許されません。最後のミッションに追加してください。";

  // The city form for a city or port, the quest form for a road, dungeon or
  // the colosseum. Throws platform::Error UNKNOWN_TYPE for another type and
  // NO_BOSS for a quest place none of whose missions names a boss.
  static PlaceObject getPlaceObject(const Place& place);
  // The battle form of a story battle fought at `current` (whatever its
  // type).
  static PlaceObject getBattleObject(const Battle& battle, const Place& current);

 private:
  static void setCommonKeys(PlaceObject& o, const Place& place);
  static void getCityObject(PlaceObject& o, const Place& place);
  static void getQuestObject(PlaceObject& o, const Place& place);
  static void setQuestFigures(PlaceObject& o, const Place& place);
};

}  // namespace qwd
