// Me's sign-in: the device account, the login and the reload of the own
// record.
#include "models/dynamics/Me.h"

#include <openssl/rand.h>

#include <cstdint>
#include <optional>

#include "connector/Logger.h"
#include "models/ModelManager.h"
#include "models/io/LocalKVS.h"
#include "models/io/PasswordVault.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientDummy.h"
#include "models/io/RESTClientRails.h"
#include "models/io/StoredCredentials.h"

namespace qwd {

using platform::Error;
using platform::Promise;
using platform::Record;
using platform::Value;

namespace {

// The account calls: the game server's, or with server sync off the local
// ones, whose new account is the offline template user.
Promise<Value> createAccount(const Value& credentials) {
  return ModelManager::syncRemote ? RESTClient::Users::create(credentials)
                                  : RESTClientDummy::Users::create(credentials);
}
Promise<Value> logIn(const Value& credentials) {
  return ModelManager::syncRemote ? RESTClient::Users::login(credentials) : RESTClientDummy::Users::login(credentials);
}
Promise<Value> ownRecordOf(const std::string& username) {
  return ModelManager::syncRemote ? RESTClient::Users::me() : RESTClientDummy::Users::me(Value(username));
}
constexpr const char* kOtherPlayersRecord = "users/me: the server sent the record of another account";
// Draws a whole number from 1 to 100000001 from the cryptographic source.
std::string drawPassword() {
  constexpr uint64_t kRange = 100000001;
  constexpr uint64_t kLimit = UINT64_MAX - UINT64_MAX % kRange;
  uint64_t r = 0;
  do {
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&r), sizeof r) != 1) throw Error("no random bytes for a password");
  } while (r >= kLimit);
  return std::to_string(r % kRange + 1);
}

}  // namespace

bool Me::isRegistered() {
  const Value v = LocalKVS::load("username");
  return v.isText() && !v.asText().empty();
}

Promise<std::string> Me::initialize() {
  Logger::passCheckPoint("Me.initialize");
  StoredCredentials::PendingSignUp signUp;
  try {
    // A sign-up whose reply was lost, or whose account id could not be
    // written, is sent again as it was, so the server answers with the
    // account it made then instead of making a second one.
    if (auto pending = StoredCredentials::pendingSignUp()) {
      signUp = std::move(*pending);
    } else {
      signUp.password = drawPassword();
      // Protected and kept before the request, so that a device that cannot
      // keep the account stops the sign-up before the server makes one.
      signUp.stored = PasswordVault::protect(signUp.password);
      StoredCredentials::keepSignUpPassword(signUp.stored);
    }
  } catch (const Error& e) {
    return Promise<std::string>::rejected(e);
  }
  return createAccount(Value(Record{{"password", signUp.password}}))
      .then([stored = signUp.stored](const Value& reply) {
        const Value& username = reply["username"];
        if (!username.isText() || username.asText().empty()) throw Error(RESTClient::EMPTY_ACCOUNT_REPLY);
        StoredCredentials::keepAccount(username.asText(), stored);
        return username.asText();
      });
}

Promise<Value> Me::login(std::optional<std::string> username, std::optional<std::string> password) {
  Logger::passCheckPoint("Me.login");
  std::string name = username ? *username : LocalKVS::load("username").textOr("");
  std::string secret;
  if (password) {
    secret = *password;
  } else {
    const Value stored = LocalKVS::load("password");
    if (stored.isText() && !stored.asText().empty()) {
      try {
        secret = PasswordVault::unprotect(stored.asText());
      } catch (const Error& e) {
        return Promise<Value>::rejected(e);
      }
    }
  }
  Value request(Record{{"user", Value(Record{{"login", name}, {"password", secret}})}});
  secret.assign(secret.size(), '\0');
  return logIn(request).then([name, request](const Value& reply) {
    // A fresh request key, when the latest is in doubt, comes from the same
    // sign-in again, sent past the queue (it runs inside a queued request).
    if (ModelManager::syncRemote)
      RESTClientRails::renewKey = [request] { return RESTClientRails::Post("users/login", request, "json", true); };
    session = reply;
    credentials = Value(Record{{"user", Value(Record{{"login", name}})}});
    if (reply["reqKey"].isText() && !reply["reqKey"].asText().empty())
      RESTClientRails::reqKey = reply["reqKey"].asText();
    return ownRecordOf(name).then([name](const Value& record) {
      // The game server's record must be the account just signed in: a
      // session of another player is never taken on.
      if (ModelManager::syncRemote && record.isRecord() && record["username"].textOr("") != name)
        throw Error(kOtherPlayersRecord);
      return record;
    });
  });
}

Promise<void> Me::reload() { return wrapperForModifier(true, "users/me", Record{}, [](Record&) {}); }

}  // namespace qwd
