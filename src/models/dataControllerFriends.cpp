// Other players, friends and mail.
#include "models/dataController.h"

namespace qwd {

int dataController::numOfNewFriends() const {
  if (!Me::my) return 0;
  int n = 0;
  for (const auto& f : Me::my->friends())
    if (!f.hasBeenReadBool) ++n;
  return n;
}

platform::Promise<int> dataController::getNumOfNewMessages() {
  newMessages_ = 0;
  return platform::Promise<int>::resolved(0);
}

}  // namespace qwd
