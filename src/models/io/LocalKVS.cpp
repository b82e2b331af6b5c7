/*
 * Holds one process-wide store, opened on first use and replaced by an in-memory one when the file
 * cannot be opened. Loads, saves and removals reach it through opened(), which runs init. Ordinary
 * write-outs go through writeOut, which logs a failed flush and carries on; commit flushes by
 * itself, because it has to undo its changes and pass the failure to the caller.
 */
#include "models/io/LocalKVS.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/KeyValueStore.h"

namespace qwd {

namespace {

// Keys written out the moment they are saved.
constexpr std::string_view kCommittedAtOnce[] = {"username", "password"};

bool committedAtOnce(std::string_view key) {
  for (auto k : kCommittedAtOnce)
    if (k == key) return true;
  return false;
}

void log(const std::string& line) { platform::logLine("LocalKVS : " + line); }

std::unique_ptr<platform::KeyValueStore>& store() {
  static std::unique_ptr<platform::KeyValueStore> instance;
  return instance;
}

platform::KeyValueStore& opened() {
  LocalKVS::init();
  return *store();
}

void writeOut(platform::KeyValueStore& s) {
  try {
    s.flush();
  } catch (const platform::Error& e) {
    log("write-out failed, changes kept in memory: " + e.message());
  }
}

}  // namespace

void LocalKVS::init() {
  // An in-memory fallback also counts as open, so the file is not tried again until close has
  // reset the store.
  if (store()) return;
  try {
    auto file = platform::DataDirectory::ensureRoot() / (std::string(STORE_NAME) + ".sqlite");
    store() = std::make_unique<platform::KeyValueStore>(file);
  } catch (const platform::Error& e) {
    log("cannot open the store, keeping values in memory only: " + e.message());
    store() = platform::KeyValueStore::inMemory();
  }
  for (const auto& problem : store()->problems()) log(problem);
}

platform::Value LocalKVS::save(std::string_view key, platform::Value value) {
  auto& s = opened();
  s.set(key, value);
  if (committedAtOnce(key)) writeOut(s);
  return value;
}

void LocalKVS::commit(std::initializer_list<std::pair<std::string_view, platform::Value>> entries) {
  auto& s = opened();
  std::vector<std::pair<std::string_view, platform::Value>> before;
  for (const auto& [key, value] : entries) {
    // The old value is taken before it is overwritten; an absent one marks a key to erase again on
    // failure.
    before.emplace_back(key, s.get(key));
    s.set(key, value);
  }
  try {
    // Thrown inside the try so that a memory-only store takes the same undo path as a failed
    // flush.
    if (s.inMemoryOnly()) throw platform::Error("the store lives in memory only: no file could be had for it");
    s.flush();
  } catch (const platform::Error& e) {
    for (const auto& [key, value] : before) {
      if (value.isAbsent()) s.erase(key);
      else s.set(key, value);
    }
    log("write-out failed, nothing kept: " + e.message());
    throw;
  }
}

platform::Value LocalKVS::load(std::string_view key) { return opened().get(key); }

void LocalKVS::remove(std::string_view key) {
  auto& s = opened();
  s.erase(key);
  writeOut(s);
}

void LocalKVS::flush() { writeOut(opened()); }

void LocalKVS::close() {
  // Unlike flush, closing does not open a store that is not open yet.
  if (!store()) return;
  writeOut(*store());
  store().reset();
}

}  // namespace qwd
