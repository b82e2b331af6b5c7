#pragma once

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

class Area;
class AttackOfEnemy;
class Image;

// A monster kind (collection "enemies").
class Enemy : public BaseModel<Enemy> {
 public:
  static constexpr const char* collectionName = "enemies";
  static const Schema<Enemy>& schema();

  Text staticID;
  Text name;
  Text areaSIDsStr;
  Text imageSID;
  Text imageDetailSID;
  double expToGet = kNaN;
  double isForwardPositionBool = kNaN;
  Text attribute;
  Text job;
  double hp = kNaN;
  Text attackOfEnemySID;
  Text attackSpOfEnemySID;
  Text winSe;
  double power = kNaN;
  double powerSp = kNaN;
  double defence = kNaN;
  double agility = kNaN;
  double piety = kNaN;
  double luck = kNaN;
  double level = kNaN;
  Text variety;
  double moneyToGet = kNaN;
  Text poison;
  Text paralysis;
  Text description;

  // Set by `build`.
  TextList areaSIDs;
  RefList<Area> areas;
  Ref<Image> image;
  Ref<Image> imageDetail;
  Ref<AttackOfEnemy> attackOfEnemy;
  Ref<AttackOfEnemy> attackSpOfEnemy;

  void build();

  // "none" 0, "normal" 1, "strong" 2, "deadly" 3; NaN for any other word.
  static double intensityOf(const Text& word);
  double poisonIntensity() const { return intensityOf(poison); }
  double paralysisIntensity() const { return intensityOf(paralysis); }
  // Whether the monster stands in the front row (flag column).
  bool isForwardPosition() const;

  // The victory sound, or null when `winSe` is empty.
  std::shared_ptr<const platform::SoundClass> winSeClass() const;
  // A new victory sound; throws platform::Error when `winSe` is empty or
  // names no sound.
  std::shared_ptr<platform::Sound> winSeObj() const;

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
