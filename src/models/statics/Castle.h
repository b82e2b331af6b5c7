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

class Image;
class Lot;

// The castle of a city or port (collection "castles"): its strength, terrain,
// siege music and pictures, and its rewards.
class Castle : public BaseModel<Castle> {
 public:
  static constexpr const char* collectionName = "castles";
  static const Schema<Castle>& schema();

  Text staticID;
  Text name;
  Text placeSID;
  double staminaNeeded = kNaN;
  double expToGet = kNaN;
  Text battleSound, attackSound, winSound, loseSound;
  Text imageSIDOfMap;
  Text imageSIDOfSky;
  Text backCoordinateStr;
  Text imageSIDOfCastle;
  Text imgCoordinateStr;
  Text imageSIDOfGround;
  Text frontBackCoordinateStr;
  Text flagsStr;
  Text topo;
  double hp = kNaN;
  Text wp;
  Text se;
  double power = kNaN;
  double defence = kNaN;
  Text eventMov;
  double probToDropCard = kNaN;
  Text lotSIDToPickCard;
  double numOfCardsToPick = kNaN;
  Text itemSIDsToGetStr;
  Text ratiosOfItemsToDropStr;

  // Set by `build`.
  Ref<Image> imageOfMap, imageOfSky, imageOfCastle, imageOfGround;
  Ref<Lot> lotToPickCard;
  platform::Value backCoordinate, imgCoordinate, frontBackCoordinate;
  platform::Value flags;
  platform::Value ratiosOfItemsToDrop;
  TextList itemSIDsToGet;

  // Throws platform::Error when a number-list column is not valid.
  void build();

  // The clip of the castle's strike and its result movie (null when
  // `eventMov` is empty).
  std::shared_ptr<const platform::Symbol> wpClass() const;
  std::shared_ptr<const platform::Symbol> eventMovClass() const;

  // The sounds of the siege; an empty or unknown name throws
  // platform::Error.
  std::shared_ptr<const platform::SoundClass> battleSoundClass() const;
  std::shared_ptr<const platform::SoundClass> attackSoundClass() const;
  std::shared_ptr<const platform::SoundClass> winSoundClass() const;
  std::shared_ptr<const platform::SoundClass> loseSoundClass() const;
  std::shared_ptr<const platform::SoundClass> seClass() const;

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
