#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <bit>
#include <optional>
#include <cmath>
#include <system_error>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/Crc32.h"
#include "platform/store/SqlitePageReader.h"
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

using Column = SqlitePageReader::Column;
using ColumnType = SqlitePageReader::Column::Type;

int sqliteTypeOf(const Column& c) {
  switch (c.type) {
    case ColumnType::Null: return SQLITE_NULL;
    case ColumnType::Integer: return SQLITE_INTEGER;
    case ColumnType::Real: return SQLITE_FLOAT;
    case ColumnType::Text: return SQLITE_TEXT;
    case ColumnType::Blob: return SQLITE_BLOB;
  }
  return SQLITE_NULL;
}

// Columns 0 to 3 (key, kind, value, check) of the statement's current row.
SqlitePageReader::Row columnsOf(sqlite3_stmt* st) {
  SqlitePageReader::Row row(4);
  for (int i = 0; i < 4; ++i) {
    Column& c = row[static_cast<size_t>(i)];
    switch (sqlite3_column_type(st, i)) {
      case SQLITE_INTEGER: c.type = ColumnType::Integer; c.integer = sqlite3_column_int64(st, i); break;
      case SQLITE_FLOAT: c.type = ColumnType::Real; c.real = sqlite3_column_double(st, i); break;
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        const bool text = sqlite3_column_type(st, i) == SQLITE_TEXT;
        const void* data = text ? static_cast<const void*>(sqlite3_column_text(st, i)) : sqlite3_column_blob(st, i);
        c.type = text ? ColumnType::Text : ColumnType::Blob;
        if (data) c.bytes.assign(static_cast<const char*>(data), static_cast<size_t>(sqlite3_column_bytes(st, i)));
        break;
      }
      default: break;
    }
  }
  return row;
}

// The value of a row (columns key, kind, value, check); throws
// platform::Error when the row does not read back.
Value readValue(const SqlitePageReader::Row& r) {
  const std::string& key = r[0].bytes;
  const Column& kindCol = r[1];
  const Column& valueCol = r[2];
  const KindRow* row = kindCol.type == ColumnType::Integer ? rowForCode(kindCol.integer) : nullptr;
  if (!row) throw Error("unknown kind");
  const int type = sqliteTypeOf(valueCol);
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
        auto n = valueCol.integer;
        if (n != 0 && n != 1) throw Error("kind and value disagree");
        v = Value(n == 1);
        break;
      }
      case Value::Kind::Number: v = Value(valueCol.real); break;
      case Value::Kind::Text: v = Value(valueCol.bytes); break;
      case Value::Kind::Date: v = Value(Date{valueCol.integer}); break;
      case Value::Kind::List:
      case Value::Kind::Record: {
        blob = bytesOf(valueCol.bytes);
        v = ValueCodec::unpack(blob);
        if (v.kind() != row->kind) throw Error("kind and value disagree");
        break;
      }
    }
  }
  if (r[3].type != ColumnType::Integer || r[3].integer != rowCheck(key, row->code, v, blob))
    throw Error("check mismatch");
  return v;
}

// The first name of "<file>.corrupt", "<file>.corrupt.1", ... that is free.
std::filesystem::path freeAsideName(const std::filesystem::path& file) {
  for (int n = 0;; ++n) {
    auto aside = file;
    aside += ".corrupt";
    if (n > 0) aside += "." + std::to_string(n);
    std::error_code ec;
    auto journal = aside;
    journal += "-journal";
    if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec)) &&
        !std::filesystem::exists(std::filesystem::symlink_status(journal, ec)))
      return aside;
  }
}

}  // namespace

void KeyValueStore::DbClose::operator()(sqlite3* db) const { sqlite3_close(db); }

KeyValueStore::KeyValueStore(const std::filesystem::path& file) { open(file); }

KeyValueStore::KeyValueStore(InMemoryTag) : inMemoryOnly_(true) {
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
  // SQLite's own walk stops at a damaged page or header; the rows that lie
  // whole on the pages past it are read from the pages themselves.
  if (!damage.empty()) {
    db_.reset();
    salvagePages(file);
    recover(file, damage);
  }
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
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
  auto columns = columnsOf(row);
  const std::string& k = columns[0].bytes;
  if (entries_.count(k)) return;
  try {
    entries_[k] = readValue(columns);
  } catch (const Error& e) {
    problems_.push_back("entry \"" + printableText(k) + "\" unreadable (" + e.message() + "), reads as absent");
  }
}

size_t KeyValueStore::salvagePages(const std::filesystem::path& file) {
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = AtomicFile::read(file);
  } catch (const Error&) {
    return 0;
  }
  if (!bytes) return 0;
  // Each page size the file may have is tried; the one under which most rows
  // pass their check is the file's. A row is believed only when it passes its
  // check, so a wrong size finds nothing, never something false.
  std::map<std::string, Value, std::less<>> best;
  for (std::uint32_t size : SqlitePageReader::pageSizes(*bytes)) {
    std::map<std::string, Value, std::less<>> found;
    for (const auto& row : SqlitePageReader::rows(*bytes, size, 4)) {
      if (row[0].type != ColumnType::Text || found.count(row[0].bytes)) continue;
      try {
        Value v = readValue(row);
        found.emplace(row[0].bytes, std::move(v));
      } catch (const Error&) {
      }
    }
    if (found.size() > best.size()) best = std::move(found);
  }
  size_t added = 0;
  for (auto& [key, value] : best)
    if (entries_.emplace(key, std::move(value)).second) ++added;
  return added;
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
  // The damaged file is never deleted nor replaced: it moves to the first
  // free numbered name, together with the journal that belongs to it.
  const auto aside = freeAsideName(file);
  auto journal = file;
  journal += "-journal";
  auto journalAside = aside;
  journalAside += "-journal";
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (!ec && std::filesystem::exists(std::filesystem::symlink_status(journal))) {
    std::filesystem::rename(journal, journalAside, ec);
    if (ec) {
      // A journal left beside a new store would be played back into it.
      std::error_code back;
      std::filesystem::rename(aside, file, back);
    }
  }
  if (ec) {
    problems_.push_back("store file " + file.string() + " damaged (" + reason + "); kept " +
                        std::to_string(entries_.size()) + " entries, but the damaged file cannot be set aside (" +
                        ec.message() + "): it is left as it is, and this run keeps its entries in memory only");
    inMemoryOnly_ = true;
    db_.reset(openDatabase(":memory:", SQLITE_OPEN_MEMORY));
    createTable();
    for (const auto& [key, value] : entries_) pending_.insert(key);
    flush();
    return;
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
