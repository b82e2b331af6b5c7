#include "SiegeRules.h"

#include <algorithm>
#include <string>
#include <vector>

namespace devserver {

namespace {

using platform::Record;
using platform::Value;

[[noreturn]] void refuse(std::string why) { throw Refusal{"NG", std::move(why)}; }

std::vector<std::string> names(const Value& list) {
  std::vector<std::string> out;
  if (!list.isList()) return out;
  for (const Value& v : list.asList())
    if (v.isText()) out.push_back(v.asText());
  return out;
}

bool isFriend(const Value& me, const std::string& username) {
  if (!me["friends"].isList()) return false;
  for (const Value& f : me["friends"].asList())
    if (f["username"].textOr("") == username) return true;
  return false;
}

bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void thanks(ModifierRules::Change& c) {
  const Value& siege = c.me[SiegeRules::kSiegeKey];
  if (!siege.isRecord()) refuse("no siege has been won to thank for");
  std::vector<std::string> gifted = names(siege["gifted"]);
  const std::vector<std::string> usernames = names(c.payload["usernames"]);
  const double num = c.payload["num"].numberOr(-1);
  for (const auto& name : usernames) {
    if (name == c.username) refuse("the player does not thank himself");
    if (std::find(gifted.begin(), gifted.end(), name) != gifted.end()) refuse(name + " was thanked already");
    const double due = isFriend(c.me, name) ? 100 : 30;
    if (num != due) refuse(name + " is due " + std::to_string(static_cast<int>(due)) + " crystal shards");
    gifted.push_back(name);
  }
  if (gifted.size() > static_cast<size_t>(SiegeRules::kReinforcements)) refuse("a siege places four reinforcements");
  Value::List list;
  for (const auto& g : gifted) list.emplace_back(g);
  Value next = siege;
  next.set("gifted", Value(std::move(list)));
  c.me.set(SiegeRules::kSiegeKey, next);
}

void drop(ModifierRules::Change& c) {
  const Value& events = c.me["situation"]["storyEvents"];
  for (const auto& id : names(c.payload["eventSIDs"])) {
    if (!endsWith(id, "_getItem")) continue;
    if (events.isRecord() && events[id].isFlag() && events[id].asFlag()) refuse("the drop of " + id + " was given already");
    if (events.isRecord() && events[id].numberOr(0) != 0) refuse("the drop of " + id + " was given already");
  }
}

// Whether the caller's record shows the place cleared already.
bool cleared(const Value& me, const std::string& placeSID) {
  const Value& areas = me["situation"]["areas"];
  if (!areas.isList()) return false;
  for (const Value& area : areas.asList()) {
    if (!area["places"].isList()) continue;
    for (const Value& p : area["places"].asList())
      if (p["placeSID"].textOr("") == placeSID) return p["cleared"].numberOr(0) != 0 || (p["cleared"].isFlag() && p["cleared"].asFlag());
  }
  return false;
}

}  // namespace

void SiegeRules::check(std::string_view path, ModifierRules::Change& c) {
  if (path == "story/clearPoint") {
    // Clearing a place again (a retry of the siege's first step) keeps the
    // thanks already given.
    const std::string placeSID = c.payload["placeSID"].textOr("");
    const Value& kept = c.me[kSiegeKey];
    if (!cleared(c.me, placeSID) || !kept.isRecord() || kept["placeSID"].textOr("") != placeSID)
      c.me.set(kSiegeKey, Value(Record{{"placeSID", placeSID}, {"gifted", Value::List{}}}));
  } else if (path == "player/presentCrystals") {
    thanks(c);
  } else if (path == "story/markEventPlayed") {
    drop(c);
  }
}

}  // namespace devserver
