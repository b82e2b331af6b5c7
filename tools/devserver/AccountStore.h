#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CouponGuard.h"
#include "Database.h"
#include "platform/core/Value.h"

namespace devserver {

// The lifetimes and bounds of an AccountStore.
struct AccountStoreLimits {
  // Seconds since the epoch.
  using Clock = std::function<long long()>;
  long long sessionSeconds = 24 * 3600;  // a session lasts this long from the sign-in
  long long reqKeySeconds = 24 * 3600;   // a request key serves requests this long from its issue
  // A key's mark (whether it was used, for which request, and whether that
  // request was applied) stays this much longer, so that a repeat long after
  // its reply has gone is still answered truly.
  long long reqKeyMarkSeconds = 30 * 24 * 3600;
  long long maxReqKeys = 200000;
  long long maxReplies = 5000;
  long long maxCalls = 20000;
  Clock clock;  // empty: the system clock
};

// The server's state in one SQLite file: accounts with their user records,
// sessions, request keys with the request each was used for and the replies
// kept for repeats, the call record, coupons and device-change codes. Not
// thread-safe: the server serialises its use. Passwords are kept only as
// salted PBKDF2 hashes.
//
// Sessions and request keys expire (a key's mark is kept a while after it
// has expired); the kept replies, the request keys and the call record are
// bounded, the oldest going first.
class AccountStore {
 public:
  using Clock = AccountStoreLimits::Clock;
  using Limits = AccountStoreLimits;
  // A request key the store still knows: its account and the request it
  // was first used for (path and payload empty while unused).
  struct ReqKey {
    std::string username;
    std::string path;
    std::string payload;
    bool used = false;
    bool applied = false;  // its request changed the player's state
    bool expired = false;  // it serves no request any more; only its mark is left
  };

  struct Call {
    std::string path;
    std::string account;  // empty when the call named none
    platform::Value payload;  // with every "password" replaced by "***"
    std::string outcome;      // "ok", "replayed", a status or an error
  };

  // Opens the file; a file of an older layout loses its sessions, keys and
  // kept replies (everyone signs in again).
  explicit AccountStore(const std::filesystem::path& file, Limits limits = {});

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

  // A fresh key for `username`. The replies kept for expired keys go, and
  // so do the keys whose marks have outlived reqKeyMarkSeconds.
  std::string issueReqKey(std::string_view username);
  // The key while the store knows it, live or expired.
  std::optional<ReqKey> reqKey(std::string_view key);
  // Binds an unused key to the request (path and payload text) it was first
  // used for, and notes whether that request was applied; a used key keeps
  // its first request.
  void useReqKey(std::string_view key, std::string_view path, std::string_view payload, bool applied);
  // The reply kept for repeats of the key's request.
  std::optional<std::string> storedReply(std::string_view key);
  void storeReply(std::string_view key, std::string_view reply);

  void recordCall(const Call& call);
  std::vector<Call> calls();

  void addCoupon(std::string_view code, double credits);
  std::optional<double> couponCredits(std::string_view code);
  bool couponUsed(std::string_view username, std::string_view code);
  void markCouponUsed(std::string_view username, std::string_view code);
  // The guard against guessed campaign codes.
  CouponGuard& couponGuard() { return couponGuard_; }
  // The time the store counts in, in seconds (the system clock).
  static long long now();
  // The time of this store's clock.
  long long clockNow() const;

  // A 9-digit code, valid for one move within a day; the account's earlier
  // codes are revoked.
  std::string issueMoveCode(std::string_view username);
  // The account whose number and code match a valid code, which is spent.
  std::optional<std::string> redeemMoveCode(long long userNumber, std::string_view code);

  // Hex text of `bytes` random bytes from a secure source.
  static std::string randomHex(size_t bytes);

 private:
  // A fresh random token of `bytes` bytes stored for `username` by the
  // statement (token, username, expires) with `lifetime` seconds to live.
  std::string issueToken(const char* insertSql, size_t bytes, std::string_view username, long long lifetime);
  // Keeps the newest `most` rows of `table` (by rowid).
  void bound(const char* table, long long most);
  Database db_;
  Limits limits_;
  CouponGuard couponGuard_;
};

}  // namespace devserver
