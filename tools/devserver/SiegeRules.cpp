/*
 * Checks three kinds of request against the caller's own record before their grants are applied.
 * `check` picks the rule by path: clearing a place sets the current castle, presenting crystals
 * tests and extends that castle's list of thanked players, and marking events played looks for
 * drops already given. A clear therefore has to come before any thanks. Paths other than these
 * three pass through untouched.
 */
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

// The caller's siege record: {"current": the castle cleared last,
// "thanked": castle -> the usernames it has thanked}. A record kept in the
// earlier form {"placeSID", "gifted"} reads as that one castle.
Value siegeRecord(const Value& me) {
  // The earlier form is converted on reading only; the new form replaces it when a caller stores
  // the result.
  const Value& kept = me[SiegeRules::kSiegeKey];
  if (kept["placeSID"].isText())
    return Record{{"current", kept["placeSID"]}, {"thanked", Record{{kept["placeSID"].asText(), kept["gifted"]}}}};
  return kept.isRecord() ? kept : Value(Record{{"thanked", Record{}}});
}

void thanks(ModifierRules::Change& c) {
  Value siege = siegeRecord(c.me);
  const std::string castle = siege["current"].textOr("");
  if (castle.empty()) refuse("no siege has been won to thank for");
  std::vector<std::string> gifted = names(siege["thanked"][castle]);
  if (gifted.size() >= static_cast<size_t>(SiegeRules::kReinforcements))
    throw Refusal{SiegeRules::kUsed, "the castle has thanked its four reinforcements already"};
  const std::vector<std::string> usernames = names(c.payload["usernames"]);
  // A missing num becomes -1, which matches neither 100 nor 30. One num covers the whole request,
  // so a friend and a stranger named together are refused.
  const double num = c.payload["num"].numberOr(-1);
  for (const auto& name : usernames) {
    if (name == c.username) refuse("the player does not thank himself");
    if (std::find(gifted.begin(), gifted.end(), name) != gifted.end())
      throw Refusal{SiegeRules::kUsed, name + " was thanked already"};
    const double due = isFriend(c.me, name) ? 100 : 30;
    if (num != due) refuse(name + " is due " + std::to_string(static_cast<int>(due)) + " crystal shards");
    // Adding each name at once lets the search above catch a name given twice in the same request.
    gifted.push_back(name);
  }
  // Three thanked before plus two new names make five and are refused here. The record is written
  // only below, so a refusal at any step leaves the earlier list as it was.
  if (gifted.size() > static_cast<size_t>(SiegeRules::kReinforcements)) refuse("a siege places four reinforcements");
  Value::List list;
  for (const auto& g : gifted) list.emplace_back(g);
  Value thanked = siege["thanked"].isRecord() ? siege["thanked"] : Value(Record{});
  thanked.set(castle, Value(std::move(list)));
  siege.set("thanked", thanked);
  c.me.set(SiegeRules::kSiegeKey, siege);
}

void drop(ModifierRules::Change& c) {
  const Value& events = c.me["situation"]["storyEvents"];
  // Only ids ending in "_getItem" are limited to one time; other events may be played again. A
  // played mark counts as a true flag or a number other than 0.
  for (const auto& id : names(c.payload["eventSIDs"])) {
    if (!endsWith(id, "_getItem")) continue;
    if (events.isRecord() && events[id].isFlag() && events[id].asFlag()) refuse("the drop of " + id + " was given already");
    if (events.isRecord() && events[id].numberOr(0) != 0) refuse("the drop of " + id + " was given already");
  }
}

}  // namespace

void SiegeRules::check(std::string_view path, ModifierRules::Change& c) {
  if (path == "story/clearPoint") {
    // The castle's thanks so far stay, also when another place was cleared
    // since (or this one is cleared again by a retry).
    Value siege = siegeRecord(c.me);
    // Only "current" changes, so returning to a castle finds its thanked list again. A payload
    // without a placeSID text stores an empty name, which `thanks` treats as no siege won.
    siege.set("current", c.payload["placeSID"].textOr(""));
    c.me.set(kSiegeKey, siege);
  } else if (path == "player/presentCrystals") {
    thanks(c);
  } else if (path == "story/markEventPlayed") {
    drop(c);
  }
}

}  // namespace devserver
