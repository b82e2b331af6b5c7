#include "utils/siegeStart.h"

#include "models/TempStore.h"
#include "models/app/CastleObject.h"

namespace qwd {

void siegeStart::setCastle(const PlaceObject& town) {
  if (!town.castleData) {
    TempStore::castle_attack_data = platform::Value::null();
    return;
  }
  TempStore::castle_attack_data = platform::Value(platform::Record{
      {"staticID", platform::Value(town.castleData->staticID)}, {"placeSID", platform::Value(town.staticID)}});
}

}  // namespace qwd
