#pragma once

#include "models/BaseModel.h"
#include "models/statics/AttackGesture.h"
#include "models/statics/AttackSounds.h"
#include "models/statics/SpMark.h"

namespace platform {
class DisplayObject;
class Sound;
class SoundClass;
struct Symbol;
}

namespace qwd {

class Animation;

// A normal or special attack of the cards (collection "attacks"). Its
// `staticID` is also the name of the library symbol of its motion clip; its
// sounds, gesture and special mark are columns other attacks have too.
class Attack : public BaseModel<Attack>,
               public AttackSounds,
               public AttackGesture,
               public SpMark<Attack> {
 public:
  static constexpr const char* collectionName = "attacks";
  static const Schema<Attack>& schema();

  Text staticID;
  Text name;
  Text description;
  Text motionAnimSID;
  Text rarityOfCard;
  Text typeOfAction;
  Ref<Animation> motionAnim;

  void build();

  // The motion clip: the library symbol named by `staticID`.
  std::shared_ptr<const platform::Symbol> motionClassObj() const;

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
