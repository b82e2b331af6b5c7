/*
 * Hands each stored sound name to `columns::sound` on every call, so a bad name fails only then.
 */
#include "models/statics/AttackSounds.h"

#include "models/statics/Columns.h"

namespace qwd {

std::shared_ptr<const platform::SoundClass> AttackSounds::soundActClassObj() const {
  return columns::sound(soundActClass);
}
std::shared_ptr<const platform::SoundClass> AttackSounds::soundSufferedClassObj() const {
  return columns::sound(soundSufferedClass);
}

}  // namespace qwd
