/*
 * Returns at the first rule broken, so the order decides which message a player breaking several
 * gets.
 */
#include "utils/friends/friendRequestRules.h"

namespace qwd {

std::optional<std::string> friendRequestRules::check(const PartyObject& player, double myLevel,
                                                     const std::string& myUsername) {
  // Without the empty test, two missing names would count as the same player.
  if (!myUsername.empty() && player.user.username == myUsername) return std::string(SELF);
  if (player.user.isFriend) return std::string(FRIEND);
  // At level 10, a player of level 15 is refused and one of 14 is not.
  if (player.user.level >= myLevel + LEVEL_MARGIN) return std::string(LEVEL);
  if (player.user.haveRequested) return std::string(REQUESTED);
  return std::nullopt;
}

}  // namespace qwd
