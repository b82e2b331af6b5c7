/*
 * Keeps reward entries as one list under a single key of the local store, rewriting the whole list
 * on each change. `begin` adds an entry with no grants, the watcher from `noteGrants` fills it in
 * as requests leave, and `end` removes it. After a restart, `pending` turns the stored entries
 * back into pairs, and `repeatGrants` sends their grants again and sorts each path by the server's
 * answer. Entries of several players share the list, so both changes and reads match on the
 * username.
 */
#include "models/RewardJournal.h"

#include <algorithm>
#include <memory>

#include "models/ModelManager.h"
#include "models/dynamics/Me.h"
#include "models/io/LocalKVS.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace qwd {

using platform::Error;
using platform::Promise;
using platform::Record;
using platform::Value;

namespace {

bool names(const Value& entry, const std::string& username, const std::string& kind, const std::string& id) {
  return entry["username"].textOr("") == username && entry["kind"].textOr("") == kind && entry["id"].textOr("") == id;
}

}  // namespace

bool RewardJournal::Pair::sent(const std::string& path) const {
  for (const auto& g : grants)
    if (g.path == path) return true;
  return false;
}

bool RewardJournal::inUse() { return ModelManager::syncRemote; }

std::string RewardJournal::currentUser() { return LocalKVS::load("username").textOr(""); }

Value::List RewardJournal::load() {
  const Value v = LocalKVS::load(KEY);
  // Anything but a list reads as empty, so the next `store` replaces a damaged entry.
  return v.isList() ? v.asList() : Value::List{};
}

void RewardJournal::store(Value::List pairs) {
  if (pairs.empty()) {
    LocalKVS::remove(KEY);
    return;
  }
  LocalKVS::save(KEY, Value(std::move(pairs)));
  LocalKVS::flush();
}

void RewardJournal::begin(const std::string& kind, const std::string& id, const Record& items, const std::string& lot) {
  if (!inUse()) return;
  const std::string user = currentUser();
  Value::List pairs = load();
  // Begun again, a pair loses its old grants and moves to the end, which keeps the list oldest
  // first.
  std::erase_if(pairs, [&](const Value& e) { return names(e, user, kind, id); });
  Record entry{{"username", user}, {"kind", kind}, {"id", id}, {"items", items}, {"grants", Value::List{}}};
  if (!lot.empty()) entry.set("lot", Value(lot));
  pairs.emplace_back(std::move(entry));
  store(std::move(pairs));
}

RESTClient::WatchSends RewardJournal::noteGrants(const std::string& kind, const std::string& id) {
  // The player is fixed when the watch is made, while the list is loaded anew at each send so that
  // changes made in between are kept.
  return RESTClient::WatchSends([user = currentUser(), kind, id](const std::string& path, const Value& sent) {
    Value::List pairs = load();
    bool found = false;
    for (auto& entry : pairs) {
      if (!names(entry, user, kind, id)) continue;
      found = true;
      Value::List grants = entry["grants"].isList() ? entry["grants"].asList() : Value::List{};
      // Erasing before appending leaves one entry per path: sends to A, B and A again are kept as
      // B, A, with A's newest payload.
      std::erase_if(grants, [&](const Value& g) { return g["path"].textOr("") == path; });
      grants.emplace_back(Record{{"path", path}, {"payload", sent}});
      entry.set("grants", Value(std::move(grants)));
    }
    // A send after the pair was struck must not bring it back, so nothing is written without a
    // match.
    if (found) store(std::move(pairs));
  });
}

void RewardJournal::end(const std::string& kind, const std::string& id) {
  const std::string user = currentUser();
  Value::List pairs = load();
  const size_t before = pairs.size();
  std::erase_if(pairs, [&](const Value& e) { return names(e, user, kind, id); });
  if (pairs.size() != before) store(std::move(pairs));
}

std::vector<RewardJournal::Pair> RewardJournal::pending(const std::string& username) {
  return read(LocalKVS::load(KEY), username);
}

std::vector<RewardJournal::Pair> RewardJournal::read(const Value& stored, const std::string& username) {
  std::vector<Pair> out;
  if (!stored.isList()) return out;
  for (const auto& e : stored.asList()) {
    if (!e.isRecord() || e["username"].textOr("") != username) continue;
    Pair p;
    p.username = username;
    p.kind = e["kind"].textOr("");
    p.id = e["id"].textOr("");
    if (p.kind.empty() || p.id.empty()) continue;
    if (e["items"].isRecord()) p.items = e["items"].asRecord();
    p.lot = e["lot"].textOr("");
    if (e["grants"].isList())
      for (const auto& g : e["grants"].asList()) {
        const std::string path = g["path"].textOr("");
        // A grant without its request key cannot be repeated as it went.
        if (path.empty() || !g["payload"].isRecord() || !g["payload"]["r"].isText()) continue;
        p.grants.push_back({path, g["payload"]});
      }
    out.push_back(std::move(p));
  }
  return out;
}

// False for a path in `notApplied` and for one that was not repeated at all.
bool RewardJournal::Repeats::settled(const std::string& path) const {
  const auto has = [&path](const std::vector<std::string>& paths) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
  };
  return has(granted) || has(undecided);
}

RewardJournal::Repeat RewardJournal::repeatOf(const Error& e) {
  const Value& repeat = e.detail()["reply"]["repeat"];
  if (repeat == Value("applied")) return Repeat::Applied;
  if (repeat == Value("not-applied")) return Repeat::NotApplied;
  return Repeat::Unknown;
}

bool RewardJournal::isRefusal(const Error& e) {
  // A 401 refuses the session, not the request: signed in again, the
  // request is answered.
  const bool refusedWithAReply = e.detail()["reply"].isRecord() && !(e.detail()["status"] == Value(401.0));
  // A 500 with a record as its reply is a refusal; a 401 with the same reply is not, unless one of
  // the first two tests holds.
  return e.message() == RESTClient::NG_ERROR || e.detail()["status"].isText() || refusedWithAReply;
}

Promise<RewardJournal::Repeats> RewardJournal::repeatGrants(const Pair& pair) {
  // Shared, because the steps run after this call may have returned; for the same reason each step
  // copies its grant.
  auto repeats = std::make_shared<Repeats>();
  auto reload = std::make_shared<bool>(false);
  Promise<void> chain = Promise<void>::resolved();
  for (const auto& grant : pair.grants) {
    chain = chain.then([grant, repeats, reload] {
      Value payload = grant.payload;
      const std::string key = payload["r"].asText();
      // The key is passed to `Repeat` on its own, so it is taken out of the copied payload; the
      // stored grant keeps it.
      payload.mutableRecord().erase("r");
      return RESTClient::Repeat(grant.path, payload, key)
          .then([path = grant.path, repeats, reload](const Value& reply) {
            // This error carries the reply itself as its detail, not under "reply". A text status
            // therefore gives `Unknown` in `repeatOf` but a refusal in `isRefusal`, and the path
            // ends in `undecided`.
            if (reply["status"].truthy()) throw Error(reply["status"].toText(), reply);
            if (!reply.isRecord()) throw Error(path + ": the server sent no player");
            Me::createInstance(reply.asRecord());
            Me::my->notify();
            repeats->granted.push_back(path);
            // The first reply again: what changed since is not in it.
            *reload = true;
          })
          .otherwise([path = grant.path, repeats, reload](const Error& e) {
            switch (repeatOf(e)) {
              case Repeat::Applied:
                repeats->granted.push_back(path);
                *reload = true;
                // Returning normally settles the failure, so the chain goes on to the next grant.
                return;
              case Repeat::NotApplied:
                repeats->notApplied.push_back(path);
                return;
              case Repeat::Unknown:
                break;
            }
            // Thrown on, the failure skips the remaining grants and the reload below.
            if (!isRefusal(e)) throw e;
            // Whether it was applied cannot be told: granting it again could
            // grant it twice.
            repeats->undecided.push_back(path);
            platform::logLine("reward journal: the server refused the repeat of " + path +
                              " without saying whether it had applied it: " + e.message());
          });
    });
  }
  // One reload after the last grant serves them all; it is skipped when no grant was answered as
  // applied.
  return chain.then([reload] { return *reload ? Me::reload() : Promise<void>::resolved(); }).then([repeats] {
    return *repeats;
  });
}

}  // namespace qwd
