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

// A party attack that a team's leader card makes in the siege battle
// (collection "partyattacks"); it names its two motion clips in columns. Its
// sounds, gesture and special mark are columns other attacks have too.
class PartyAttack : public BaseModel<PartyAttack>,
                    public AttackSounds,
                    public AttackGesture,
                    public SpMark<PartyAttack> {
 public:
  static constexpr const char* collectionName = "partyattacks";
  static const Schema<PartyAttack>& schema();

  Text staticID;
  Text name;
  Text description;
  Text motionClass;
  Text motionLowClass;
  Text rarityOfCard;
  Text typeOfAction;

  void build();

  // The motion clips named by `motionClass` and `motionLowClass`.
  std::shared_ptr<const platform::Symbol> motionClassObj() const;
  std::shared_ptr<const platform::Symbol> motionLowClassObj() const;

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
