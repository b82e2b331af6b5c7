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
class Gesture;

// A normal or special attack of the cards (collection "attacks"). Its
// `staticID` is also the name of the library symbol of its motion clip.
class Attack : public BaseModel<Attack>, public AttackSounds {
 public:
  static constexpr const char* collectionName = "attacks";
  static const Schema<Attack>& schema();

  Text staticID;
  Text name;
  Text description;
  Text motionAnimSID;
  double isSp = kNaN;
  Text gestureSID;
  Text rarityOfCard;
  Text typeOfAction;
  Ref<Gesture> gesture;
  Ref<Animation> motionAnim;

  void build();

  // The special attacks (`isSp` equal to 1), in collection order.
  static Rows sp();

  // The motion clip: the library symbol named by `staticID`.
  std::shared_ptr<const platform::Symbol> motionClassObj() const;

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
