#pragma once

#include <optional>
#include <string>

#include "platform/core/Promise.h"
#include "platform/core/Value.h"

namespace qwd {

// What the sign-in decision asks of the device account: whether one is
// stored, forgetting it, creating a new one and signing in. Every promise
// settles on the event loop's thread.
class SignInAccounts {
 public:
  virtual ~SignInAccounts() = default;
  // True when an account is stored on the device.
  virtual bool isRegistered() = 0;
  // Gives the stored account up before a new one is made: it is kept aside
  // (never erased) and empty values are stored under "username" and
  // "password". Throws platform::Error when that cannot be stored.
  virtual void forget() = 0;
  // Creates a new account and stores its credentials; resolves with its id.
  // A creation that failed is repeated as it was sent.
  virtual platform::Promise<std::string> create() = 0;
  // Signs in with the given or the stored credentials and resolves with the
  // raw user record (possibly empty).
  virtual platform::Promise<platform::Value> login(std::optional<std::string> username = {},
                                                   std::optional<std::string> password = {}) = 0;
};

}  // namespace qwd
