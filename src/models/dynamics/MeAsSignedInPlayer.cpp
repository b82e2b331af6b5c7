/*
 * Each query locks the weak pointer for its own duration, so the player cannot be destroyed before
 * the answer is ready; string views are copied into strings before they are handed to Me.
 */
#include "models/dynamics/MeAsSignedInPlayer.h"

#include <string>

#include "models/dynamics/Me.h"

namespace qwd {

double MeAsSignedInPlayer::level() const {
  auto me = me_.lock();
  return me ? me->level : 0;
}
bool MeAsSignedInPlayer::hasTaskCleared(std::string_view taskSID) const {
  auto me = me_.lock();
  return me && me->hasTaskCleared(std::string(taskSID));
}
bool MeAsSignedInPlayer::hasEventPlayed(std::string_view eventSID) const {
  auto me = me_.lock();
  return me && me->hasEventPlayed(std::string(eventSID));
}
bool MeAsSignedInPlayer::isPointCleared(std::string_view placeSID) const {
  auto me = me_.lock();
  return me && me->isPointCleared(std::string(placeSID));
}

}  // namespace qwd
