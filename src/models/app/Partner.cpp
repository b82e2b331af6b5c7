/*
 * Loads the partner's player by username; the callback holds its own copy of the name, so it does
 * not need the Partner to be alive.
 */
#include "models/app/Partner.h"

#include "models/dynamics/User.h"
#include "platform/core/Error.h"

namespace qwd {

platform::Promise<std::shared_ptr<User>> Partner::getUser() const {
  return User::loadOneByUsername(username_).then([name = username_](const std::shared_ptr<User>& user) {
    if (!user) throw platform::Error("partner " + name + ": no such player");
    return user;
  });
}

}  // namespace qwd
