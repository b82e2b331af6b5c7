/*
 * Loads the mission floors and decides which enemies and which boss a floor has. build resolves
 * the references from the raw columns, while partiesOfEnemyToBeSeen and partyOfEnemyAsBoss work
 * out their answer on each call, because it depends on the current challenge in TempStore and, for
 * the boss, on the signed-in player's progress. Both ask inColosseum first, and both use
 * firstParty for a colosseum floor without a current challenge. The underscore fields hold only
 * the mission's own parties, so reading them directly skips these rules.
 */
#include "models/statics/Mission.h"

#include "platform/media/Sound.h"
#include "platform/media/SoundClass.h"

#include "models/statics/Columns.h"

#include "models/TempStore.h"
#include "models/statics/Animation.h"
#include "models/statics/Area.h"
#include "models/statics/Challenge.h"
#include "models/statics/Colosseo.h"
#include "models/statics/Fortune.h"
#include "models/statics/Image.h"
#include "models/statics/ItemHolder.h"
#include "models/statics/PartyOfEnemy.h"
#include "models/statics/Place.h"
#include "models/statics/SignedInPlayer.h"
#include "models/statics/Trap.h"

namespace qwd {

const Schema<Mission>& Mission::schema() {
  using F = Fields<Mission>;
  using M = Mission;
  using V = Convention;
  static const Schema<Mission> s(
      collectionName,
      {
          F::col("staticID", &M::staticID),
          F::col("name", &M::name),
          F::col("placeSID", &M::placeSID, V::Reference),
          F::col("number", &M::number),
          F::col("numOfTasks", &M::numOfTasks),
          F::col("imageSIDsOfBackgroundStr", &M::imageSIDsOfBackgroundStr, V::ReferenceList),
          F::col("partiesOfEnemyToBeSeenStr", &M::partiesOfEnemyToBeSeenStr, V::ReferenceList),
          F::col("partyOfEnemyAsBossStr", &M::partyOfEnemyAsBossStr, V::Reference),
          F::col("partyOfEnemyAsSpareBossStr", &M::partyOfEnemyAsSpareBossStr, V::Reference),
          F::col("movieOfBossStr", &M::movieOfBossStr, V::Symbol),
          F::col("animationSIDOfBoss", &M::animationSIDOfBoss, V::Reference),
          F::col("soundOfBossStr", &M::soundOfBossStr, V::Symbol),
          F::col("trapSIDsStr", &M::trapSIDsStr, V::ReferenceList),
          F::col("itemHolderSIDsStr", &M::itemHolderSIDsStr, V::ReferenceList),
          F::col("fortuneSIDOfBoxRank1", &M::fortuneSIDOfBoxRank1, V::Reference),
          F::col("fortuneSIDOfBoxRank2", &M::fortuneSIDOfBoxRank2, V::Reference),
          F::col("fortuneSIDOfBoxRank3", &M::fortuneSIDOfBoxRank3, V::Reference),
          F::col("fortuneSIDOfBoxRank4", &M::fortuneSIDOfBoxRank4, V::Reference),
          F::col("fortuneSIDOfBoxRank5", &M::fortuneSIDOfBoxRank5, V::Reference),
          F::col("fortuneSIDOfBoxRank6", &M::fortuneSIDOfBoxRank6, V::Reference),
          F::col("fortuneSIDOfBoxRank7", &M::fortuneSIDOfBoxRank7, V::Reference),
          F::col("fortuneSIDOfSoldierRank1", &M::fortuneSIDOfSoldierRank1, V::Reference),
          F::col("fortuneSIDOfSoldierRank2", &M::fortuneSIDOfSoldierRank2, V::Reference),
          F::col("fortuneSIDOfSoldierRank3", &M::fortuneSIDOfSoldierRank3, V::Reference),
          F::col("fortuneSIDOfSoldierRank4", &M::fortuneSIDOfSoldierRank4, V::Reference),
          F::col("fortuneSIDOfSoldierRank5", &M::fortuneSIDOfSoldierRank5, V::Reference),
          F::col("fortuneSIDOfSoldierRank6", &M::fortuneSIDOfSoldierRank6, V::Reference),
          F::col("fortuneSIDOfSoldierRank7", &M::fortuneSIDOfSoldierRank7, V::Reference),
          F::derived("place", &M::place),
          F::derived("imageSIDsOfBackground", &M::imageSIDsOfBackground),
          F::derived("imagesOfBackground", &M::imagesOfBackground),
          F::derived("animationOfBoss", &M::animationOfBoss),
          F::derived("_partiesOfEnemyToBeSeen", &M::_partiesOfEnemyToBeSeen),
          F::derived("_partyOfEnemyAsBoss", &M::_partyOfEnemyAsBoss),
          F::derived("partyOfEnemyAsSpareBoss", &M::partyOfEnemyAsSpareBoss),
          F::derived("trapSIDs", &M::trapSIDs),
          F::derived("traps", &M::traps),
          F::derived("itemHolderSIDs", &M::itemHolderSIDs),
          F::derived("itemHolders", &M::itemHolders),
          F::derived("fortunesOfBoxes", &M::fortunesOfBoxes),
          F::derived("fortunesOfSoldiers", &M::fortunesOfSoldiers),
      });
  return s;
}

// Everything here is derived from the text columns, so changing a column later has no effect on
// these fields until build runs again.
void Mission::build() {
  place = ref<Place>(placeSID);
  imageSIDsOfBackground = model_support::parseList(imageSIDsOfBackgroundStr);
  imagesOfBackground = refList<Image>(imageSIDsOfBackgroundStr);
  animationOfBoss = ref<Animation>(animationSIDOfBoss);
  _partiesOfEnemyToBeSeen = refList<PartyOfEnemy>(partiesOfEnemyToBeSeenStr);
  _partyOfEnemyAsBoss = ref<PartyOfEnemy>(partyOfEnemyAsBossStr);
  partyOfEnemyAsSpareBoss = ref<PartyOfEnemy>(partyOfEnemyAsSpareBossStr);
  trapSIDs = model_support::parseList(trapSIDsStr);
  traps = refList<Trap>(trapSIDsStr);
  itemHolderSIDs = model_support::parseList(itemHolderSIDsStr);
  itemHolders = refList<ItemHolder>(itemHolderSIDsStr);
  // Cleared first because the loop appends: a second build would otherwise leave fourteen entries,
  // and the place in the list would no longer tell the rank.
  fortunesOfBoxes.clear();
  // The order in the braces sets the rank: index 0 is rank 1, so the fortune for a rank 3 box is
  // at index 2. An empty column must still take its place, or the later ranks would shift down.
  for (const Text* t : {&fortuneSIDOfBoxRank1, &fortuneSIDOfBoxRank2, &fortuneSIDOfBoxRank3, &fortuneSIDOfBoxRank4,
                        &fortuneSIDOfBoxRank5, &fortuneSIDOfBoxRank6, &fortuneSIDOfBoxRank7})
    fortunesOfBoxes.push_back(ref<Fortune>(*t));
  fortunesOfSoldiers.clear();
  for (const Text* t : {&fortuneSIDOfSoldierRank1, &fortuneSIDOfSoldierRank2, &fortuneSIDOfSoldierRank3,
                        &fortuneSIDOfSoldierRank4, &fortuneSIDOfSoldierRank5, &fortuneSIDOfSoldierRank6,
                        &fortuneSIDOfSoldierRank7})
    fortunesOfSoldiers.push_back(ref<Fortune>(*t));
}

// Looks up the place and area by identifier and does not use the place field, so it does not
// depend on build having run for this mission. The Place and Area rows must already be available,
// though, or the key is NaN.
double Mission::sortKey(const Mission& m) {
  auto p = Place::fromDic(m.placeSID.value_or(""));
  if (!p) return kNaN;
  auto a = Area::fromDic(p->areaSID.value_or(""));
  if (!a) return kNaN;
  // Area 2, place 3, number 4 gives 200000 + 3000 + 4 = 203004. The order by area, then place,
  // then floor holds while number stays below 1000 and numInArea below 100; a larger value would
  // run into the next place or area. A NaN in any part makes the whole key NaN.
  return a->index * 100000 + p->numInArea * 1000 + m.number;
}

bool Mission::inColosseum() const {
  auto p = Place::fromDic(placeSID.value_or(""));
  // An unknown place counts as outside the colosseum, so such a mission uses its own parties.
  return p && p->type == "colosseo";
}

namespace {
Ref<PartyOfEnemy> firstParty() {
  const auto& all = PartyOfEnemy::instances();
  // front() needs a non-empty list, so an empty catalogue gives an empty reference instead.
  if (all.empty()) return {};
  return Ref<PartyOfEnemy>::to(all.front());
}
}  // namespace

RefList<PartyOfEnemy> Mission::partiesOfEnemyToBeSeen() const {
  if (!inColosseum()) return _partiesOfEnemyToBeSeen;
  // A challenge that is set but has no matching fight gives an empty list; the first party stands
  // in only when no challenge is set at all.
  if (TempStore::currentChallengeSID) {
    auto fight = Colosseo::getCurrentOneForTheMission(*TempStore::currentChallengeSID, number);
    return fight ? fight->partiesOfEnemyToBeSeen : RefList<PartyOfEnemy>{};
  }
  auto first = firstParty();
  // Tested before wrapping, so that an empty catalogue gives an empty list and not a list with one
  // null entry that callers would have to skip.
  return first ? RefList<PartyOfEnemy>{first} : RefList<PartyOfEnemy>{};
}

std::shared_ptr<PartyOfEnemy> Mission::partyOfEnemyAsBoss() const {
  if (!inColosseum()) {
    // The player is looked up only when there is a spare boss. With no signed-in player, or with
    // the place not yet cleared, control falls through to the mission's own boss.
    if (partyOfEnemyAsSpareBoss) {
      auto player = SignedInPlayer::current();
      if (player && player->isPointCleared(placeSID.value_or(""))) return partyOfEnemyAsSpareBoss.row();
    }
    return _partyOfEnemyAsBoss.row();
  }
  if (TempStore::currentChallengeSID) {
    auto challenge = Challenge::fromDic(*TempStore::currentChallengeSID);
    if (!challenge) return nullptr;
    const auto i = static_cast<size_t>(TempStore::currentChallengeBossIndex);
    // The bound is checked on each call because the index lives in TempStore, apart from the
    // challenge it is used with: with two bosses, index 1 gives the second and index 2 gives null.
    return i < challenge->partiesOfEnemyAsBoss.size() ? challenge->partiesOfEnemyAsBoss[i].row() : nullptr;
  }
  return firstParty().row();
}

std::shared_ptr<const platform::Symbol> Mission::movieOfBossClass() const { return columns::symbolOrNull(movieOfBossStr); }

std::shared_ptr<const platform::SoundClass> Mission::soundOfBossClass() const { return columns::soundOrNull(soundOfBossStr); }
std::shared_ptr<platform::DisplayObject> Mission::movieOfBoss() const { return columns::clip(movieOfBossStr); }
// The result of columns::sound is used without a null test because an empty or unknown name
// throws. soundOrNull would not do here, since it gives null for an empty name.
std::shared_ptr<platform::Sound> Mission::soundOfBoss() const { return columns::sound(soundOfBossStr)->create(); }

}  // namespace qwd
