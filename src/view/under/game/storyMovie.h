#pragma once

#include <memory>
#include <string>

#include "models/app/SceneEventObject.h"
#include "platform/core/Error.h"
#include "platform/core/Promise.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// The movie of a story event: the downloaded animation (`swf`) when the
// event names one, built from our passive format, else the library symbol
// named by `mc`. A downloaded file that is missing or fails its check gives
// way to the library symbol when the library holds one of that name.
class storyMovie {
 public:
  // The player's text when an event without a downloaded file names no
  // movie of the library (the name follows).
  static constexpr const char* NO_MOVIE = "ムービーを再生できません: ";

  // A new clip of the event's movie. Resolves on
  // a later turn; rejects with platform::Error whose text is for the player
  // when neither the file nor the symbol gives one: the animation's own
  // missing-file text (Animation::MISSING_FILE and the file name) for a
  // downloaded movie, else NO_MOVIE and the symbol's name.
  static platform::Promise<std::shared_ptr<platform::MovieClip>> make(const SceneEventObject& event);

 private:
  static platform::Promise<std::shared_ptr<platform::MovieClip>> fromLibrary(const std::optional<std::string>& mc,
                                                                             const platform::Error& why);
};

}  // namespace qwd
