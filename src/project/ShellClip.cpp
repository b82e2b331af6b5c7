/*
 * Makes a named clip from the library, turning a platform::Error there into a log line and an
 * empty clip; other exceptions pass through.
 */
#include "project/ShellClip.h"

#include <string>

#include "connector/Logger.h"
#include "platform/core/Error.h"
#include "platform/display/Library.h"

namespace qwd {

std::shared_ptr<platform::MovieClip> makeShellClip(std::string_view name) {
  std::shared_ptr<platform::MovieClip> clip;
  try {
    clip = platform::Library::instance().createAs<platform::MovieClip>(name);
  } catch (const platform::Error& e) {
    Logger::log("Game", 0, std::string("clip ") + std::string(name) + " cannot be made: " + e.what());
    clip = std::make_shared<platform::MovieClip>();
  }
  // Done on both paths, so the empty clip carries the requested name as well.
  clip->setName(std::string(name));
  return clip;
}

}  // namespace qwd
