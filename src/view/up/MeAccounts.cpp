#include "view/up/MeAccounts.h"

#include "models/dynamics/Me.h"
#include "models/io/LocalKVS.h"

namespace qwd {

bool MeAccounts::isRegistered() { return Me::isRegistered(); }

void MeAccounts::forget() {
  LocalKVS::save("username", platform::Value(std::string()));
  LocalKVS::save("password", platform::Value(std::string()));
}

platform::Promise<std::string> MeAccounts::create() { return Me::initialize(); }

platform::Promise<platform::Value> MeAccounts::login(std::optional<std::string> username,
                                                     std::optional<std::string> password) {
  return Me::login(std::move(username), std::move(password));
}

}  // namespace qwd
