/*
 * Wraps a SQLite connection, its prepared statements and its transactions in owning objects, and
 * turns failing result codes into std::runtime_error. Statements and transactions borrow the
 * connection, so they must be gone before the Database closes.
 */
#include "Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace devserver {

namespace {
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
  throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}
}  // namespace

void Database::Close::operator()(sqlite3* db) const { sqlite3_close(db); }
void Database::Statement::Finalize::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

Database::Database(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                           nullptr);
  // The handle is stored before the result is checked, as SQLite usually gives one even when
  // opening fails. `fail` reads its message from it, and db_ then closes it while the constructor
  // unwinds.
  db_.reset(raw);
  if (rc != SQLITE_OK) fail(raw, "cannot open " + file.string());
  sqlite3_busy_timeout(raw, 5000);
  exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
}

void Database::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error("database: " + text);
  }
}

Database::Statement::Statement(Database& db, const char* sql) : db_(db.db_.get()) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) fail(db_, "database query");
  stmt_.reset(raw);
}

Database::Statement& Database::Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view may end before `step`.
  if (sqlite3_bind_text(stmt_.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    fail(db_, "database bind");
  return *this;
}

Database::Statement& Database::Statement::bind(int index, long long number) {
  if (sqlite3_bind_int64(stmt_.get(), index, number) != SQLITE_OK) fail(db_, "database bind");
  return *this;
}

bool Database::Statement::step() {
  int rc = sqlite3_step(stmt_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail(db_, "database step");
}

std::string Database::Statement::text(int column) const {
  // The text is fetched before its byte count, as fetching may convert the value and change its
  // size. NULL gives an empty string; `isNull` tells the two apart.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), column));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_.get(), column))) : std::string();
}

long long Database::Statement::number(int column) const { return sqlite3_column_int64(stmt_.get(), column); }

bool Database::Statement::isNull(int column) const {
  return sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL;
}

Database::Transaction::Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Database::Transaction::~Transaction() {
  if (!done_) {
    try {
      // A destructor must not throw, so a failing rollback is swallowed.
      db_.exec("ROLLBACK");
    } catch (...) {
    }
  }
}

void Database::Transaction::commit() {
  db_.exec("COMMIT");
  // Set after COMMIT has succeeded; if that throws, the destructor still rolls back.
  done_ = true;
}

}  // namespace devserver
