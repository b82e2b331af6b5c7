/*
 * Moves the signed-in player to a place and can take him back once. Both directions share one
 * helper that changes the position in memory, then saves it.
 */
#include "models/app/Warp.h"

#include "models/dynamics/Me.h"
#include "models/statics/Area.h"
#include "models/statics/Place.h"
#include "platform/core/Error.h"

namespace qwd {

platform::Promise<void> Warp::moveTo(const std::string& placeSID) {
  using P = platform::Promise<void>;
  if (!Me::my) return P::rejected(platform::Error("no player is signed in"));
  auto place = Place::findOneBySID(placeSID);
  if (!place || !place->area) return P::rejected(platform::Error("place " + placeSID + " : nullです"));
  try {
    Me::my->setCurrentPosition(place->area->index, place->numInArea);
  } catch (const platform::Error& e) {
    // Turns the thrown error into a rejection, so callers have one way to see failure.
    return P::rejected(e);
  }
  return Me::my->saveCurrentPosition();
}

platform::Promise<void> Warp::go(const std::string& placeSID) {
  // Must be read before moveTo, which overwrites the position.
  const std::string from = Me::my ? Me::my->position().placeSID : std::string();
  auto moved = moveTo(placeSID);
  // Checked right after the call, so a save that fails later still leaves the return place
  // remembered. A second `go` replaces it.
  if (!moved.isRejected()) placeToReturnTo_ = from;
  return moved;
}

platform::Promise<void> Warp::back() {
  if (!placeToReturnTo_) return platform::Promise<void>::resolved();
  const std::string to = *placeToReturnTo_;
  // Forgotten before the move, so another `back` sends nothing, even if this one fails.
  placeToReturnTo_.reset();
  return moveTo(to);
}

}  // namespace qwd
