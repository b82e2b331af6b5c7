/*
 * Keeps the device account in the key-value store and tracks how far its sign-up has got. A
 * password beside an empty username marks a sign-up still open; keepAccount closes it by storing
 * both. Writes go through the local commit, which puts related entries into one store call and
 * reports failure as a DeviceStorageFailure.
 */
#include "models/io/StoredCredentials.h"

#include <initializer_list>
#include <utility>

#include "models/io/DeviceStorageFailure.h"
#include "models/io/LocalKVS.h"
#include "models/io/PasswordVault.h"
#include "platform/core/Log.h"

namespace qwd {

namespace {

using platform::Value;

constexpr const char* kUsername = "username";
constexpr const char* kPassword = "password";

void commit(std::initializer_list<std::pair<std::string_view, Value>> entries, const char* what) {
  try {
    LocalKVS::commit(entries);
  } catch (const platform::Error& e) {
    throw DeviceStorageFailure::make(std::string(what) + " cannot be written: " + e.message(),
                                     DeviceStorageFailure::CREDENTIALS_NOTICE);
  }
}

}  // namespace

std::optional<StoredCredentials::PendingSignUp> StoredCredentials::pendingSignUp() {
  // A stored account id means the sign-up has ended, so its password is not offered for a repeat.
  if (!LocalKVS::load(kUsername).textOr("").empty()) return std::nullopt;
  const std::string stored = LocalKVS::load(kPassword).textOr("");
  if (stored.empty()) return std::nullopt;
  try {
    return PendingSignUp{PasswordVault::unprotect(stored), stored};
  } catch (const platform::Error&) {
    // A password that no longer reads back cannot repeat its request.
    return std::nullopt;
  }
}

void StoredCredentials::keepSignUpPassword(const std::string& stored) {
  // The empty username is what makes pendingSignUp find this password. It also replaces an id
  // already stored, so an account worth keeping must go through setAside first.
  commit({{kUsername, Value(std::string())}, {kPassword, Value(stored)}}, "the new account's password");
}

void StoredCredentials::keepAccount(const std::string& username, const std::string& stored) {
  commit({{kUsername, Value(username)}, {kPassword, Value(stored)}}, "the new account's credentials");
}

void StoredCredentials::keepMovedAccount(const std::string& username) {
  commit({{kUsername, Value(username)}}, "the moved account's id");
}

void StoredCredentials::setAside() {
  const Value username = LocalKVS::load(kUsername);
  // Without an account id there is nothing to give up, and the password of
  // a sign-up that has not ended stays for its repeat.
  if (!username.isText() || username.asText().empty()) return;
  Value list = LocalKVS::load(SET_ASIDE_KEY);
  // A missing list, or a stored value that is not a list, starts a new one.
  if (!list.isList()) list = Value(Value::List{});
  // The password is copied as stored, without being unprotected.
  list.push(Value(platform::Record{{kUsername, username}, {kPassword, LocalKVS::load(kPassword)}}));
  // Adding to the list and emptying the current entries share one commit, so the account is not
  // lost between two writes. The log line follows, and is skipped when the commit throws.
  commit({{SET_ASIDE_KEY, list}, {kUsername, Value(std::string())}, {kPassword, Value(std::string())}},
         "the account set aside");
  platform::logLine("StoredCredentials : the stored account " + platform::printableText(username.asText()) +
                    " is set aside under \"" + SET_ASIDE_KEY + "\" (entry " + std::to_string(list.asList().size()) +
                    "); the device signs up anew");
}

}  // namespace qwd
