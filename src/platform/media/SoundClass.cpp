/*
 * Checks a name against the current library and makes sounds that carry only that name. The
 * backend resolves it again when played, so a sound created here can still play silence.
 */
#include "platform/media/SoundClass.h"

#include "platform/core/Error.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundLibrary.h"
#include "platform/media/Sounds.h"

namespace platform {

std::shared_ptr<const SoundClass> SoundClass::lookup(std::string_view name) {
  // Checked apart from has(), which returns false for both cases, so that the two errors differ.
  if (!SoundLibrary::validName(name))
    throw Error("sound: \"" + std::string(name) + "\" is not a library sound name");
  if (!Sounds::library().has(name))
    throw Error("sound: the library has no sound named \"" + std::string(name) + "\"");
  return std::make_shared<const SoundClass>(std::string(name));
}

std::shared_ptr<Sound> SoundClass::create() const { return std::make_shared<Sound>(name_); }

}  // namespace platform
