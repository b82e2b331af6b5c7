#pragma once

#include "models/BaseModel.h"

namespace platform {
class DisplayObject;
class Sound;
class SoundClass;
struct Symbol;
}

namespace qwd {

class Animation;

// A normal or special attack of the monsters (collection "attacksofenemy").
// Its `staticID` is also the name of the library symbol of its motion clip.
class AttackOfEnemy : public BaseModel<AttackOfEnemy> {
 public:
  static constexpr const char* collectionName = "attacksofenemy";
  static const Schema<AttackOfEnemy>& schema();

  Text staticID;
  Text name;
  Text motionAnimSID;
  Text soundActClass;
  Text soundSufferedClass;
  double isSp = kNaN;
  Ref<Animation> motionAnim;

  void build();

  // The motion clip: the library symbol named by `staticID`.
  std::shared_ptr<const platform::Symbol> motionClassObj() const;

  // The sounds named by `soundActClass` and `soundSufferedClass`; an empty
  // or unknown name throws platform::Error.
  std::shared_ptr<const platform::SoundClass> soundActClassObj() const;
  std::shared_ptr<const platform::SoundClass> soundSufferedClassObj() const;

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
