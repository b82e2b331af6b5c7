#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CouponGuard.h"
#include "Database.h"
#include "platform/core/Value.h"

namespace devserver {

// The server's state in one SQLite file: accounts with their user records,
// sessions, request keys with the replies they were answered with, the call
// record, coupons and device-change codes. Not thread-safe: the server
// serialises its use. Passwords are kept only as salted PBKDF2 hashes.
class AccountStore {
 public:
  struct Call {
    std::string path;
    std::string account;  // empty when the call named none
    platform::Value payload;  // with every "password" replaced by "***"
    std::string outcome;      // "ok", "replayed", a status or an error
  };

  explicit AccountStore(const std::filesystem::path& file);

  Database& db() { return db_; }

  // A new account holding `record` (its "username" and "userNumber" are
  // filled in here); gives the username.
  std::string create(std::string_view password, platform::Value record);
  // A seeded account: no password, so nobody can sign in to it.
  void seed(const platform::Value& record);
  bool isEmpty();

  std::optional<platform::Value> load(std::string_view username);
  void save(std::string_view username, const platform::Value& record);
  std::vector<platform::Value> all();
  std::optional<std::string> usernameByNumber(long long userNumber);

  bool checkPassword(std::string_view username, std::string_view password);
  // `to` signs in with `from`'s password from now on.
  void copyPassword(std::string_view from, std::string_view to);

  std::string openSession(std::string_view username);
  std::optional<std::string> accountOfSession(std::string_view token);
  void closeSession(std::string_view token);

  std::string issueReqKey(std::string_view username);
  std::optional<std::string> accountOfReqKey(std::string_view key);
  std::optional<std::string> storedReply(std::string_view username, std::string_view reqKey, std::string_view path,
                                         std::string_view payload);
  void storeReply(std::string_view username, std::string_view reqKey, std::string_view path, std::string_view payload,
                  std::string_view reply);

  void recordCall(const Call& call);
  std::vector<Call> calls();

  void addCoupon(std::string_view code, double credits);
  std::optional<double> couponCredits(std::string_view code);
  bool couponUsed(std::string_view username, std::string_view code);
  void markCouponUsed(std::string_view username, std::string_view code);
  // The guard against guessed campaign codes.
  CouponGuard& couponGuard() { return couponGuard_; }
  // The time the store counts in, in seconds.
  static long long now();

  // A 9-digit code, valid for one move within a day; the account's earlier
  // codes are revoked.
  std::string issueMoveCode(std::string_view username);
  // The account whose number and code match a valid code, which is spent.
  std::optional<std::string> redeemMoveCode(long long userNumber, std::string_view code);

  // Hex text of `bytes` random bytes from a secure source.
  static std::string randomHex(size_t bytes);

 private:
  // A fresh random token of `bytes` bytes stored for `username` by the
  // statement (token, username); the account a stored token names.
  std::string issueToken(const char* insertSql, size_t bytes, std::string_view username);
  std::optional<std::string> accountOfToken(const char* selectSql, std::string_view token);
  Database db_;
  CouponGuard couponGuard_;
};

}  // namespace devserver
