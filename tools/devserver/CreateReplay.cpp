#include "CreateReplay.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace devserver {

namespace {

const std::string& processKey() {
  static const std::string key = [] {
    std::string k(32, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(k.data()), static_cast<int>(k.size())) != 1)
      throw std::runtime_error("no random bytes");
    return k;
  }();
  return key;
}

std::string requestKey(std::string_view password) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  const std::string& key = processKey();
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(password.data()),
            password.size(), out, &size))
    throw std::runtime_error("request hash failed");
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    hex += digits[out[i] >> 4];
    hex += digits[out[i] & 15];
  }
  return hex;
}

void ensureTable(Database& db) {
  db.exec("CREATE TABLE IF NOT EXISTS creates(request TEXT PRIMARY KEY, username TEXT NOT NULL, made INTEGER NOT NULL)");
}

}  // namespace

std::optional<std::string> CreateReplay::accountFor(Database& db, std::string_view password, long long now) {
  ensureTable(db);
  Database::Statement q(db, "SELECT username FROM creates WHERE request = ? AND made > ?");
  q.bind(1, requestKey(password)).bind(2, now - WINDOW_SECONDS);
  if (!q.step()) return std::nullopt;
  return q.text(0);
}

void CreateReplay::remember(Database& db, std::string_view password, std::string_view username, long long now) {
  ensureTable(db);
  Database::Statement expired(db, "DELETE FROM creates WHERE made <= ?");
  expired.bind(1, now - WINDOW_SECONDS);
  expired.step();
  Database::Statement insert(db, "INSERT OR REPLACE INTO creates(request, username, made) VALUES(?,?,?)");
  insert.bind(1, requestKey(password)).bind(2, username).bind(3, now);
  insert.step();
}

void CreateReplay::signedIn(Database& db, std::string_view username) {
  ensureTable(db);
  Database::Statement done(db, "DELETE FROM creates WHERE username = ?");
  done.bind(1, username);
  done.step();
}

}  // namespace devserver
