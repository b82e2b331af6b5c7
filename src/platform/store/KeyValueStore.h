#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A persistent store of Values by text key: one SQLite file, one table, each
// value kept with its kind (a date reads back a date; absent and null stay
// apart; lists and records keep their whole shape).
//
// The store reads every entry when it opens and answers `get` from memory.
// `set` and `erase` change memory at once and reach the file with the next
// `flush`, which writes all pending changes in one transaction: after a crash
// the file holds the state before that flush or after it, never a mix.
//
// A file that is not a sound store (cut short, changed on the disk, a broken
// header, not a store at all) never stops the client: every entry still in
// the file that passes its check is kept, whether SQLite still reaches it or
// it is read from the file's pages past the damage; the damaged file is set
// aside for inspection under the first free name of "<file>.corrupt",
// "<file>.corrupt.1", ... (never replacing an earlier one), a fresh file is
// written with what was kept, and the problem is reported in `problems()`.
// A damaged file is never deleted: when it cannot be set aside it stays as
// it is and the kept entries live in memory for the run. An entry that no
// longer reads back reads as absent.
class KeyValueStore {
 public:
  // Opens the store in `file`, creating it when missing. Throws
  // platform::Error only when no file can be opened or created there.
  explicit KeyValueStore(const std::filesystem::path& file);
  // A store that lives in memory only (used when no file can be had).
  static std::unique_ptr<KeyValueStore> inMemory();

  // Writes pending changes; a failure is reported in the debug output.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The value under `key`, or absent.
  Value get(std::string_view key) const;
  // Stores `value` (absent included) under `key`, pending until `flush`.
  void set(std::string_view key, Value value);
  // Deletes `key`, pending until `flush`.
  void erase(std::string_view key);
  bool contains(std::string_view key) const;
  size_t size() const { return entries_.size(); }

  // Writes every pending change in one transaction. Throws platform::Error
  // when the write fails; the changes then stay pending and the file keeps
  // its earlier state.
  void flush();
  bool hasPending() const { return !pending_.empty(); }
  // True when no file holds the store (made by `inMemory`, or a damaged file
  // that could not be set aside): a `flush` then reaches no device.
  bool inMemoryOnly() const { return inMemoryOnly_; }

  // What went wrong while opening: damaged file, unreadable entries. Empty
  // for a sound store.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  struct InMemoryTag {};
  explicit KeyValueStore(InMemoryTag);
  void open(const std::filesystem::path& file);
  // Reads all entries; throws platform::Error when the file is not sound.
  void readAll();
  // Reads the entries of a damaged file that still read back.
  void salvageRows();
  // Adds the entries read from the pages of `file` (closed) that pass their
  // check and are not kept yet; returns how many were added.
  size_t salvagePages(const std::filesystem::path& file);
  void takeRow(sqlite3_stmt* row);
  bool hasTable();
  void createTable();
  void recover(const std::filesystem::path& file, const std::string& reason);

  struct DbClose {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, DbClose> db_;
  std::map<std::string, Value, std::less<>> entries_;
  std::set<std::string, std::less<>> pending_;
  std::vector<std::string> problems_;
  bool inMemoryOnly_ = false;
};

}  // namespace platform
