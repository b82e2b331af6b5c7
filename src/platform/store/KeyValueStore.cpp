#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <system_error>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/store/Crc32.h"
#include "platform/store/ValueCodec.h"

namespace platform {

namespace {

// How each kind is kept: the code in the "kind" column and the SQLite type of
// the "value" column (NULL where the kind carries nothing; a number may also
// read back NULL, which is how SQLite keeps NaN).
struct KindRow {
  int code;
  Value::Kind kind;
  int sqliteType;
};
constexpr KindRow kKinds[] = {
    {0, Value::Kind::Absent, SQLITE_NULL},   {1, Value::Kind::Null, SQLITE_NULL},
    {2, Value::Kind::Flag, SQLITE_INTEGER},  {3, Value::Kind::Number, SQLITE_FLOAT},
    {4, Value::Kind::Text, SQLITE_TEXT},     {5, Value::Kind::Date, SQLITE_INTEGER},
    {6, Value::Kind::List, SQLITE_BLOB},     {7, Value::Kind::Record, SQLITE_BLOB},
};

const KindRow* rowForKind(Value::Kind kind) {
  for (const auto& row : kKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

const KindRow* rowForCode(sqlite3_int64 code) {
  for (const auto& row : kKinds)
    if (row.code == code) return &row;
  return nullptr;
}

[[noreturn]] void sqlFail(sqlite3* db, const char* what) {
  throw Error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// One prepared statement, finalised when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) sqlFail(db, "store query failed");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // True while a row is available; throws on error.
  bool step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlFail(db_, "store query failed");
  }
  void run() {
    step();
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  void check(int rc) {
    if (rc != SQLITE_OK) sqlFail(db_, "store query failed");
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

void exec(sqlite3* db, const char* sql) {
  Statement s(db, sql);
  while (s.step()) {
  }
}

sqlite3* openDatabase(const std::string& name, int extraFlags) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | extraFlags, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw Error("cannot open store " + name + ": " + why);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  return db;
}

std::span<const std::uint8_t> bytesOf(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The check of one row: its key, kind and value as stored. SQLite keeps no
// check of its own, so without it a changed bit would read back as a changed
// value. `blob` is the stored form of a list or record.
std::uint32_t rowCheck(std::string_view key, int code, const Value& v, std::span<const std::uint8_t> blob) {
  std::uint32_t c = crc32(bytesOf(key));
  const std::uint8_t kind = static_cast<std::uint8_t>(code);
  c = crc32(std::span(&kind, 1), c);
  auto fixed = [&](std::uint64_t n) {
    std::uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(n >> (8 * i));
    return crc32(b, c);
  };
  switch (v.kind()) {
    case Value::Kind::Absent:
    case Value::Kind::Null: return c;
    case Value::Kind::Flag: return fixed(v.asFlag() ? 1 : 0);
    case Value::Kind::Number: {
      // Every NaN reads back as one NaN, and SQLite may give -0 back as 0.
      double n = v.asNumber();
      if (std::isnan(n)) return fixed(0x7FF8000000000000ull);
      if (n == 0) return fixed(0);
      return fixed(std::bit_cast<std::uint64_t>(n));
    }
    case Value::Kind::Text: return crc32(bytesOf(v.asText()), c);
    case Value::Kind::Date: return fixed(static_cast<std::uint64_t>(v.asDate().ms));
    case Value::Kind::List:
    case Value::Kind::Record: return crc32(blob, c);
  }
  return c;
}

// Binds the kind, value and check of `key`'s row to parameters 2, 3 and 4.
void bindRow(Statement& s, std::string_view key, const Value& v) {
  sqlite3_stmt* st = s.get();
  const int code = rowForKind(v.kind())->code;
  s.check(sqlite3_bind_int(st, 2, code));
  std::vector<std::uint8_t> blob;
  switch (v.kind()) {
    case Value::Kind::Absent:
    case Value::Kind::Null: s.check(sqlite3_bind_null(st, 3)); break;
    case Value::Kind::Flag: s.check(sqlite3_bind_int(st, 3, v.asFlag() ? 1 : 0)); break;
    case Value::Kind::Number: s.check(sqlite3_bind_double(st, 3, v.asNumber())); break;
    case Value::Kind::Text: {
      const auto& t = v.asText();
      s.check(sqlite3_bind_text64(st, 3, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
      break;
    }
    case Value::Kind::Date: s.check(sqlite3_bind_int64(st, 3, v.asDate().ms)); break;
    case Value::Kind::List:
    case Value::Kind::Record:
      blob = ValueCodec::pack(v);
      s.check(sqlite3_bind_blob64(st, 3, blob.data(), blob.size(), SQLITE_TRANSIENT));
      break;
  }
  s.check(sqlite3_bind_int64(st, 4, rowCheck(key, code, v, blob)));
}

// The value of `key`'s row (columns kind, value, check from 1); throws
// platform::Error when the row does not read back.
Value readValue(sqlite3_stmt* st, std::string_view key) {
  const KindRow* row = rowForCode(sqlite3_column_int64(st, 1));
  if (!row || sqlite3_column_type(st, 1) != SQLITE_INTEGER) throw Error("unknown kind");
  int type = sqlite3_column_type(st, 2);
  std::span<const std::uint8_t> blob;
  Value v;
  if (row->kind == Value::Kind::Number && type == SQLITE_NULL) {
    v = Value(std::nan(""));
  } else {
    if (type != row->sqliteType) throw Error("kind and value disagree");
    switch (row->kind) {
      case Value::Kind::Absent: break;
      case Value::Kind::Null: v = Value::null(); break;
      case Value::Kind::Flag: {
        auto n = sqlite3_column_int64(st, 2);
        if (n != 0 && n != 1) throw Error("kind and value disagree");
        v = Value(n == 1);
        break;
      }
      case Value::Kind::Number: v = Value(sqlite3_column_double(st, 2)); break;
      case Value::Kind::Text: {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        v = Value(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 2))));
        break;
      }
      case Value::Kind::Date: v = Value(Date{sqlite3_column_int64(st, 2)}); break;
      case Value::Kind::List:
      case Value::Kind::Record: {
        auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, 2));
        blob = std::span<const std::uint8_t>(data, static_cast<size_t>(sqlite3_column_bytes(st, 2)));
        v = ValueCodec::unpack(blob);
        if (v.kind() != row->kind) throw Error("kind and value disagree");
        break;
      }
    }
  }
  if (sqlite3_column_type(st, 3) != SQLITE_INTEGER ||
      sqlite3_column_int64(st, 3) != rowCheck(key, row->code, v, blob))
    throw Error("check mismatch");
  return v;
}

}  // namespace

void KeyValueStore::DbClose::operator()(sqlite3* db) const { sqlite3_close(db); }

KeyValueStore::KeyValueStore(const std::filesystem::path& file) { open(file); }

KeyValueStore::KeyValueStore(InMemoryTag) {
  db_.reset(openDatabase(":memory:", SQLITE_OPEN_MEMORY));
  createTable();
}

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(InMemoryTag{}));
}

KeyValueStore::~KeyValueStore() {
  try {
    flush();
  } catch (const Error& e) {
    logLine(std::string("KeyValueStore : pending changes lost: ") + e.message());
  }
}

void KeyValueStore::open(const std::filesystem::path& file) {
  db_.reset(openDatabase(file.string(), 0));
  std::string damage;
  try {
    exec(db_.get(), "PRAGMA synchronous = FULL");
    Statement check(db_.get(), "PRAGMA quick_check");
    std::string verdict;
    while (check.step()) {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
      if (verdict.empty() && text) verdict = text;
    }
    if (verdict != "ok") damage = verdict.empty() ? "integrity check failed" : verdict;
  } catch (const Error& e) {
    damage = e.message();
  }
  // Measured after the first read, which rolls back a write that a crash cut
  // off: a store created by that write is then empty again, not damaged.
  std::error_code ec;
  bool hadContent = std::filesystem::file_size(file, ec) > 0 && !ec;
  bool readWhole = false;
  try {
    // Writing into a damaged file could make it worse: only read what is there.
    if (damage.empty()) {
      // A file with content but without the table lost it (SQLite reads a
      // file cut very short as an empty database): never pass that off as new.
      if (hadContent && !hasTable()) damage = "the store table is missing";
      else createTable();
    }
    readAll();
    readWhole = true;
  } catch (const Error& e) {
    if (damage.empty()) damage = e.message();
  }
  if (!readWhole) salvageRows();
  if (!damage.empty()) recover(file, damage);
}

bool KeyValueStore::hasTable() {
  Statement q(db_.get(), "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'kv'");
  return q.step();
}

void KeyValueStore::createTable() {
  exec(db_.get(), "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, "
       "crc INTEGER NOT NULL)");
}

void KeyValueStore::takeRow(sqlite3_stmt* row) {
  auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  if (!key) return;
  std::string k(key, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  if (entries_.count(k)) return;
  try {
    entries_[k] = readValue(row, k);
  } catch (const Error& e) {
    problems_.push_back("entry \"" + k + "\" unreadable (" + e.message() + "), reads as absent");
  }
}

void KeyValueStore::readAll() {
  Statement rows(db_.get(), "SELECT key, kind, value, crc FROM kv");
  while (rows.step()) takeRow(rows.get());
}

void KeyValueStore::salvageRows() {
  // A scan stops at the first damaged page; looking rows up one by one also
  // reaches those behind it. Rows are numbered densely from 1 in this table,
  // so a long run of misses means the end.
  constexpr sqlite3_int64 kMaxRow = 1000000;
  constexpr int kMaxMisses = 256;
  try {
    Statement lookup(db_.get(), "SELECT key, kind, value, crc FROM kv WHERE rowid = ?1");
    int misses = 0;
    for (sqlite3_int64 rowid = 1; rowid <= kMaxRow && misses < kMaxMisses; ++rowid) {
      bool hit = false;
      if (sqlite3_bind_int64(lookup.get(), 1, rowid) == SQLITE_OK && sqlite3_step(lookup.get()) == SQLITE_ROW) {
        takeRow(lookup.get());
        hit = true;
      }
      sqlite3_reset(lookup.get());
      misses = hit ? 0 : misses + 1;
    }
  } catch (const Error&) {
    // Not even the table's definition reads back: nothing to salvage.
  }
}

void KeyValueStore::recover(const std::filesystem::path& file, const std::string& reason) {
  db_.reset();
  auto aside = file;
  aside += ".corrupt";
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) std::filesystem::remove(file, ec);
  if (ec) throw Error("cannot set aside damaged store " + file.string() + ": " + ec.message());
  // A journal left beside the damaged file belongs to it, never to the new one.
  auto journal = file;
  journal += "-journal";
  if (std::filesystem::exists(journal, ec)) {
    auto journalAside = aside;
    journalAside += "-journal";
    std::filesystem::rename(journal, journalAside, ec);
    if (ec) std::filesystem::remove(journal, ec);
  }
  problems_.push_back("store file " + file.string() + " damaged (" + reason + "); kept " +
                      std::to_string(entries_.size()) + " entries, damaged file set aside as " + aside.string());
  db_.reset(openDatabase(file.string(), 0));
  exec(db_.get(), "PRAGMA synchronous = FULL");
  createTable();
  for (const auto& [key, value] : entries_) pending_.insert(key);
  flush();
}

Value KeyValueStore::get(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? Value() : it->second;
}

bool KeyValueStore::contains(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void KeyValueStore::set(std::string_view key, Value value) {
  auto it = entries_.find(key);
  if (it == entries_.end())
    entries_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

void KeyValueStore::erase(std::string_view key) {
  auto it = entries_.find(key);
  if (it != entries_.end()) entries_.erase(it);
  if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

void KeyValueStore::flush() {
  if (pending_.empty() || !db_) return;
  sqlite3* db = db_.get();
  exec(db, "BEGIN IMMEDIATE");
  try {
    Statement upsert(db,
                     "INSERT INTO kv (key, kind, value, crc) VALUES (?1, ?2, ?3, ?4) "
                     "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value, crc = excluded.crc");
    Statement remove(db, "DELETE FROM kv WHERE key = ?1");
    for (const auto& key : pending_) {
      auto it = entries_.find(key);
      if (it == entries_.end()) {
        remove.check(sqlite3_bind_text64(remove.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8));
        remove.run();
      } else {
        upsert.check(sqlite3_bind_text64(upsert.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8));
        bindRow(upsert, key, it->second);
        upsert.run();
      }
    }
    exec(db, "COMMIT");
  } catch (const Error&) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  pending_.clear();
}

}  // namespace platform
