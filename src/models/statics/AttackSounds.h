#pragma once

#include <memory>

#include "models/Text.h"

namespace platform {
class SoundClass;
}

namespace qwd {

// The two sounds every kind of attack names (a card's battle attack, a
// siege attack, a monster's attack, a combined attack): the one its maker
// makes (`soundActClass`) and the one its target makes when hit
// (`soundSufferedClass`), both sound columns of the attack's row.
struct AttackSounds {
  Text soundActClass;
  Text soundSufferedClass;

  // The sounds the columns name; an empty or unknown name throws
  // platform::Error.
  std::shared_ptr<const platform::SoundClass> soundActClassObj() const;
  std::shared_ptr<const platform::SoundClass> soundSufferedClassObj() const;
};

}  // namespace qwd
