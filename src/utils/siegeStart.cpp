/*
 * Hands the chosen town's castle to the siege through TempStore; setCastle replaces or clears the
 * previous one, so it must run before castle().
 */
#include "utils/siegeStart.h"

#include "models/TempStore.h"

namespace qwd {

void siegeStart::setCastle(const PlaceObject& town) {
  if (town.castleData) TempStore::castle_attack_data = *town.castleData;
  else TempStore::castle_attack_data.reset();
}

std::shared_ptr<CastleObject> siegeStart::castle() {
  if (!TempStore::castle_attack_data) return nullptr;
  return std::make_shared<CastleObject>(*TempStore::castle_attack_data);
}

}  // namespace qwd
