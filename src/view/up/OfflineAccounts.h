#pragma once

#include "view/up/SignInAccounts.h"

namespace qwd {

// The device account when player changes stay on the device (no server):
// every sign-in resolves, on a later turn, with the offline template user;
// nothing is created on a server and nothing is stored.
class OfflineAccounts final : public SignInAccounts {
 public:
  bool isRegistered() override { return false; }
  void forget() override {}
  platform::Promise<std::string> create() override;
  platform::Promise<platform::Value> login(std::optional<std::string> username = {},
                                           std::optional<std::string> password = {}) override;
};

}  // namespace qwd
