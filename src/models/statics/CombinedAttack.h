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
class Gesture;

// The combined attack of a card in party mode (collection "combinedattacks").
// Its `staticID` is also the name of the library symbol of its motion clip.
class CombinedAttack : public BaseModel<CombinedAttack> {
 public:
  static constexpr const char* collectionName = "combinedattacks";
  static const Schema<CombinedAttack>& schema();

  Text staticID;
  Text name;
  Text description;
  Text motionAnimSID;
  Text soundActClass;
  Text soundSufferedClass;
  Text gestureSID;
  Text jobSIDOfCard;
  Text typeOfAction;
  Ref<Gesture> gesture;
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
