#include "CreateReplay.h"

#include <vector>

namespace devserver {

namespace {

void ensureTable(Database& db) {
  db.exec(
      "DROP TABLE IF EXISTS creates;"
      "CREATE TABLE IF NOT EXISTS created(username TEXT PRIMARY KEY, made INTEGER NOT NULL)");
}

}  // namespace

std::optional<std::string> CreateReplay::accountFor(AccountStore& store, std::string_view password, long long now) {
  ensureTable(store.db());
  std::vector<std::string> recent;
  {
    Database::Statement q(store.db(), "SELECT username FROM created WHERE made > ? ORDER BY made DESC");
    q.bind(1, now - WINDOW_SECONDS);
    while (q.step()) recent.push_back(q.text(0));
  }
  for (const auto& username : recent)
    if (store.checkPassword(username, password)) return username;
  return std::nullopt;
}

void CreateReplay::remember(AccountStore& store, std::string_view username, long long now) {
  ensureTable(store.db());
  Database::Statement expired(store.db(), "DELETE FROM created WHERE made <= ?");
  expired.bind(1, now - WINDOW_SECONDS);
  expired.step();
  Database::Statement insert(store.db(), "INSERT OR REPLACE INTO created(username, made) VALUES(?,?)");
  insert.bind(1, username).bind(2, now);
  insert.step();
}

void CreateReplay::signedIn(AccountStore& store, std::string_view username) {
  ensureTable(store.db());
  Database::Statement done(store.db(), "DELETE FROM created WHERE username = ?");
  done.bind(1, username);
  done.step();
}

}  // namespace devserver
