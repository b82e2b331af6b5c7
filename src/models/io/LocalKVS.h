#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/core/Value.h"

namespace qwd {

// The client's one persistent key-value store, "qwd-app", in the data
// directory. Class-level only. Values keep their kind across restarts
// (absent, null, flag, number, text, date, list, record).
//
// `save` changes the store in memory; the store reaches the device with the
// next write-out: `remove`, `flush`, `close` or the end of the process. The
// credentials ("username", "password") are written out at once, so that a
// crash right after account creation cannot lose the account.
//
// No call but `commit` throws: a store that cannot be written keeps working
// in memory and the failure goes to the debug output.
class LocalKVS {
 public:
  static constexpr const char* STORE_NAME = "qwd-app";

  // Opens the store (once; later calls do nothing). Every other call opens it
  // itself when needed.
  static void init();

  // Stores `value` under `key` and returns it.
  static platform::Value save(std::string_view key, platform::Value value);

  // The value under `key`, or absent when never saved or removed.
  static platform::Value load(std::string_view key);

  // Stores every entry and writes the store out at once, in one transaction,
  // for what must never live in memory only. Throws platform::Error naming
  // the cause when the write-out fails; the store, in memory and on the
  // device, then holds what it held before the call.
  static void commit(std::initializer_list<std::pair<std::string_view, platform::Value>> entries);

  // Deletes `key` and writes the store out at once.
  static void remove(std::string_view key);

  // Writes every pending change out now.
  static void flush();

  // Writes pending changes out and closes the store; the next call opens it
  // again from the device. For the end of the run and for tests.
  static void close();
};

}  // namespace qwd
