#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "AccountStore.h"

namespace devserver {

// Remembers which accounts "users/create" made, so that a create sent again
// (its reply lost or held, the client retrying as it sent it) is answered
// with the account the first one made instead of a second account, also
// after the server has restarted in between. Only an account nobody has
// signed in to yet is answered so: a client that got its reply signs in and
// never repeats the create, while other devices may well choose the same
// password later. A create is known by its password, checked against the
// made account's own password hash; nothing else of it is kept. An entry is
// kept for WINDOW_SECONDS at most.
class CreateReplay {
 public:
  static constexpr long long WINDOW_SECONDS = 3600;

  // The account made by an earlier create with `password` within the window.
  static std::optional<std::string> accountFor(AccountStore& store, std::string_view password, long long now);
  // Remembers that a create made `username` at `now`.
  static void remember(AccountStore& store, std::string_view username, long long now);
  // `username` has been signed in to: a later create is a new request.
  static void signedIn(AccountStore& store, std::string_view username);
};

}  // namespace devserver
