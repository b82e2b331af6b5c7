#pragma once

#include "models/BaseModel.h"
#include "models/statics/AttackSounds.h"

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
class AttackOfEnemy : public BaseModel<AttackOfEnemy>, public AttackSounds {
 public:
  static constexpr const char* collectionName = "attacksofenemy";
  static const Schema<AttackOfEnemy>& schema();

  Text staticID;
  Text name;
  Text motionAnimSID;
  double isSp = kNaN;
  Ref<Animation> motionAnim;

  void build();

  // The motion clip: the library symbol named by `staticID`.
  std::shared_ptr<const platform::Symbol> motionClassObj() const;

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
