#pragma once

#include "view/up/SignInAccounts.h"

namespace qwd {

// The device account against the game server, through `Me` ("users/create",
// "users/login", "users/me") and the key-value store.
class MeAccounts final : public SignInAccounts {
 public:
  bool isRegistered() override;
  void forget() override;
  platform::Promise<std::string> create() override;
  platform::Promise<platform::Value> login(std::optional<std::string> username = {},
                                           std::optional<std::string> password = {}) override;
};

}  // namespace qwd
