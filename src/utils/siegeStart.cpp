#include "utils/siegeStart.h"

#include "models/TempStore.h"
#include "models/app/CastleObject.h"
#include "models/statics/Castle.h"

namespace qwd {

void siegeStart::setCastle(const PlaceObject& town) {
  if (!town.castleData) {
    TempStore::castle_attack_data = platform::Value::null();
    return;
  }
  TempStore::castle_attack_data = platform::Value(platform::Record{
      {"staticID", platform::Value(town.castleData->staticID)}, {"placeSID", platform::Value(town.staticID)}});
}

std::shared_ptr<CastleObject> siegeStart::castle() {
  const platform::Value& record = TempStore::castle_attack_data;
  if (!record.isRecord()) return nullptr;
  const auto row = Castle::findOneBySID(record["staticID"].textOr(""));
  if (!row) return nullptr;
  return std::make_shared<CastleObject>(CastleObject::of(*row));
}

}  // namespace qwd
