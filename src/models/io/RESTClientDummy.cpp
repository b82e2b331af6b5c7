/*
 * Answers the client's data and account calls from files on disk and from fixed values, without
 * any network. Each call hands its work to `later`, so results and failures arrive on a later turn
 * of the event loop. The directory, base path and encoding flag are shared static settings, read
 * when that work runs and not when the call is made. Writes change nothing.
 */
#include "models/io/RESTClientDummy.h"

#include "connector/Utils.h"
#include "models/io/BundledFiles.h"
#include "models/io/ShiftJIS.h"
#include "models/statics/InitialUser.h"
#include "platform/core/EventLoop.h"

namespace qwd {

using platform::Error;
using platform::Promise;
using platform::Value;

std::filesystem::path RESTClientDummy::cacheDir = BundledFiles::installDir();

namespace {

// Copied during static initialization, so that `resetClassState` can bring back the starting path
// after it has been changed.
const std::string kStartBasePath = RESTClientDummy::basePath;

// Settles on a later turn with what `produce` gives or throws.
template <class F>
Promise<Value> later(F produce) {
  // The posted task holds its own copy of the deferred, which settles the promise returned below.
  // Whatever `produce` throws becomes a rejection, so the readers in this class can simply throw.
  platform::Deferred<Value> d;
  platform::EventLoop::current().post([d, produce = std::move(produce)]() mutable {
    try {
      d.resolve(produce());
    } catch (...) {
      d.reject(platform::detail::currentExceptionAsError());
    }
  });
  return d.promise();
}

}  // namespace

// For "users" the defaults give "resourcesForLocalMode/utf-8/users.csv"; with `useSJIS` set it is
// "resourcesForLocalMode/data/users.csv".
std::string RESTClientDummy::fileName(std::string_view collectionName, std::string_view extension) {
  return basePath + std::string(useSJIS ? SJIS_FOLDER : UTF8_FOLDER) + std::string(collectionName) +
         std::string(extension);
}

Value RESTClientDummy::readRows(std::string_view collectionName) {
  const std::string name(collectionName);
  auto decode = [](std::string raw) { return useSJIS ? ShiftJIS::toUTF8(raw) : raw; };

  // The CSV file wins when both exist; the JSON file is tried only when reading the CSV gives
  // nothing.
  if (auto csv = BundledFiles::read(BundledFiles::inside(cacheDir, fileName(name, ".csv")))) {
    const std::string text = decode(std::move(*csv));
    Value::List rows;
    for (auto& row : Utils::csv2RawObjsWithRegExp(Utils::splitLines(text, useSJIS ? '\r' : '\n'))) {
      rows.emplace_back(std::move(row));
    }
    return Value(std::move(rows));
  }
  if (auto json = BundledFiles::read(BundledFiles::inside(cacheDir, fileName(name, ".json")))) {
    Value v = Value::fromJson(decode(std::move(*json)));
    // Callers walk the result as a list, so any other JSON value is refused here.
    if (!v.isList()) throw Error(name + ".json is not a list of records");
    return v;
  }
  throw Error(std::string(NO_FILE_PREFIX) + name + ")");
}

Promise<Value> RESTClientDummy::Get(std::string_view collectionName, const Value& where) {
  return later([name = std::string(collectionName), where] {
    Value rows = readRows(name);
    // Only a text filters. A record is not evaluated, and the caller gets every row.
    if (!where.isText()) return rows;
    for (const Value& row : rows.asList()) {
      if (row["staticID"] == where) return row;
    }
    return Value();
  });
}

Promise<Value> RESTClientDummy::Post(std::string_view, const Value&) {
  return later([] { return Value(true); });
}
Promise<Value> RESTClientDummy::Put(std::string_view, const Value&, const Value&) {
  return later([] { return Value(true); });
}
Promise<Value> RESTClientDummy::Delete(std::string_view, const Value&) {
  return later([] { return Value(true); });
}

Promise<Value> RESTClientDummy::Users::create(const Value&) {
  return later([] { return InitialUser::build(); });
}

Promise<Value> RESTClientDummy::Users::login(const Value&) {
  return later([] { return Value(platform::Record{}); });
}

Promise<Value> RESTClientDummy::Users::logout() {
  return later([] { return Value(Value::List{}); });
}

// Looks only for the file's existence. `me` needs this to tell a missing collection, which has a
// fallback, from a file that fails to read, which is an error.
bool RESTClientDummy::hasFile(std::string_view collectionName) {
  for (const char* extension : {".csv", ".json"})
    if (std::filesystem::exists(BundledFiles::inside(cacheDir, fileName(collectionName, extension)))) return true;
  return false;
}

Promise<Value> RESTClientDummy::Users::me(const Value& username) {
  return later([username] {
    // Without a local list of players no row names the player.
    if (!username.isNullish() && !hasFile("users")) return InitialUser::build();
    Value rows = readRows("users");
    // Without a name there is no fallback to the template user: if no "users" file exists,
    // `readRows` has already thrown and the promise fails.
    if (username.isNullish()) return rows[size_t{0}];
    for (const Value& row : rows.asList()) {
      if (row["username"] == username) return row;
    }
    return InitialUser::build();
  });
}

void RESTClientDummy::resetClassState() {
  cacheDir = BundledFiles::installDir();
  basePath = kStartBasePath;
  useSJIS = false;
}

}  // namespace qwd
