#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/BaseModel.h"

namespace platform {
class DisplayObject;
class Sound;
class SoundClass;
struct Symbol;
}

namespace qwd {

class Animation;
class Fortune;
class Image;
class ItemHolder;
class PartyOfEnemy;
class Place;
class Trap;

// A floor of a quest place (collection "missions"). Ordered by the area's
// `index` x 100000 plus the place's `numInArea` x 1000 plus `number`; a
// mission whose place or area is unknown sorts last.
class Mission : public BaseModel<Mission> {
 public:
  static constexpr const char* collectionName = "missions";
  static const Schema<Mission>& schema();

  Text staticID;
  Text name;
  Text placeSID;
  double number = kNaN;
  double numOfTasks = kNaN;
  Text imageSIDsOfBackgroundStr;
  Text partiesOfEnemyToBeSeenStr;
  Text partyOfEnemyAsBossStr;
  Text partyOfEnemyAsSpareBossStr;
  Text movieOfBossStr;
  Text animationSIDOfBoss;
  Text soundOfBossStr;
  Text trapSIDsStr;
  Text itemHolderSIDsStr;
  Text fortuneSIDOfBoxRank1, fortuneSIDOfBoxRank2, fortuneSIDOfBoxRank3, fortuneSIDOfBoxRank4,
      fortuneSIDOfBoxRank5, fortuneSIDOfBoxRank6, fortuneSIDOfBoxRank7;
  Text fortuneSIDOfSoldierRank1, fortuneSIDOfSoldierRank2, fortuneSIDOfSoldierRank3, fortuneSIDOfSoldierRank4,
      fortuneSIDOfSoldierRank5, fortuneSIDOfSoldierRank6, fortuneSIDOfSoldierRank7;

  // Set by `build`.
  Ref<Place> place;
  TextList imageSIDsOfBackground;
  RefList<Image> imagesOfBackground;
  Ref<Animation> animationOfBoss;
  RefList<PartyOfEnemy> _partiesOfEnemyToBeSeen;
  Ref<PartyOfEnemy> _partyOfEnemyAsBoss;
  Ref<PartyOfEnemy> partyOfEnemyAsSpareBoss;
  TextList trapSIDs;
  RefList<Trap> traps;
  TextList itemHolderSIDs;
  RefList<ItemHolder> itemHolders;
  // Always seven entries, rank 1 first; an empty column leaves null.
  RefList<Fortune> fortunesOfBoxes;
  RefList<Fortune> fortunesOfSoldiers;

  void build();
  static double sortKey(const Mission& m);

  // The enemy parties met on this floor. Outside the colosseum the mission's
  // own; in the colosseum those of the current challenge's fight numbered
  // like this mission (none without such a fight or for an unknown
  // challenge), or the catalogue's first party when no challenge is current.
  RefList<PartyOfEnemy> partiesOfEnemyToBeSeen() const;
  // The boss party. Outside the colosseum the spare boss once the signed-in
  // player has cleared the place, else the mission's boss (null when none);
  // in the colosseum the current challenge's boss at the drawn index (null
  // for an unknown challenge or index), or the first party when no
  // challenge is current.
  std::shared_ptr<PartyOfEnemy> partyOfEnemyAsBoss() const;

  // The boss movie, or null when `movieOfBossStr` is empty.
  std::shared_ptr<const platform::Symbol> movieOfBossClass() const;

  // The boss music, or null when `soundOfBossStr` is empty.
  std::shared_ptr<const platform::SoundClass> soundOfBossClass() const;
  // A new boss movie clip and a new boss music; each throws platform::Error
  // when its name is empty or unknown.
  std::shared_ptr<platform::DisplayObject> movieOfBoss() const;
  std::shared_ptr<platform::Sound> soundOfBoss() const;

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
  using BaseModel::sort;

 private:
  bool inColosseum() const;
};

}  // namespace qwd
