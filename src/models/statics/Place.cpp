/*
 * Loads the points of the world map and answers questions about them. `build` resolves the area,
 * images, scene event, lot and drop tables from their key columns and parses the two number lists.
 * Static queries then scan the loaded places by type or by area and number. The first-boss drop
 * table is the one answer that depends on more than the catalogue, since in the colosseum it
 * follows the current challenge held in `TempStore`.
 */
#include "models/statics/Place.h"

#include "models/TempStore.h"
#include "models/statics/Area.h"
#include "models/statics/Challenge.h"
#include "models/statics/Columns.h"
#include "models/statics/Fortune.h"
#include "models/statics/Image.h"
#include "models/statics/Lot.h"
#include "models/statics/SceneEvent.h"
#include "platform/core/Error.h"

namespace qwd {

const Schema<Place>& Place::schema() {
  using F = Fields<Place>;
  using P = Place;
  using V = Convention;
  // Columns and derived members are listed apart: a key such as `topImg` is read as text, and its
  // counterpart `topImage` is filled by `build`. A new reference needs both entries and a line in
  // `build`.
  static const Schema<Place> s(collectionName,
                               {
                                   F::col("staticID", &P::staticID),
                                   F::col("name", &P::name),
                                   F::col("areaSID", &P::areaSID, V::Reference),
                                   F::col("numInArea", &P::numInArea),
                                   F::col("type", &P::type),
                                   F::col("buttonsToDisplayStr", &P::buttonsToDisplayStr, V::NumberList),
                                   F::col("topImg", &P::topImg, V::Reference),
                                   F::col("baseBackImg", &P::baseBackImg, V::Reference),
                                   F::col("coordinateStr", &P::coordinateStr, V::NumberList),
                                   F::col("cityBackImg", &P::cityBackImg, V::Reference),
                                   F::col("barBackImg", &P::barBackImg, V::Reference),
                                   F::col("sceneEventSIDAsBar", &P::sceneEventSIDAsBar, V::Reference),
                                   F::col("minLevelInBar", &P::minLevelInBar),
                                   F::col("maxLevelInBar", &P::maxLevelInBar),
                                   F::col("crystalsToGet", &P::crystalsToGet),
                                   F::col("moneyToGet", &P::moneyToGet),
                                   F::col("probToHappen", &P::probToHappen),
                                   F::col("ratioOfEnemy", &P::ratioOfEnemy),
                                   F::col("ratioOfBox", &P::ratioOfBox),
                                   F::col("ratioOfUnknown", &P::ratioOfUnknown),
                                   F::col("lotSIDToPickCard", &P::lotSIDToPickCard, V::Reference),
                                   F::col("ratioOfRareCard", &P::ratioOfRareCard),
                                   F::col("ratioOfFriends", &P::ratioOfFriends),
                                   F::col("probOfTrapBox", &P::probOfTrapBox),
                                   F::col("fortuneSIDOfBox", &P::fortuneSIDOfBox, V::Reference),
                                   F::col("eventMov", &P::eventMov, V::Symbol),
                                   F::col("missionMov", &P::missionMov, V::Symbol),
                                   F::col("fortuneSIDForFirstBoss", &P::fortuneSIDForFirstBoss, V::Reference),
                                   F::col("canTrapByUser", &P::canTrapByUser),
                                   F::col("rankOfTrapForEnemies", &P::rankOfTrapForEnemies),
                                   F::col("staminaNeeded", &P::staminaNeeded),
                                   F::col("description", &P::description),
                                   F::derived("area", &P::area),
                                   F::derived("topImage", &P::topImage),
                                   F::derived("baseBackImage", &P::baseBackImage),
                                   F::derived("cityBackImage", &P::cityBackImage),
                                   F::derived("barBackImage", &P::barBackImage),
                                   F::derived("sceneEventAsBar", &P::sceneEventAsBar),
                                   F::derived("lotToPickCard", &P::lotToPickCard),
                                   F::derived("fortuneOfBox", &P::fortuneOfBox),
                                   F::derived("_fortuneForFirstBoss", &P::_fortuneForFirstBoss),
                                   F::derived("buttonsToDisplay", &P::buttonsToDisplay),
                                   F::derived("coordinate", &P::coordinate),
                               });
  return s;
}

void Place::build() {
  area = ref<Area>(areaSID);
  topImage = ref<Image>(topImg);
  baseBackImage = ref<Image>(baseBackImg);
  cityBackImage = ref<Image>(cityBackImg);
  barBackImage = ref<Image>(barBackImg);
  sceneEventAsBar = ref<SceneEvent>(sceneEventSIDAsBar);
  lotToPickCard = ref<Lot>(lotSIDToPickCard);
  fortuneOfBox = ref<Fortune>(fortuneSIDOfBox);
  _fortuneForFirstBoss = ref<Fortune>(fortuneSIDForFirstBoss);
  // Unlike the references above, these two can throw, so a malformed list ends the build before
  // `coordinate` or the rank check is reached.
  buttonsToDisplay = columns::numberList(buttonsToDisplayStr, "buttonsToDisplayStr");
  coordinate = columns::numberList(coordinateStr, "coordinateStr");
  // A rank still at its default NaN compares false and passes, so a place without a trap rank
  // loads normally. A rank of 3 passes too and 4 throws.
  if (rankOfTrapForEnemies > 3) throw platform::Error("rankOfTrapForEnemiesは1〜3の範囲の整数である必要があります");
}

// Combines both sort levels in one number: area index 2 with `numInArea` 5 gives 2 * 1000 + 5 =
// 2005, ahead of 3001 for the first place of area 3. The areas stay apart as long as `numInArea`
// is below 1000. A NaN `numInArea` makes the whole key NaN, just as an unknown area does.
double Place::sortKey(const Place& p) {
  // Goes through the area dictionary and not the `area` member, so it does not depend on `build`,
  // but the areas must be loaded before places are sorted. A null key is looked up as the empty
  // text.
  auto a = Area::fromDic(p.areaSID.value_or(""));
  return a ? a->index * 1000 + p.numInArea : kNaN;
}

std::shared_ptr<Fortune> Place::fortuneForFirstBoss() const {
  // A place with a null `type` also differs from "colosseo" and takes its own table. The result is
  // null when that reference found no row.
  if (type != "colosseo") return _fortuneForFirstBoss.row();
  // This state is shared by the whole program, so two calls on the same place can give different
  // tables once the challenge or the drawn boss changes.
  if (TempStore::currentChallengeSID) {
    auto challenge = Challenge::fromDic(*TempStore::currentChallengeSID);
    if (!challenge) return nullptr;
    // The index counts from 0: with three boss tables, 0 to 2 pick one and 3 gives null. The
    // conversion to an unsigned type lets the single comparison with `size()` below guard the
    // access.
    const auto i = static_cast<size_t>(TempStore::currentChallengeBossIndex);
    return i < challenge->fortunesForBoss.size() ? challenge->fortunesForBoss[i].row() : nullptr;
  }
  // Reached in the colosseum with no current challenge. The emptiness test must come first,
  // because `front()` on an empty vector is undefined.
  const auto& all = Fortune::instances();
  return all.empty() ? nullptr : all.front();
}

// Scans the whole collection on each call and returns a new list in collection order, so a caller
// that needs the result often should keep it. The list is empty when no place matches.
Place::Rows Place::ofType(std::string_view t) {
  Rows out;
  // The null test guards the dereference; a place without a type belongs to none of the lists.
  for (const auto& p : instances())
    if (p->type && *p->type == t) out.push_back(p);
  return out;
}

// The four lists differ just in the text compared with the `type` column, so these words must
// match the data exactly, including case. Colosseum places are in none of them.
Place::Rows Place::cities() { return ofType("city"); }
Place::Rows Place::roads() { return ofType("road"); }
Place::Rows Place::dungeons() { return ofType("dungeon"); }
Place::Rows Place::ports() { return ofType("port"); }

// Inside the lambda the bare `areaSID` is the parameter, while `p.areaSID` is the column. Numbers
// are compared exactly, and NaN equals nothing, so a place without a number cannot be found this
// way, nor can a search for NaN succeed.
Place::Row Place::findOneByNumInArea(std::string_view areaSID, double number) {
  return find([&](const Place& p) { return p.areaSID && *p.areaSID == areaSID && p.numInArea == number; });
}

std::shared_ptr<const platform::Symbol> Place::eventMovClass() const { return columns::symbolOrNull(eventMov); }
std::shared_ptr<const platform::Symbol> Place::missionMovClass() const { return columns::symbolOrNull(missionMov); }

// The names are class constants and not columns, so each is wrapped in a `Text` to suit the lookup
// that column values use. Changing a constant in the header changes the sound for all places.
std::shared_ptr<const platform::SoundClass> Place::battleSoundClass() const { return columns::soundOrNull(Text(battleSound)); }
std::shared_ptr<const platform::SoundClass> Place::dungeonSoundClass() const { return columns::soundOrNull(Text(dungeonSound)); }
std::shared_ptr<const platform::SoundClass> Place::winSoundClass() const { return columns::soundOrNull(Text(winSound)); }
std::shared_ptr<const platform::SoundClass> Place::loseSoundClass() const { return columns::soundOrNull(Text(loseSound)); }
std::shared_ptr<const platform::SoundClass> Place::firstContactSoundClass() const { return columns::soundOrNull(Text(firstContactSound)); }

}  // namespace qwd
