#pragma once

#include <memory>

#include "models/BaseModel.h"

namespace platform {
class DisplayObject;
class Sound;
class SoundClass;
struct Symbol;
}

namespace qwd {

class Area;
class Fortune;
class Image;
class Lot;
class SceneEvent;

// A point of the world map (collection "places"): a city, port, road,
// dungeon or the colosseum. Ordered by its area's `index` x 1000 plus
// `numInArea`; a place whose area is unknown sorts last.
class Place : public BaseModel<Place> {
 public:
  static constexpr const char* collectionName = "places";
  static const Schema<Place>& schema();

  static constexpr const char* SID_COLOSSEO = "A5_P4";
  static constexpr const char* SID_CASTLE_BODOIT = "A1_P5";
  static constexpr const char* SID_CASTLE_BUSTA = "A1_P6";

  Text staticID;
  Text name;
  Text areaSID;
  double numInArea = kNaN;
  Text type;
  Text buttonsToDisplayStr;
  Text topImg;
  Text baseBackImg;
  Text coordinateStr;
  Text cityBackImg;
  Text barBackImg;
  Text sceneEventSIDAsBar;
  double minLevelInBar = kNaN;
  double maxLevelInBar = kNaN;
  double crystalsToGet = kNaN;
  double moneyToGet = kNaN;
  double probToHappen = kNaN;
  double ratioOfEnemy = kNaN;
  double ratioOfBox = kNaN;
  double ratioOfUnknown = kNaN;
  Text lotSIDToPickCard;
  double ratioOfRareCard = kNaN;
  double ratioOfFriends = kNaN;
  double probOfTrapBox = kNaN;
  Text fortuneSIDOfBox;
  Text eventMov;
  Text missionMov;
  Text fortuneSIDForFirstBoss;
  bool canTrapByUser = false;
  double rankOfTrapForEnemies = kNaN;
  double staminaNeeded = kNaN;
  Text description;

  // Set by `build`.
  Ref<Area> area;
  Ref<Image> topImage, baseBackImage, cityBackImage, barBackImage;
  Ref<SceneEvent> sceneEventAsBar;
  Ref<Lot> lotToPickCard;
  Ref<Fortune> fortuneOfBox;
  Ref<Fortune> _fortuneForFirstBoss;
  platform::Value buttonsToDisplay;
  platform::Value coordinate;

  // Library sound names, the same on every place.
  static constexpr const char* battleSound = "bgm_battle";
  static constexpr const char* dungeonSound = "bgm_dangons";
  static constexpr const char* winSound = "bgm_winner";
  static constexpr const char* loseSound = "bgm_loser";
  static constexpr const char* firstContactSound = "otakebi_se";

  // Resolves, parses the number lists and validates: throws platform::Error
  // "rankOfTrapForEnemiesは1〜3の範囲の整数である必要があります" for a rank
  // above 3, or when a number list is not valid.
  void build();
  static double sortKey(const Place& p);

  // The boss drop table for a first win: `_fortuneForFirstBoss`, except in
  // the colosseum, where it is the current challenge's table at the drawn
  // boss index (null when the challenge or the index is unknown), or the
  // first drop table of the catalogue when no challenge is current.
  std::shared_ptr<Fortune> fortuneForFirstBoss() const;

  static Rows cities();
  static Rows roads();
  static Rows dungeons();
  static Rows ports();
  // The first place of area `areaSID` whose `numInArea` is `number`.
  static Row findOneByNumInArea(std::string_view areaSID, double number);

  // The result movies, or null when the column is empty.
  std::shared_ptr<const platform::Symbol> eventMovClass() const;
  std::shared_ptr<const platform::Symbol> missionMovClass() const;

  // The sounds of the fixed names above.
  std::shared_ptr<const platform::SoundClass> battleSoundClass() const;
  std::shared_ptr<const platform::SoundClass> dungeonSoundClass() const;
  std::shared_ptr<const platform::SoundClass> winSoundClass() const;
  std::shared_ptr<const platform::SoundClass> loseSoundClass() const;
  std::shared_ptr<const platform::SoundClass> firstContactSoundClass() const;

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
  using BaseModel::sort;

 private:
  static Rows ofType(std::string_view type);
};

}  // namespace qwd
