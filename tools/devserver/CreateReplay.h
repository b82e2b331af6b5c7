#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Database.h"

namespace devserver {

// Remembers which account each "users/create" made, by its request, so that
// a create sent again (its reply lost or held, the client retrying as it
// sent it) is answered with the account the first one made instead of a
// second account. Only an account nobody has signed in to yet is answered
// so: a client that got its reply signs in and never repeats the create,
// while other devices may well choose the same password later. Requests are
// known by a keyed hash of the password, never the password itself; the key
// is the process's own, and an entry is kept for WINDOW_SECONDS at most.
class CreateReplay {
 public:
  static constexpr long long WINDOW_SECONDS = 3600;

  // The account made by an earlier create with `password` within the window.
  static std::optional<std::string> accountFor(Database& db, std::string_view password, long long now);
  // Remembers that the create with `password` made `username` at `now`.
  static void remember(Database& db, std::string_view password, std::string_view username, long long now);
  // `username` has been signed in to: a later create is a new request.
  static void signedIn(Database& db, std::string_view username);
};

}  // namespace devserver
