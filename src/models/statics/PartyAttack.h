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

class Gesture;

// A party attack that a team's leader card makes in the siege battle
// (collection "partyattacks"); it names its two motion clips in columns.
class PartyAttack : public BaseModel<PartyAttack>, public AttackSounds {
 public:
  static constexpr const char* collectionName = "partyattacks";
  static const Schema<PartyAttack>& schema();

  Text staticID;
  Text name;
  Text description;
  Text motionClass;
  Text motionLowClass;
  double isSp = kNaN;
  Text gestureSID;
  Text rarityOfCard;
  Text typeOfAction;
  Ref<Gesture> gesture;

  void build();

  // The special party attacks (`isSp` equal to 1), in collection order.
  static Rows sp();

  // The motion clips named by `motionClass` and `motionLowClass`.
  std::shared_ptr<const platform::Symbol> motionClassObj() const;
  std::shared_ptr<const platform::Symbol> motionLowClassObj() const;

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
