/*
 * Routes collection reads to one of three sources and sends player calls through a single job
 * queue. A POST passes from `Post` to the job manager, then to `doPost` and the Rails transport,
 * and its parsed reply ends in `handleStatus`, which resolves it, fails it or leaves it pending.
 * The shell, the queue and the current watcher sit in function-local statics that the methods
 * share. Collection reads, `Put` and `Delete` bypass both the queue and the status handling.
 */
#include "models/io/RESTClient.h"

#include <utility>

#include "models/ModelManager.h"
#include "models/io/RESTClientDummy.h"
#include "models/io/RESTClientRails.h"
#include "models/io/RESTClientZoho.h"
#include "models/statics/Source.h"

namespace qwd {

using platform::Error;
using platform::Promise;
using platform::Value;

namespace {

std::shared_ptr<ClientShell>& shellSlot() {
  static std::shared_ptr<ClientShell> shell;
  return shell;
}

std::shared_ptr<JobManager>& managerSlot() {
  static std::shared_ptr<JobManager> manager;
  return manager;
}

}  // namespace

void RESTClient::setShell(std::shared_ptr<ClientShell> shell) { shellSlot() = std::move(shell); }

JobManager& RESTClient::jobManager() {
  auto& m = managerSlot();
  if (!m) {
    // The callbacks look the shell up each time they run instead of capturing it, so a shell set
    // or replaced after the queue was made is still the one that gets told.
    m = JobManager::create(
        [] {
          if (auto s = shellSlot()) s->loadingStart();
        },
        [] {
          if (auto s = shellSlot()) s->loadingStop();
        });
  }
  return *m;
}

void RESTClient::resetJobManager() { managerSlot().reset(); }

void RESTClient::resetClassState() {
  shellSlot().reset();
  resetJobManager();
}

Promise<Value> RESTClient::Get(std::string_view collectionName, const Value& where) {
  // The source is read anew for each call, so a change applies from the next `Get` on. An unknown
  // name comes back as a rejected promise, not as an exception at the call.
  const std::string& source = ModelManager::dataSource;
  if (source == Source::SERVER) return RESTClientRails::Get(collectionName, where);
  if (source == Source::ZOHO) return RESTClientZoho::Get(collectionName, where);
  if (source == Source::LOCAL) return RESTClientDummy::Get(collectionName, where);
  return Promise<Value>::rejected(Error(UNKNOWN_DATA_SOURCE));
}

namespace {

std::shared_ptr<const RESTClient::SendWatcher>& watcherSlot() {
  static std::shared_ptr<const RESTClient::SendWatcher> watcher;
  return watcher;
}

}  // namespace

// Installs the new watcher and keeps the outer one for the destructor to put back. Nested scopes
// must therefore end in reverse order of their creation.
RESTClient::WatchSends::WatchSends(SendWatcher watcher)
    : previous_(std::exchange(watcherSlot(), std::make_shared<const SendWatcher>(std::move(watcher)))) {}

RESTClient::WatchSends::~WatchSends() { watcherSlot() = previous_; }

Promise<Value> RESTClient::Post(std::string_view path, const Value& payload, bool disableCookie) {
  // The job may run long after this call returns, so it owns copies of the path and payload. The
  // watcher is captured here too, which binds it at queueing time and not at sending time.
  return jobManager().push([path = std::string(path), payload, disableCookie, watcher = watcherSlot()] {
    // Set in the same turn as `doPost`, directly before it: the transport takes the hook at the
    // start of its next call, so no other request can pick it up in between.
    if (watcher && *watcher)
      RESTClientRails::sending = [watcher, path](const Value& sent) { (*watcher)(path, sent); };
    return doPost(path, payload, disableCookie);
  });
}

Promise<Value> RESTClient::Repeat(std::string_view path, const Value& payload, const std::string& reqKey) {
  return jobManager().push([path = std::string(path), payload, reqKey] {
    const auto current = RESTClientRails::reqKey;
    RESTClientRails::reqKey = reqKey;
    // The transport takes the key in as it sends, before it returns.
    auto sent = doPost(path, payload, false);
    RESTClientRails::reqKey = current;
    // Parsing the reply may already have put a key from it into `reqKey`, so the key is restored a
    // second time here. With current key K2 and a repeat under K1 whose reply names K3, `reqKey`
    // goes K2, K1, K2, K3 and back to K2. A failure restores it as well and is then passed on.
    return sent.then(
        [current](const Value& reply) {
          RESTClientRails::reqKey = current;
          return reply;
        },
        [current](const Error& e) -> Value {
          RESTClientRails::reqKey = current;
          throw e;
        });
  });
}

Promise<Value> RESTClient::doPost(std::string path, Value payload, bool disableCookie) {
  return RESTClientRails::Post(path, payload, "json", disableCookie).then([](const Value& reply) {
    return handleStatus(reply);
  });
}

Promise<Value> RESTClient::handleStatus(const Value& reply) {
  if (reply.isAbsent()) return Promise<Value>::resolved(Value());
  const Value& status = reply["status"];
  if (status == Value("UPGRADE")) {
    if (auto s = shellSlot()) {
      s->loadingStop();
      s->showRequestForUpgrade(reply["message"], reply["url"]);
    }
    // The pending promise keeps code chained on the call from running, which is why the busy
    // indicator is stopped by hand above.
    return Promise<Value>::never();
  }
  if (status == Value("MAINTENANCE")) {
    if (auto s = shellSlot()) {
      s->loadingStop();
      // A tap handles the same kept reply again, so the notice reopens; no new request is sent.
      s->showDialogAndCallBackByTap(reply["message"], [reply] { handleStatus(reply); });
    }
    return Promise<Value>::never();
  }
  if (status == Value("NG")) return Promise<Value>::rejected(Error(NG_ERROR));
  return Promise<Value>::resolved(reply);
}

Promise<Value> RESTClient::Put(std::string_view path, const Value& payload, const Value& where) {
  return RESTClientRails::Put(path, payload, where);
}

Promise<Value> RESTClient::Delete(std::string_view path, const Value& where) {
  return RESTClientRails::Delete(path, where);
}

RESTClient::Bound RESTClient::$(std::string_view name) { return Bound{std::string(name)}; }

Promise<Value> RESTClient::Bound::Get(const Value& where) const { return RESTClient::Get(name, where); }
Promise<Value> RESTClient::Bound::Post(const Value& payload) const { return RESTClient::Post(name, payload); }
Promise<Value> RESTClient::Bound::Put(const Value& payload, const Value& where) const {
  return RESTClient::Put(name, payload, where);
}
Promise<Value> RESTClient::Bound::Delete(const Value& where) const { return RESTClient::Delete(name, where); }

Promise<Value> RESTClient::Users::create(const Value& credentials) {
  return RESTClient::Post("users/create", credentials).then([](const Value& reply) {
    // Throwing inside the handler rejects the returned promise, and it happens before `_id` is
    // looked up.
    if (reply.isNullish()) throw Error(EMPTY_ACCOUNT_REPLY);
    Value out = reply;
    out.set("username", reply["_id"]);
    return out;
  });
}

Promise<Value> RESTClient::Users::login(const Value& credentials) {
  // The `true` leaves out the kept cookies, and in the transport it also exempts the sign-in from
  // the bookkeeping of spent keys.
  return RESTClient::Post("users/login", credentials, true);
}

// An empty record, unlike an absent payload, makes the transport send an enciphered body even when
// there is no request key.
Promise<Value> RESTClient::Users::logout() { return RESTClient::Post("users/logout", platform::Record{}); }

Promise<Value> RESTClient::Users::me(const Value&) { return RESTClient::Post("users/me", platform::Record{}); }

}  // namespace qwd
