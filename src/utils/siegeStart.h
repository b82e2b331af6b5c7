#pragma once

#include <memory>

#include "models/app/CastleObject.h"
#include "models/app/PlaceObject.h"

namespace qwd {

// The run state a siege of a town starts with, written just before the
// siege deck opens: the town's castle and the place it stands at.
class siegeStart {
 public:
  // TempStore::castle_attack_data = {staticID: the castle's, placeSID: the
  // town's}, or null when the master data holds no castle for the town.
  static void setCastle(const PlaceObject& town);
  // The castle object of the castle TempStore::castle_attack_data names,
  // built anew from the master data; null when no castle is set or the
  // master data holds none of that static ID.
  static std::shared_ptr<CastleObject> castle();
};

}  // namespace qwd
