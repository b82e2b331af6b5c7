#pragma once

#include "models/BaseModel.h"
#include "models/statics/AttackGesture.h"
#include "models/statics/AttackSounds.h"

namespace platform {
class DisplayObject;
class Sound;
class SoundClass;
struct Symbol;
}

namespace qwd {

class Animation;

// The combined attack of a card in party mode (collection "combinedattacks").
// Its `staticID` is also the name of the library symbol of its motion clip;
// its sounds and gesture are columns other attacks have too.
class CombinedAttack : public BaseModel<CombinedAttack>, public AttackSounds, public AttackGesture {
 public:
  static constexpr const char* collectionName = "combinedattacks";
  static const Schema<CombinedAttack>& schema();

  Text staticID;
  Text name;
  Text description;
  Text motionAnimSID;
  Text jobSIDOfCard;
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
