// The edits of an own user record that Me's local twins share.
#include "models/dynamics/MeTwins.h"

#include <algorithm>

#include "models/dynamics/CardOwned.h"
#include "models/io/RESTClient.h"

namespace qwd::meTwins {

using platform::Error;
using platform::Record;
using platform::Value;

namespace {

// The place entry {"placeSID", "missionNum", "cleared"} of the situation.
Value* placeEntry(Record& own, const std::string& placeSID) {
  // The search is not purely a read: listAt and recordAt create an empty areas or places list
  // where one is missing. Entries that are not records are skipped.
  for (Value& area : listAt(recordAt(own, "situation"), "areas")) {
    if (!area.isRecord()) continue;
    if (Value* place = entryBy(listAt(area.mutableRecord(), "places"), "placeSID", placeSID)) return place;
  }
  return nullptr;
}
// The route entry {"routeSID", "opened", "cleared"}: routes are listed in
// their area's entry.
Value* routeEntry(Record& own, const std::string& routeSID) {
  // Walks the areas as placeEntry does and returns the first match. The pointer leads into the own
  // record, so edits through it change the record itself.
  for (Value& area : listAt(recordAt(own, "situation"), "areas")) {
    if (!area.isRecord()) continue;
    if (Value* route = entryBy(listAt(area.mutableRecord(), "routes"), "routeSID", routeSID)) return route;
  }
  return nullptr;
}

}  // namespace

void refuse(const std::string& why) { throw Error(RESTClient::NG_ERROR, Value(Record{{"reason", why}})); }

Value textList(const std::vector<std::string>& ids) {
  Value::List out;
  for (const auto& id : ids) out.emplace_back(id);
  return Value(std::move(out));
}

bool listHas(const Value& list, const std::string& id) {
  // A value that is not a list holds nothing, so callers need not check first. Numbers in the list
  // do not match, even if they would print as the id.
  if (!list.isList()) return false;
  for (const Value& v : list.asList())
    if (v.isText() && v.asText() == id) return true;
  return false;
}

Record& recordAt(Record& r, std::string_view key) {
  Value& v = r.at(key);
  // Any other value under the key is discarded here, a text or a number included. Callers must
  // name a key that is meant to hold a record.
  if (!v.isRecord()) v = Value(Record{});
  return v.mutableRecord();
}

Value::List& listAt(Record& r, std::string_view key) {
  Value& v = r.at(key);
  if (!v.isList()) v = Value(Value::List{});
  return v.mutableList();
}

// A negative amount subtracts, which take relies on. No lower limit is applied here.
void addTo(Record& r, std::string_view key, double amount) { r.set(key, r.get(key).numberOr(0) + amount); }

void addLoot(Record& own, const std::string& key, double n) {
  // Three keys are stored under names of their own at the top of the record: "crystal" goes to
  // numOfCrystals and "credit" to creditsFree. Any other key is taken as an item kind, so a
  // misspelt currency would land in the stuffs.
  if (key == "money") addTo(own, "money", n);
  else if (key == "crystal") addTo(own, "numOfCrystals", n);
  else if (key == "credit") addTo(own, "creditsFree", n);
  else addTo(recordAt(own, "stuffs"), key, n);
}

void take(Record& holder, std::string_view key, double n, const std::string& what) {
  // The test precedes the write, so a refusal leaves the amount as it was. Holding 5, taking 5
  // leaves 0 and taking 6 is refused; a missing number counts as 0.
  if (holder.get(key).numberOr(0) < n) refuse("not enough " + what);
  addTo(holder, key, -n);
}

void spendStones(Record& own, double n) {
  const double free = own.get("creditsFree").numberOr(0), bought = own.get("creditsPremium").numberOr(0);
  if (free + bought < n) refuse("not enough magic stones");
  // With 30 free and 50 bought, spending 40 leaves max(0, -10) = 0 free and 50 - 10 = 40 bought.
  // Spending 20 leaves 10 free and all 50 bought.
  own.set("creditsFree", std::max(0.0, free - n));
  own.set("creditsPremium", bought - std::max(0.0, n - free));
}

void spendLoot(Record& own, const std::string& key, double n) {
  // The counterpart of addLoot with the same key names, except that stones may also come out of
  // the bought ones. The two key lists have to stay in step.
  if (key == "credit") return spendStones(own, n);
  if (key == "money") return take(own, "money", n, "money");
  if (key == "crystal") return take(own, "numOfCrystals", n, "crystal shards");
  take(recordAt(own, "stuffs"), key, n, key);
}

Value* entryBy(Value::List& list, std::string_view idKey, const std::string& id) {
  // The pointer returned leads into the list, so it must not be kept across an insertion, which
  // may move the entries.
  for (Value& e : list)
    if (e.isRecord() && e[idKey].textOr("") == id) return &e;
  return nullptr;
}

Value& placeStateIn(Record& own, const std::string& placeSID) {
  Value* place = placeEntry(own, placeSID);
  // refuse does not return, so the dereference below is reached just with an entry found.
  if (!place) refuse("no such placeSID: " + placeSID);
  return *place;
}

Value& routeStateIn(Record& own, const std::string& routeSID) {
  Value* route = routeEntry(own, routeSID);
  if (!route) refuse("no such routeSID: " + routeSID);
  return *route;
}

void clearPlaceEntry(Record& own, const std::string& placeSID) {
  Value& place = placeStateIn(own, placeSID);
  // Flags are stored as the numbers 0 and 1, not as booleans. Clearing a place twice gives the
  // same result.
  place.set("missionNum", 0);
  place.set("cleared", 1);
}

Value cardRecords(const std::vector<std::shared_ptr<CardOwned>>& cards) {
  Value::List out;
  for (const auto& c : cards)
    if (c) out.emplace_back(c->toObject());
  return Value(std::move(out));
}

void appendCards(Record& own, const Value& records) {
  auto& owned = listAt(own, "cardObjsOwned");
  // The records must be a list, as asList is called without a check; cardRecords yields one. Cards
  // are added at the end in order, with no test for one already owned.
  for (const Value& r : records.asList()) owned.push_back(r);
}

}  // namespace qwd::meTwins
