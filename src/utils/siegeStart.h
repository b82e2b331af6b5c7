#pragma once

#include <memory>

#include "models/app/CastleObject.h"
#include "models/app/PlaceObject.h"

namespace qwd {

// The run state a siege of a town starts with, written just before the
// siege deck opens: the town's castle.
class siegeStart {
 public:
  // TempStore::castle_attack_data = the town's castle (its place object's
  // `castleData`), or none when the master data holds no castle for it.
  static void setCastle(const PlaceObject& town);
  // A copy of the castle TempStore::castle_attack_data holds, for a page to
  // keep and change as its own; null when no castle is set.
  static std::shared_ptr<CastleObject> castle();
};

}  // namespace qwd
