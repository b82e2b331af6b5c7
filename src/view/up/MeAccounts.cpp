/*
 * Forwards the account calls of the sign-in to the static functions of `Me` and
 * `StoredCredentials`; the object holds no state of its own, so a temporary one does as well.
 */
#include "view/up/MeAccounts.h"

#include "models/dynamics/Me.h"
#include "models/io/StoredCredentials.h"

namespace qwd {

bool MeAccounts::isRegistered() { return Me::isRegistered(); }

void MeAccounts::forget() { StoredCredentials::setAside(); }

platform::Promise<std::string> MeAccounts::create() { return Me::initialize(); }

platform::Promise<platform::Value> MeAccounts::login(std::optional<std::string> username,
                                                     std::optional<std::string> password) {
  return Me::login(std::move(username), std::move(password));
}

}  // namespace qwd
