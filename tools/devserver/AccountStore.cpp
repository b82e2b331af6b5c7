/*
 * Keeps the development server's state in one SQLite file: accounts as JSON records beside their
 * password hashes, sessions, request keys with their replies, a call log, coupons and move codes.
 * The constructor prepares the tables, and the methods then run short statements on the same
 * connection. A request key is issued, looked up, marked as used and given a reply that a repeat
 * can fetch again. Expiry times come from the clock in the limits. No timer cleans up: issuing a
 * session or key deletes what has expired, and the key, reply and call tables are also cut to a
 * maximum size.
 */
#include "AccountStore.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <stdexcept>

namespace devserver {

using platform::Value;

namespace {

// The number of rounds is not stored with the hashes, so changing it makes the passwords already
// in a file stop matching.
constexpr int kHashRounds = 20000;

// Writes two digits a byte, high half first: 0x3A becomes "3a", and n bytes give 2n characters.
std::string hex(const unsigned char* p, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  return out;
}

// Derives 32 bytes with PBKDF2 and SHA-256 and returns them as 64 hex digits. The salt goes in as
// the text that is stored, not decoded to bytes, so creating and checking must both pass it in
// that form.
std::string hashPassword(std::string_view password, std::string_view salt) {
  unsigned char out[32];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), kHashRounds,
                        EVP_sha256(), sizeof out, out) != 1)
    throw std::runtime_error("password hash failed");
  return hex(out, sizeof out);
}

long long nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Walks records and lists to the bottom and replaces the value under a key spelled exactly
// "password", whatever its type: {"a": [{"password": "x"}]} keeps its shape and ends with "***".
Value redacted(Value v) {
  if (v.isRecord()) {
    for (auto& [key, field] : v.mutableRecord()) field = key == "password" ? Value("***") : redacted(field);
  } else if (v.isList()) {
    for (auto& element : v.mutableList()) element = redacted(element);
  }
  return v;
}

}  // namespace

// The argument counts bytes, so the text is twice as long: 12 gives 24 characters. It throws when
// the generator fails, so that no token is built from the zeros in the buffer.
std::string AccountStore::randomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
    throw std::runtime_error("no random bytes");
  return hex(reinterpret_cast<const unsigned char*>(raw.data()), bytes);
}

// The layout of the session, key and reply tables; a file of another one
// drops them.
constexpr int kLayout = 3;

AccountStore::AccountStore(const std::filesystem::path& file, Limits limits) : db_(file), limits_(std::move(limits)) {
  // A clock given by the caller wins, which lets expiry be tried out without waiting.
  if (!limits_.clock) limits_.clock = nowSeconds;
  Database::Statement version(db_, "PRAGMA user_version");
  version.step();
  // A new file reports version 0 and passes through here too, where IF EXISTS makes the drops do
  // nothing. Accounts, calls, coupons and move codes are kept.
  if (version.number(0) != kLayout)
    db_.exec("DROP TABLE IF EXISTS sessions; DROP TABLE IF EXISTS reqkeys; DROP TABLE IF EXISTS replies;");
  // IF NOT EXISTS leaves a table that is already there as it is. A changed column therefore
  // reaches an older file only for the three tables dropped above, and only when kLayout changes
  // with it.
  db_.exec(
      "CREATE TABLE IF NOT EXISTS accounts(username TEXT PRIMARY KEY, user_number INTEGER UNIQUE NOT NULL,"
      " salt TEXT, hash TEXT, record TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS sessions(token TEXT PRIMARY KEY, username TEXT NOT NULL, expires INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS reqkeys(reqkey TEXT PRIMARY KEY, username TEXT NOT NULL, expires INTEGER NOT NULL,"
      " path TEXT, payload TEXT, applied INTEGER NOT NULL DEFAULT 0);"
      "CREATE INDEX IF NOT EXISTS reqkeys_expires ON reqkeys(expires);"
      "CREATE TABLE IF NOT EXISTS replies(reqkey TEXT PRIMARY KEY, reply TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS calls(id INTEGER PRIMARY KEY, path TEXT, account TEXT, payload TEXT, outcome TEXT);"
      "CREATE TABLE IF NOT EXISTS coupons(code TEXT PRIMARY KEY, credits REAL NOT NULL);"
      "CREATE TABLE IF NOT EXISTS coupon_uses(username TEXT, code TEXT, PRIMARY KEY(username, code));"
      "CREATE TABLE IF NOT EXISTS move_codes(code TEXT, username TEXT, expires INTEGER, PRIMARY KEY(code, username));");
  // Written last, so a start that stops halfway is seen as another layout next time and rebuilds
  // those tables.
  db_.exec(("PRAGMA user_version = " + std::to_string(kLayout)).c_str());
}

long long AccountStore::clockNow() const { return limits_.clock(); }

// Keeps the newest rows by rowid: with a highest rowid of 1050 and a maximum of 1000, rows up to
// 50 go. Gaps in the numbering only mean that fewer remain. On an empty table MAX is NULL and
// nothing is deleted. A table name cannot be a bound parameter, so it is joined into the SQL and
// must be a fixed name from this code.
void AccountStore::bound(const char* table, long long most) {
  const std::string sql = std::string("DELETE FROM ") + table + " WHERE rowid <= (SELECT MAX(rowid) FROM " + table +
                          ") - ?";
  Database::Statement q(db_, sql.c_str());
  q.bind(1, most);
  q.step();
}

std::string AccountStore::create(std::string_view password, Value record) {
  // Takes the highest number in use plus one, or 100000001 when there is no account. If only an
  // account with number 5 was seeded, the next one gets 6.
  Database::Statement next(db_, "SELECT COALESCE(MAX(user_number), 100000000) + 1 FROM accounts");
  next.step();
  long long number = next.number(0);
  std::string username = randomHex(12);
  // Name, id and number are written into the record as well as the columns, replacing whatever the
  // caller had there.
  record.set("username", username);
  record.set("id", username);
  record.set("userNumber", static_cast<double>(number));
  std::string salt = randomHex(16);
  Database::Statement insert(db_, "INSERT INTO accounts(username, user_number, salt, hash, record) VALUES(?,?,?,?,?)");
  insert.bind(1, username).bind(2, number).bind(3, salt).bind(4, hashPassword(password, salt)).bind(5, record.toJson());
  insert.step();
  return username;
}

// Stores a ready-made record under its own name and number. It sets no salt or hash, so
// checkPassword refuses the account until copyPassword gives it a pair.
void AccountStore::seed(const Value& record) {
  Database::Statement insert(db_, "INSERT INTO accounts(username, user_number, record) VALUES(?,?,?)");
  insert.bind(1, record["username"].asText())
      .bind(2, static_cast<long long>(record["userNumber"].asNumber()))
      .bind(3, record.toJson());
  insert.step();
}

bool AccountStore::isEmpty() {
  Database::Statement q(db_, "SELECT COUNT(*) FROM accounts");
  q.step();
  return q.number(0) == 0;
}

std::optional<Value> AccountStore::load(std::string_view username) {
  Database::Statement q(db_, "SELECT record FROM accounts WHERE username = ?");
  q.bind(1, username);
  if (!q.step()) return std::nullopt;
  return Value::fromJson(q.text(0));
}

// Replaces the whole record, and does nothing for an unknown name. The number and password columns
// stay as they were, so a number changed in the record alone is not found by usernameByNumber.
void AccountStore::save(std::string_view username, const Value& record) {
  Database::Statement q(db_, "UPDATE accounts SET record = ? WHERE username = ?");
  q.bind(1, record.toJson()).bind(2, username);
  q.step();
}

std::vector<Value> AccountStore::all() {
  std::vector<Value> out;
  Database::Statement q(db_, "SELECT record FROM accounts ORDER BY user_number");
  while (q.step()) out.push_back(Value::fromJson(q.text(0)));
  return out;
}

std::optional<std::string> AccountStore::usernameByNumber(long long userNumber) {
  Database::Statement q(db_, "SELECT username FROM accounts WHERE user_number = ?");
  q.bind(1, userNumber);
  if (!q.step()) return std::nullopt;
  return q.text(0);
}

bool AccountStore::checkPassword(std::string_view username, std::string_view password) {
  Database::Statement q(db_, "SELECT salt, hash FROM accounts WHERE username = ?");
  q.bind(1, username);
  // An unknown name and an account without a password give the same answer.
  if (!q.step() || q.isNull(0) || q.isNull(1)) return false;
  std::string expected = q.text(1);
  std::string actual = hashPassword(password, q.text(0));
  // The sizes are compared first because the comparison reads the same length from both texts. Its
  // running time does not depend on where they differ.
  return expected.size() == actual.size() && CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

// Copies both columns in one statement, since a hash is of use only with its own salt. When the
// source does not exist, the subquery yields NULLs and the target is left without a password.
void AccountStore::copyPassword(std::string_view from, std::string_view to) {
  Database::Statement q(db_,
                        "UPDATE accounts SET (salt, hash) = (SELECT salt, hash FROM accounts WHERE username = ?)"
                        " WHERE username = ?");
  q.bind(1, from).bind(2, to);
  q.step();
}

// The statement passed in must take token, username and expiry in that order. The token has two
// characters for each byte asked for.
std::string AccountStore::issueToken(const char* insertSql, size_t bytes, std::string_view username,
                                     long long lifetime) {
  std::string token = randomHex(bytes);
  Database::Statement q(db_, insertSql);
  q.bind(1, token).bind(2, username).bind(3, clockNow() + lifetime);
  q.step();
  return token;
}

std::string AccountStore::openSession(std::string_view username) {
  // Clears the expired sessions of all accounts. Live ones stay, so an account can have several at
  // once.
  Database::Statement expired(db_, "DELETE FROM sessions WHERE expires <= ?");
  expired.bind(1, clockNow());
  expired.step();
  return issueToken("INSERT INTO sessions(token, username, expires) VALUES(?,?,?)", 24, username,
                    limits_.sessionSeconds);
}

std::optional<std::string> AccountStore::accountOfSession(std::string_view token) {
  // A session ends in the very second it expires, which matches the <= of the cleanup. Using it
  // does not extend it.
  Database::Statement q(db_, "SELECT username FROM sessions WHERE token = ? AND expires > ?");
  q.bind(1, token).bind(2, clockNow());
  if (!q.step()) return std::nullopt;
  return q.text(0);
}

void AccountStore::closeSession(std::string_view token) {
  Database::Statement q(db_, "DELETE FROM sessions WHERE token = ?");
  q.bind(1, token);
  q.step();
}

std::string AccountStore::issueReqKey(std::string_view username) {
  // Replies are found through their keys, so they must go before the key rows do.
  Database::Statement replies(db_, "DELETE FROM replies WHERE reqkey IN (SELECT reqkey FROM reqkeys WHERE expires <= ?)");
  replies.bind(1, clockNow());
  replies.step();
  Database::Statement keys(db_, "DELETE FROM reqkeys WHERE expires <= ?");
  // An expired key stays as a marker for a while, so a late repeat can be told from an unknown
  // key. With an expiry at 1060 and a mark time of 300, the row goes at the first issue from 1360
  // on.
  keys.bind(1, clockNow() - limits_.reqKeyMarkSeconds);
  keys.step();
  std::string key = issueToken("INSERT INTO reqkeys(reqkey, username, expires) VALUES(?,?,?)", 16, username,
                               limits_.reqKeySeconds);
  bound("reqkeys", limits_.maxReqKeys);
  return key;
}

std::optional<AccountStore::ReqKey> AccountStore::reqKey(std::string_view key) {
  // Expiry is worked out in the query and returned as a flag, so an expired key is still found;
  // only a missing one gives nullopt.
  Database::Statement q(db_, "SELECT username, path, payload, applied, expires <= ? FROM reqkeys WHERE reqkey = ?");
  q.bind(1, clockNow()).bind(2, key);
  if (!q.step()) return std::nullopt;
  ReqKey k{q.text(0), {}, {}, !q.isNull(1), q.number(3) != 0, q.number(4) != 0};
  if (k.used) {
    k.path = q.text(1);
    k.payload = q.text(2);
  }
  return k;
}

void AccountStore::useReqKey(std::string_view key, std::string_view path, std::string_view payload, bool applied) {
  // The path doubles as the mark of use: only a key whose path is still NULL is changed, so the
  // first use stands and a later call has no effect.
  Database::Statement q(db_, "UPDATE reqkeys SET path = ?, payload = ?, applied = ? WHERE reqkey = ? AND path IS NULL");
  q.bind(1, path).bind(2, payload).bind(3, applied ? 1LL : 0LL).bind(4, key);
  q.step();
}

std::optional<std::string> AccountStore::storedReply(std::string_view key) {
  Database::Statement q(db_, "SELECT reply FROM replies WHERE reqkey = ?");
  q.bind(1, key);
  if (!q.step()) return std::nullopt;
  return q.text(0);
}

void AccountStore::storeReply(std::string_view key, std::string_view reply) {
  // The first reply stored for a key is kept, so repeats of a request read the same text.
  Database::Statement q(db_, "INSERT OR IGNORE INTO replies(reqkey, reply) VALUES(?,?)");
  q.bind(1, key).bind(2, reply);
  q.step();
  bound("replies", limits_.maxReplies);
}

void AccountStore::recordCall(const Call& call) {
  // Passwords are masked before the row is written, so calls() returns them masked as well.
  Database::Statement q(db_, "INSERT INTO calls(path, account, payload, outcome) VALUES(?,?,?,?)");
  q.bind(1, call.path).bind(2, call.account).bind(3, redacted(call.payload).toJson()).bind(4, call.outcome);
  q.step();
  bound("calls", limits_.maxCalls);
}

std::vector<AccountStore::Call> AccountStore::calls() {
  std::vector<Call> out;
  Database::Statement q(db_, "SELECT path, account, payload, outcome FROM calls ORDER BY id");
  while (q.step()) out.push_back({q.text(0), q.text(1), Value::fromJson(q.text(2)), q.text(3)});
  return out;
}

void AccountStore::addCoupon(std::string_view code, double credits) {
  // Adding a code again replaces its amount. Uses are kept in another table, so accounts that had
  // used the code stay marked.
  Database::Statement q(db_, "INSERT OR REPLACE INTO coupons(code, credits) VALUES(?, ?)");
  q.bind(1, code).bind(2, static_cast<long long>(credits));
  q.step();
}

// Reads the system clock directly, not the one in the limits.
long long AccountStore::now() { return nowSeconds(); }

std::optional<double> AccountStore::couponCredits(std::string_view code) {
  Database::Statement q(db_, "SELECT credits FROM coupons WHERE code = ?");
  q.bind(1, code);
  if (!q.step()) return std::nullopt;
  return static_cast<double>(q.number(0));
}

bool AccountStore::couponUsed(std::string_view username, std::string_view code) {
  Database::Statement q(db_, "SELECT 1 FROM coupon_uses WHERE username = ? AND code = ?");
  q.bind(1, username).bind(2, code);
  return q.step();
}

void AccountStore::markCouponUsed(std::string_view username, std::string_view code) {
  // The primary key on account and code makes a second marking a no-op.
  Database::Statement q(db_, "INSERT OR IGNORE INTO coupon_uses(username, code) VALUES(?,?)");
  q.bind(1, username).bind(2, code);
  q.step();
}

std::string AccountStore::issueMoveCode(std::string_view username) {
  unsigned char raw[8];
  // Drawn before the revoking below, so a failure here leaves the earlier code in force.
  if (RAND_bytes(raw, sizeof raw) != 1) throw std::runtime_error("no random bytes");
  unsigned long long n = 0;
  for (unsigned char b : raw) n = (n << 8) | b;
  // The remainder lies between 0 and 999999999, at most nine digits, so the padding count below
  // cannot go negative. A remainder of 4217 becomes "000004217".
  std::string code = std::to_string(n % 1000000000ULL);
  code.insert(0, 9 - code.size(), '0');
  // A new code revokes the account's earlier ones.
  Database::Statement revoke(db_, "DELETE FROM move_codes WHERE username = ?");
  revoke.bind(1, username);
  revoke.step();
  // The key is code and account together, so two accounts may hold the same digits without
  // disturbing each other.
  Database::Statement q(db_, "INSERT OR REPLACE INTO move_codes(code, username, expires) VALUES(?,?,?)");
  q.bind(1, code).bind(2, username).bind(3, clockNow() + 24 * 3600);
  q.step();
  return code;
}

// The code counts only together with the number of the account it was issued for. A match deletes
// it before the name is returned, so it works once.
std::optional<std::string> AccountStore::redeemMoveCode(long long userNumber, std::string_view code) {
  auto username = usernameByNumber(userNumber);
  if (!username) return std::nullopt;
  Database::Statement q(db_, "SELECT expires FROM move_codes WHERE code = ? AND username = ?");
  q.bind(1, code).bind(2, *username);
  if (!q.step() || q.number(0) < clockNow()) return std::nullopt;
  Database::Statement spend(db_, "DELETE FROM move_codes WHERE username = ?");
  spend.bind(1, *username);
  spend.step();
  return username;
}

}  // namespace devserver
