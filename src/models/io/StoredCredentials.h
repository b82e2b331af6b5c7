#pragma once

#include <optional>
#include <string>

namespace qwd {

// The device account's credentials in the key-value store: "username" (the
// account id) and "password" (in the protected form of PasswordVault). Every
// change is written out at once and whole, and a stored account is never
// erased: one that is given up is first kept aside under SET_ASIDE_KEY (an
// account moved to this device takes the place of the one stored, as the
// player asked by moving it).
class StoredCredentials {
 public:
  // A list of {"username", "password"} records, the accounts given up on this
  // device, oldest first, so that they can be restored.
  static constexpr const char* SET_ASIDE_KEY = "setAsideAccounts";

  // The password of a sign-up that has not ended: stored before its request
  // was sent, while no account id is stored yet.
  struct PendingSignUp {
    std::string password;  // clear, for the request
    std::string stored;    // protected, as stored
  };

  // The sign-up stored by `keepSignUpPassword` whose account id was never
  // stored, when its password still reads back.
  static std::optional<PendingSignUp> pendingSignUp();

  // Stores the protected password of a new sign-up before its request is
  // sent, with an empty account id. Throws a DeviceStorageFailure naming the
  // cause when it cannot be written (the store is then unchanged).
  static void keepSignUpPassword(const std::string& stored);
  // Stores the new account's id with its protected password. Throws a
  // DeviceStorageFailure naming the cause when they cannot be written (the
  // store is then unchanged).
  static void keepAccount(const std::string& username, const std::string& stored);
  // Stores the id of an account moved to this device under "username"; the
  // password stays, since the server makes the moved account take this
  // device's. Throws a DeviceStorageFailure naming the cause when it cannot
  // be written (the store then still holds the account it had).
  static void keepMovedAccount(const std::string& username);

  // Moves the stored account, when there is one, to the end of the set-aside
  // list and stores empty values under "username" and "password", in one
  // write, and logs that it did. Without a stored account id it changes
  // nothing (a pending sign-up's password stays). Throws a DeviceStorageFailure naming the
  // cause when that cannot be written (the store is then unchanged).
  static void setAside();
};

}  // namespace qwd
