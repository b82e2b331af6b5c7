#pragma once

#include <optional>
#include <string>

#include "platform/core/Promise.h"

namespace qwd {

// The warp of a quest run: moves the signed-in player to a place (the
// colosseum) and remembers the place he left, to take him back when the
// quest ends. The run state store holds one for the whole run.
class Warp {
 public:
  // Remembers the player's current place, moves him to `placeSID` in memory
  // and sends the position ("story/setCurrentPosition"); settles with that
  // call. Rejects at once, moving nothing, when no player is signed in or
  // no place has that id.
  platform::Promise<void> go(const std::string& placeSID);
  // With a remembered place: moves the player back to it, forgets it and
  // sends the position as `go` does. Without one: resolves at once and
  // sends nothing.
  platform::Promise<void> back();

 private:
  static platform::Promise<void> moveTo(const std::string& placeSID);

  std::optional<std::string> placeToReturnTo_;
};

}  // namespace qwd
