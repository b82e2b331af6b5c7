/*
 * Changes a player's record in answer to a request: a table maps request paths to handlers, find
 * looks one up, and the handler works on the Change it is given. Handlers read c.payload through
 * checking readers such as amount, text and record, then edit c.me in place through helpers such
 * as at, add and take. A broken rule is thrown as a Refusal, so the helpers return only on
 * success. Another player's record is loaded from the store as a copy, and the handler has to save
 * it back itself.
 */
#include "ModifierRules.h"

#include "CardRules.h"
#include "PremiumCredit.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "MailRules.h"

namespace devserver {

using platform::Record;
using platform::Value;

namespace {

// Never returns, which is why lookups such as card and stateIn can end with this call and no
// return value. The reason comes first here, while Refusal holds the status first.
[[noreturn]] void refuse(std::string why, std::string status = "NG") { throw Refusal{std::move(status), std::move(why)}; }

// --- reading the payload ---------------------------------------------------

double amount(const Value& payload, std::string_view key) {
  // A key left out is refused like text, NaN, infinity or a negative number. Callers rely on this,
  // as add and take do not check the sign of what they are given.
  const Value& v = payload[key];
  if (!v.isNumber() || !std::isfinite(v.asNumber()) || v.asNumber() < 0)
    refuse(std::string(key) + " must be a number, 0 or more");
  return v.asNumber();
}

// Fractions are refused, not rounded: 2 passes, 2.5 does not. The result is still a double, so it
// is cast where it serves as an index.
double wholeAmount(const Value& payload, std::string_view key) {
  double n = amount(payload, key);
  if (n != std::floor(n)) refuse(std::string(key) + " must be a whole number");
  return n;
}

std::string text(const Value& payload, std::string_view key) {
  const Value& v = payload[key];
  if (!v.isText() || v.asText().empty()) refuse(std::string(key) + " must be a non-empty text");
  if (v.asText().size() > 1000) refuse(std::string(key) + " is too long");
  return v.asText();
}

std::vector<std::string> texts(const Value& payload, std::string_view key) {
  const Value& v = payload[key];
  if (!v.isList()) refuse(std::string(key) + " must be a list of texts");
  std::vector<std::string> out;
  for (const Value& e : v.asList()) {
    if (!e.isText() || e.asText().empty()) refuse(std::string(key) + " must be a list of texts");
    out.push_back(e.asText());
  }
  return out;
}

const Record& record(const Value& payload, std::string_view key) {
  const Value& v = payload[key];
  if (!v.isRecord()) refuse(std::string(key) + " must be an object");
  return v.asRecord();
}

bool flag(const Value& v) { return v.isFlag() ? v.asFlag() : v.numberOr(0) != 0; }

// --- reading and writing the record ----------------------------------------

Value& at(Value& rec, std::string_view key) {
  if (!rec.isRecord()) refuse("the record is damaged");
  return rec.mutableRecord().at(key);
}
// A field that is missing or of another type is replaced by an empty record, so the first write
// under "stuffs" or "situation" needs no setup. What stood there before is lost.
Value& recordAt(Value& rec, std::string_view key) {
  Value& v = at(rec, key);
  if (!v.isRecord()) v = Value(Record{});
  return v;
}
Value& listAt(Value& rec, std::string_view key) {
  Value& v = at(rec, key);
  if (!v.isList()) v = Value(Value::List{});
  return v;
}
// Reads a stored quantity kept as a number or as text, so "12" counts as 12. What cannot be read
// counts as 0, which lets add start a new counter and makes take refuse an item never held.
double stored(const Value& v) {
  double n = v.isText() ? platform::textToNumber(v.asText()) : v.numberOr(0);
  return std::isnan(n) ? 0 : n;
}
void add(Value& rec, std::string_view key, double delta) {
  Value& v = at(rec, key);
  v = Value(stored(v) + delta);
}
// Checks before it writes, so the result is never below zero: holding 3, taking 3 leaves 0 and
// taking 4 is refused.
void take(Value& rec, std::string_view key, double n, const char* what) {
  Value& v = at(rec, key);
  if (stored(v) < n) refuse(std::string("not enough ") + what);
  v = Value(stored(v) - n);
}
bool listHas(const Value& list, std::string_view id) {
  for (const Value& e : list.asList())
    if (e.isText() && e.asText() == id) return true;
  return false;
}
void appendOnce(Value& rec, std::string_view key, const std::string& id) {
  Value& list = listAt(rec, key);
  if (!listHas(list, id)) list.push(id);
}

// Magic stones: the free ones first, the rest from the bought ones.
void spendCredits(Value& me, double n) {
  // With 3 free and 5 bought stones, spending 4 takes all 3 free ones and 1 bought one, leaving 0
  // and 4. The sum is tested before either balance is written.
  double free = stored(me["creditsFree"]), premium = stored(me["creditsPremium"]);
  if (free + premium < n) refuse("not enough magic stones");
  double fromFree = std::min(free, n);
  at(me, "creditsFree") = Value(free - fromFree);
  at(me, "creditsPremium") = Value(premium - (n - fromFree));
}

// Quantities of item kinds and of the currencies "money", "crystal" and
// "credit" (free magic stones).
void addLoot(ModifierRules::Change& c, const Record& items) {
  // The three currency names are tested before the catalogue, so an item kind of the same name
  // would not be reached. A quantity of 0 is accepted, and entries are added one by one as they
  // pass.
  for (const auto& [key, q] : items) {
    if (!q.isNumber() || !std::isfinite(q.asNumber()) || q.asNumber() < 0) refuse("quantity of " + key + " is not valid");
    if (key == "money") add(c.me, "money", q.asNumber());
    else if (key == "crystal") add(c.me, "numOfCrystals", q.asNumber());
    else if (key == "credit") add(c.me, "creditsFree", q.asNumber());
    else if (!c.master.hasItemType(key)) refuse("unknown item kind " + key);
    else add(recordAt(c.me, "stuffs"), key, q.asNumber());
  }
}
// The counterpart of addLoot, with the same currency names. Other keys are not looked up in the
// catalogue; a kind the player does not hold counts as 0, and take refuses it for amounts above 0.
void spendLoot(Value& me, const std::string& key, double q) {
  if (key == "money") take(me, "money", q, "money");
  else if (key == "crystal") take(me, "numOfCrystals", q, "crystal shards");
  else if (key == "credit") spendCredits(me, q);
  else take(recordAt(me, "stuffs"), key, q, key.c_str());
}

// --- owned cards and teams -------------------------------------------------

Value& card(Value& me, std::string_view id) {
  // The reference points into the owned list. Adding or removing cards may move its elements, so
  // look the card up again afterwards, as card/powerUp and card/evolve2 do. Several handlers call
  // this just for its refusal, as an ownership check.
  for (Value& c : listAt(me, "cardObjsOwned").mutableList())
    if (c["cardOwnedID"].isText() && c["cardOwnedID"].asText() == id) return c;
  refuse("card not owned: " + std::string(id));
}
Value& cardOf(ModifierRules::Change& c, std::string_view key) { return card(c.me, text(c.payload, key)); }

Value::List& teams(Value& me) { return listAt(recordAt(me, "teamsOwned"), "teams").mutableList(); }

bool inAnyTeam(Value& me, std::string_view id) {
  for (Value& team : teams(me))
    if (team.isList() && listHas(team, id)) return true;
  return false;
}

// The records of the cards, in order; refuses an id not owned.
std::vector<const Value*> cardsOf(Value& me, const std::vector<std::string>& ids) {
  // The pointers lead into the owned list, so they serve only until cards are added or removed.
  // Pricing and experience checks therefore run before removeCards.
  std::vector<const Value*> out;
  for (const auto& id : ids) out.push_back(&card(me, id));
  return out;
}

// Cards given up (sold, fused away, consumed by a promotion) must be owned,
// each once, and neither a favourite nor a member of a team.
void refuseUnfitMaterials(Value& me, const std::vector<std::string>& ids) {
  std::set<std::string> seen;
  for (const auto& id : ids) {
    if (!seen.insert(id).second) refuse("a card is named twice: " + id);
    if (stored(card(me, id)["isFavBool"]) != 0) refuse("a favourite cannot be given up: " + id);
    if (inAnyTeam(me, id)) refuse("a team member cannot be given up: " + id);
  }
}

// An ID that is not owned, named twice or in a team refuses before the list is touched. Teams hold
// IDs, so removing a member would leave a team naming a card that is gone. Favourites are not
// checked here; refuseUnfitMaterials does that.
void removeCards(Value& me, const std::vector<std::string>& ids) {
  std::set<std::string> unique(ids.begin(), ids.end());
  if (unique.size() != ids.size()) refuse("a card is named twice");
  for (const auto& id : ids) {
    card(me, id);
    if (inAnyTeam(me, id)) refuse("card is in a team: " + id);
  }
  Value::List& cards = listAt(me, "cardObjsOwned").mutableList();
  std::erase_if(cards, [&](const Value& c) { return unique.count(c["cardOwnedID"].textOr("")) > 0; });
  // Tested after the removal, when it is known whether a card is left: of 3 cards, 2 may go but
  // not all 3.
  if (cards.empty()) refuse("the last card cannot go");
}

bool isNumeric(const Value& v) { return (v.isNumber() && std::isfinite(v.asNumber())) || v.isFlag(); }

// New owned-card records made on the device: well formed, of a master
// card, with ids the player does not hold yet.
void addCards(ModifierRules::Change& c, const Value& list) {
  if (!list.isList()) refuse("cards must be a list of owned-card records");
  Value::List& owned = listAt(c.me, "cardObjsOwned").mutableList();
  // Starts with the IDs owned and grows with each new record, so two new records sharing an ID are
  // refused just like one that clashes with an owned card.
  std::set<std::string> ids;
  for (const Value& o : owned) ids.insert(o["cardOwnedID"].textOr(""));
  for (const Value& r : list.asList()) {
    const Value& id = r["cardOwnedID"];
    if (!r.isRecord() || !id.isText() || id.asText().empty() || id.asText().size() > 200)
      refuse("an owned-card record has no valid cardOwnedID");
    if (!ids.insert(id.asText()).second) refuse("card id already owned: " + id.asText());
    if (!r["cardSID"].isText() || !c.master.card(r["cardSID"].asText())) refuse("unknown master card in " + id.asText());
    for (const char* key : {"expTotal", "bonusPoint", "skillLevel", "partySkillLevel", "isFavBool", "hasBeenReadBool"})
      if (!isNumeric(r[key])) refuse(std::string(key) + " of " + id.asText() + " is not a number");
    if (!r["joinedAtStr"].isText() || r["joinedAtStr"].asText().empty())
      refuse("joinedAtStr of " + id.asText() + " is missing");
    owned.push_back(r);
  }
}

// --- the map situation -----------------------------------------------------

Value& stateIn(Value& me, const char* listKey, const char* idKey, const std::string& id) {
  // For "areas" the area itself is matched; for "places" and "routes" the search goes through that
  // list in one area after another and ends at the first match. Nothing is created: an ID absent
  // from the player's own situation is refused, even if the master data knows it.
  for (Value& area : listAt(recordAt(me, "situation"), "areas").mutableList()) {
    if (std::string(listKey) == "areas") {
      if (area["areaSID"].textOr("") == id) return area;
      continue;
    }
    if (!area.isRecord() || !area[listKey].isList()) continue;
    for (Value& s : listAt(area, listKey).mutableList())
      if (s[idKey].textOr("") == id) return s;
  }
  refuse(std::string("no such ") + idKey + ": " + id);
}
Value& place(Value& me, const std::string& id) { return stateIn(me, "places", "placeSID", id); }
Value& route(Value& me, const std::string& id) { return stateIn(me, "routes", "routeSID", id); }
Value& area(Value& me, const std::string& id) { return stateIn(me, "areas", "areaSID", id); }

// Clearing also sets the mission number back to 0, so a value stored by story/setMissionNum does
// not survive it.
void clearPlace(Value& me, const std::string& id) {
  Value& p = place(me, id);
  at(p, "cleared") = Value(1);
  at(p, "missionNum") = Value(0);
}

// Maps an event ID to false once opened and true once played. Handlers that open an event first
// test that it has no entry, so a played one is not set back to opened.
Value& storyEvents(Value& me) { return recordAt(recordAt(me, "situation"), "storyEvents"); }

// --- rules shared by several paths -----------------------------------------

void runResult(ModifierRules::Change& c) {
  // The place must be in the master data here; the handlers then change its state, which also
  // needs it in the player's own record. The fields items and expAcquired are required, while
  // cards may be left out.
  if (!c.master.hasPlace(text(c.payload, "placeSID"))) refuse("unknown place");
  addLoot(c, record(c.payload, "items"));
  add(c.me, "expTotal", amount(c.payload, "expAcquired"));
  if (!c.payload["cards"].isAbsent()) addCards(c, c.payload["cards"]);
}

Value& friendEntry(Value& me, std::string_view username) {
  for (Value& f : listAt(me, "friends").mutableList())
    if (f["username"].textOr("") == username) return f;
  refuse("not a friend: " + std::string(username));
}

// Does nothing if the name is listed already. Otherwise the entry starts unread and not a
// favourite, and the name leaves the requested list, since a friend is no longer someone waiting
// to answer.
void befriend(Value& rec, const std::string& username) {
  for (const Value& f : listAt(rec, "friends").asList())
    if (f["username"].textOr("") == username) return;
  listAt(rec, "friends").push(Record{{"username", username}, {"hasBeenReadBool", 0}, {"isFav", 0}});
  std::erase_if(listAt(rec, "requested").mutableList(), [&](const Value& v) { return v.textOr("") == username; });
}

void unfriend(Value& rec, const std::string& username) {
  std::erase_if(listAt(rec, "friends").mutableList(),
                [&](const Value& f) { return f["username"].textOr("") == username; });
}

// Returns a copy, so changes to it count only once saved back. The caller is refused because his
// record is already being edited as c.me, and a second copy would lack those edits.
Value other(ModifierRules::Change& c, const std::string& username) {
  if (username == c.username) refuse("that is the caller");
  auto rec = c.store.load(username);
  if (!rec) refuse("unknown player " + username);
  return *rec;
}

// The order matters. The guard is asked first, so a player it holds back gets the same refusal for
// known and unknown codes. An unknown code is counted as a miss, a used one is not. Use is
// recorded per player and code, and the stones are added as free ones.
void useCode(ModifierRules::Change& c, const std::string& code) {
  const long long now = AccountStore::now();
  if (!c.store.couponGuard().allows(c.username, now)) refuse("too many unknown codes; try again later", "INVALID");
  auto credits = c.store.couponCredits(code);
  if (!credits) {
    c.store.couponGuard().miss(c.username, now);
    refuse("unknown code", "INVALID");
  }
  if (c.store.couponUsed(c.username, code)) refuse("code used already", "USED");
  c.store.markCouponUsed(c.username, code);
  add(c.me, "creditsFree", *credits);
}

// Counts the bytes that start a character: in UTF-8 each following byte has the form 10xxxxxx,
// which masked with 0xC0 gives 0x80. The two bytes C3 A9 count as 1 character.
size_t utf8Length(std::string_view s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
}

const std::set<std::string> kAttributes = {"strength", "vitality", "intelligence", "piety", "agility", "luck"};
const std::set<std::string> kCounters = {"counter", "defeatCounter", "employmentCounter"};

// Goes over the points twice: the first pass checks them and adds them to *sum, the second writes.
// A bad entry therefore refuses before an attribute is changed. Points add to what the card has,
// so luck 2 plus 3 gives 5. The caller sets *sum to 0 beforehand.
void mergePoints(Value& card, const Record& points, double* sum) {
  for (const auto& [attr, p] : points) {
    if (!kAttributes.count(attr)) refuse("unknown attribute " + attr);
    if (!p.isNumber() || !std::isfinite(p.asNumber()) || p.asNumber() < 0) refuse("points of " + attr + " are not valid");
    *sum += p.asNumber();
  }
  for (const auto& [attr, p] : points) add(recordAt(card, "pointAdded"), attr, p.asNumber());
}

// One level per call, refused once max is reached. Callers pass 1 as max when the card has no
// master row, so a card at level 1 then stays there.
void skillUp(Value& target, const char* key, double max) {
  if (stored(target[key]) >= max) refuse(std::string(key) + " is at its maximum");
  add(target, key, 1);
}

using Change = ModifierRules::Change;
using Entry = std::pair<const char*, ModifierRules::Handler>;

// Parts of the payload the server itself works out are read for checks only:
// a sale's money (bounded by what the cards can fetch), the stamina of a
// full refill (the level table's), item prices (the catalogue's).
const std::vector<Entry>& table() {
  // Built on the first call and not changed afterwards, so the handler pointers given out by find
  // stay valid. The search runs from the top, so a second entry with the same path would not be
  // reached.
  static const std::vector<Entry> entries = {
      // account, position, story, traps and counters
      {"item/trade",
       [](Change& c) {
         // What is given is taken before what is received is added, so a trade cannot be paid with
         // its own proceeds.
         for (const auto& [key, q] : record(c.payload, "stuffsToConsume")) {
           if (!q.isNumber() || q.asNumber() < 0) refuse("quantity of " + key + " is not valid");
           spendLoot(c.me, key, q.asNumber());
         }
         addLoot(c, record(c.payload, "stuffsToGet"));
       }},
      {"users/sayByeToPartner", [](Change& c) { text(c.payload, "username"); }},
      {"users/setGreetingForOthers",
       [](Change& c) {
         const Value& g = c.payload["greeting"];
         if (!g.isText() || utf8Length(g.asText()) > 68) refuse("greeting must be a text of at most 68 characters");
         at(c.me, "greetingForOthers") = g;
       }},
      {"users/updateTotalValueOfMainTeam",
       [](Change& c) { at(c.me, "totalValueOfMainTeam") = Value(wholeAmount(c.payload, "totalValue")); }},
      {"users/bePlundered",
       [](Change& c) {
         std::string placeSID = text(c.payload, "placeSID"), kind = text(c.payload, "itemTypeSID");
         Value& stuffs = recordAt(c.me, "stuffs");
         // Takes at most what is there and does not refuse as take would: holding 3, a loss of 5
         // takes 3 and leaves 0.
         double taken = std::min(stored(stuffs[kind]), amount(c.payload, "quantityConsumed"));
         add(stuffs, kind, -taken);
         if (c.payload["username"].isText()) recordAt(c.me, "plunderedBy").set(placeSID, c.payload["username"]);
       }},
      {"users/registerTrapForEnemies",
       [](Change& c) {
         std::string placeSID = text(c.payload, "placeSID");
         if (!c.master.hasPlace(placeSID)) refuse("unknown place");
         Value& traps = recordAt(c.me, "trapsForEnemies");
         // One trap of this sort per place. The test comes before the item is taken, so a place
         // already in use costs nothing.
         if (traps[placeSID].truthy()) refuse("a trap is set there already");
         take(recordAt(c.me, "stuffs"), text(c.payload, "itemTypeSIDConsumed"), 1, "traps");
         const Value& catchedAt = c.payload["catchedAt"];
         if (!catchedAt.isNull() && !catchedAt.isText()) refuse("catchedAt must be a time or null");
         traps.set(placeSID, Record{{"dateTimeDeployedAt", text(c.payload, "dateTimeDeployedAt")},
                                    {"catchedAt", catchedAt},
                                    {"itemTypeSID2QuantityToGet", record(c.payload, "itemTypeSID2QuantityToGet")}});
       }},
      {"users/registerTrapForUsers",
       [](Change& c) {
         std::string placeSID = text(c.payload, "placeSID");
         if (!c.master.hasPlace(placeSID)) refuse("unknown place");
         Value& traps = recordAt(c.me, "trapsForUsers");
         if (traps[placeSID].truthy()) refuse("a trap is set there already");
         take(recordAt(c.me, "stuffs"), text(c.payload, "itemTypeSIDConsumed"), 1, "traps");
         traps.set(placeSID, Record{{"dateTimeDeployedAt", text(c.payload, "dateTimeDeployedAt")}});
       }},
      {"users/markTasksRead",
       [](Change& c) {
         for (const auto& id : texts(c.payload, "taskSIDs")) appendOnce(c.me, "tasksKnown", id);
       }},
      {"users/addKnownEnemies",
       [](Change& c) {
         for (const auto& id : texts(c.payload, "enemySIDs")) appendOnce(c.me, "knownEnemies", id);
       }},
      {"users/addToCounter",
       [](Change& c) {
         std::string name = text(c.payload, "counterName");
         if (!kCounters.count(name)) refuse("unknown counter " + name);
         for (const auto& [key, n] : record(c.payload, "id2numberToBeAdded")) {
           // Unlike amount(), this lets negative numbers pass, so a counter can also be lowered.
           if (!n.isNumber() || !std::isfinite(n.asNumber())) refuse("amount of " + key + " is not a number");
           add(recordAt(c.me, name), key, n.asNumber());
         }
       }},
      {"users/initializeCounters",
       [](Change& c) {
         std::string name = text(c.payload, "counterName");
         if (!kCounters.count(name)) refuse("unknown counter " + name);
         // Without keysOfCounters the whole counter is emptied; with it only the named keys go,
         // and an empty list removes none.
         if (c.payload["keysOfCounters"].isAbsent()) {
           at(c.me, name) = Value(Record{});
           return;
         }
         for (const auto& key : texts(c.payload, "keysOfCounters")) recordAt(c.me, name).mutableRecord().erase(key);
       }},
      {"users/setDifficultyOfTask",
       [](Change& c) {
         double d = wholeAmount(c.payload, "difficulty");
         if (d < 1) refuse("difficulty must be 1 or more");
         at(c.me, "difficultyOfTask") = Value(d);
       }},
      {"users/setPreference",
       [](Change& c) {
         static const std::set<std::string> keys = {"staminaFilledNotification", "messageArrivalNotification",
                                                    "recordRankedNotification"};
         const Record& given = record(c.payload, "preference");
         // The keys are all checked before the first is written, so one unknown key leaves the
         // preferences as they were. Numbers are stored as flags: 1 becomes true.
         for (const auto& [key, v] : given)
           if (!keys.count(key) || !(v.isFlag() || v.isNumber())) refuse("unknown preference " + key);
         for (const auto& [key, v] : given) recordAt(c.me, "preference").set(key, Value(flag(v)));
       }},
      {"users/setTokenId",
       [](Change& c) {
         bool any = false;
         for (const char* kind : {"tokenGcm", "tokenId"})
           if (!c.payload[kind].isAbsent()) {
             at(c.me, kind) = Value(text(c.payload, kind));
             any = true;
           }
         if (!any) refuse("no token");
       }},
      {"users/setRecord",
       [](Change& c) {
         std::string category = text(c.payload, "category");
         // rfind with position 0 tests how the name starts. The category becomes part of the field
         // name: "training1" with a count of 7 stores 7 under "training1Count". The five numbers
         // are all required.
         if (category.rfind("training", 0) != 0) refuse("unknown category " + category);
         Value& rec = recordAt(c.me, "record");
         for (auto [key, suffix] : {std::pair{"count", "Count"}, {"combo", "Combo"}, {"score", "Score"},
                                    {"comboTime", "ComboTime"}, {"totalTime", "TotalTime"}})
           rec.set(category + suffix, Value(wholeAmount(c.payload, key)));
       }},
      {"users/setNickName",
       [](Change& c) {
         const Value& name = c.payload["nickname"];
         if (!name.isText() || name.asText().empty() || utf8Length(name.asText()) > 20)
           refuse("a nickname is 1 to 20 characters", "INVALID");
         // The name is checked first, so a bad name does not use up the code. A bad code in turn
         // refuses the whole request before the name is set.
         if (c.payload["code"].isText() && !c.payload["code"].asText().empty()) useCode(c, c.payload["code"].asText());
         // Must run before the nickname is written: an empty stored name is what tells the first
         // naming from a later change, which brings no second notice.
         if (c.me["nickName"].textOr("").empty()) MailRules::welcome(c.me, c.username);
         at(c.me, "nickName") = name;
       }},
      {"users/useCoupon", [](Change& c) { useCode(c, text(c.payload, "code")); }},
      {"story/setCurrentPosition",
       [](Change& c) {
         std::string areaSID = text(c.payload, "areasSID"), placeSID = text(c.payload, "placeSID");
         if (!c.master.hasArea(areaSID) || !c.master.hasPlace(placeSID)) refuse("unknown position");
         at(c.me, "position") = Value(Record{{"areaSID", areaSID}, {"placeSID", placeSID}});
       }},
      {"story/openRoute", [](Change& c) { at(route(c.me, text(c.payload, "routeSID")), "opened") = Value(1); }},
      {"story/clearPoint", [](Change& c) { clearPlace(c.me, text(c.payload, "placeSID")); }},
      {"player/presentCrystals",
       [](Change& c) {
         double n = amount(c.payload, "num");
         for (const auto& name : texts(c.payload, "usernames")) {
           Value rec = other(c, name);
           add(rec, "numOfCrystals", n);
           c.store.save(name, rec);
         }
       }},
      {"story/markAreaVisited", [](Change& c) { at(area(c.me, text(c.payload, "areaSID")), "visited") = Value(1); }},
      {"story/setMissionNum",
       [](Change& c) {
         at(place(c.me, text(c.payload, "placeSID")), "missionNum") = Value(wholeAmount(c.payload, "missionNum"));
       }},
      {"story/markEventPlayed",
       [](Change& c) {
         for (const auto& id : texts(c.payload, "eventSIDs")) storyEvents(c.me).set(id, true);
       }},
      {"story/markEventOpened",
       [](Change& c) {
         for (const auto& id : texts(c.payload, "eventSIDs"))
           if (!storyEvents(c.me).asRecord().has(id)) storyEvents(c.me).set(id, false);
       }},

      // tasks, experience, stamina, currencies and items
      {"users/markTasksCleared",
       [](Change& c) {
         // false means cleared but not yet paid; markTasksPaid sets true. An existing entry is
         // left alone, so a paid task does not become unpaid when it is reported cleared again.
         for (const auto& id : texts(c.payload, "taskSIDs"))
           if (!recordAt(c.me, "taskStatus").asRecord().has(id)) recordAt(c.me, "taskStatus").set(id, false);
       }},
      {"users/markTasksPaid",
       [](Change& c) {
         for (const auto& id : texts(c.payload, "taskSIDs")) recordAt(c.me, "taskStatus").set(id, true);
       }},
      {"story/setSupportCharacter",
       [](Change& c) {
         recordAt(recordAt(c.me, "situation"), "status").set("supportCharacter", text(c.payload, "sceneEventSID"));
       }},
      {"users/acquireExp", [](Change& c) { add(c.me, "expTotal", amount(c.payload, "expAcquired")); }},
      {"users/fillStamina",
       [](Change& c) {
         double max = c.master.staminaMax(c.master.level(stored(c.me["expTotal"])));
         double now = stored(c.me["stamina"]);
         // The refill stops at the level's maximum but never lowers what is there. With a maximum
         // of 50, 40 plus 20 gives 50, while 60 plus 20 stays 60.
         at(c.me, "stamina") = Value(std::max(now, std::min(now + amount(c.payload, "num"), max)));
       }},
      {"users/consumeStamina", [](Change& c) { take(c.me, "stamina", amount(c.payload, "num"), "stamina"); }},
      {"credit/fillStaminaMax",
       [](Change& c) {
         amount(c.payload, "num");
         spendCredits(c.me, 1);
         at(c.me, "stamina") = Value(c.master.staminaMax(c.master.level(stored(c.me["expTotal"]))));
       }},
      {"credit/acquirePremium", PremiumCredit::apply},
      {"credit/acquireFree", [](Change& c) { add(c.me, "creditsFree", wholeAmount(c.payload, "num")); }},
      {"credit/consume", [](Change& c) { spendCredits(c.me, wholeAmount(c.payload, "num")); }},
      {"money/acquire", [](Change& c) { add(c.me, "money", amount(c.payload, "num")); }},
      {"money/consume", [](Change& c) { take(c.me, "money", amount(c.payload, "num"), "money"); }},
      {"crystal/acquire", [](Change& c) { add(c.me, "numOfCrystals", amount(c.payload, "num")); }},
      {"crystal/consume", [](Change& c) { take(c.me, "numOfCrystals", amount(c.payload, "num"), "crystal shards"); }},
      {"bonus_point/acquire", [](Change& c) { add(cardOf(c, "cardOwnedID"), "bonusPoint", amount(c.payload, "bpAcquired")); }},
      {"bonus_point/consume",
       [](Change& c) { take(cardOf(c, "cardOwnedID"), "bonusPoint", amount(c.payload, "num"), "bonus points"); }},
      {"card/assignPointsAdded",
       [](Change& c) {
         Value& target = cardOf(c, "cardOwnedID");
         double sum = 0;
         Value before = target;
         mergePoints(target, record(c.payload, "pointsToMerge"), &sum);
         // With 10 bonus points, 3 for strength and 4 for luck make a sum of 7 and leave 3. A sum
         // above the points held is refused.
         if (stored(before["bonusPoint"]) < sum) refuse("not enough bonus points");
         at(target, "bonusPoint") = Value(stored(before["bonusPoint"]) - sum);
       }},
      {"card/addPointsToProperties",
       [](Change& c) {
         Value& target = cardOf(c, "cardOwnedID");
         // Each call counts as one book, however many points it brings. These points cost no bonus
         // points, so sum is filled for mergePoints but not read.
         if (stored(target["numOfBooksRead"]) >= 100) refuse("the card has read 100 books");
         double sum = 0;
         mergePoints(target, record(c.payload, "pointsToMerge"), &sum);
         add(target, "numOfBooksRead", 1);
       }},
      {"item/acquire_stuffs", [](Change& c) { addLoot(c, record(c.payload, "items")); }},
      {"item/consume_stuff",
       [](Change& c) { spendLoot(c.me, text(c.payload, "itemSID"), wholeAmount(c.payload, "quantityConsumed")); }},
      {"item/sell_stuff",
       [](Change& c) {
         std::string kind = text(c.payload, "itemTypeSID");
         double q = wholeAmount(c.payload, "quantityConsumed");
         // take refuses more than the player holds, so money is paid only for goods given up: 3
         // pieces at 20 bring 60. A kind without a price brings 0.
         take(recordAt(c.me, "stuffs"), kind, q, kind.c_str());
         add(c.me, "money", c.master.itemPrice(kind) * q);
       }},
      {"users/extendMemberBoxMax",
       [](Change& c) {
         double diff = wholeAmount(c.payload, "diff");
         if (diff < 1 || diff > 100) refuse("diff must be 1 to 100");
         spendCredits(c.me, 1);
         add(c.me, "cardBoxMax", diff);
       }},

      // cards
      {"card/makeOwned", [](Change& c) { addCards(c, c.payload["newCards"]); }},
      {"card/lostOwned", [](Change& c) { removeCards(c.me, texts(c.payload, "cardOwnedIDs")); }},
      {"card/sell",
       [](Change& c) {
         auto ids = texts(c.payload, "cardOwnedIDs");
         double total = amount(c.payload, "totalPrice");
         refuseUnfitMaterials(c.me, ids);
         // The total sent must equal what CardRules works out; a lower one is refused as well.
         // This is done while the cards are still in the list that cardsOf points into.
         if (total != CardRules::instance().salePrice(cardsOf(c.me, ids))) refuse("totalPrice is not what the cards fetch");
         removeCards(c.me, ids);
         add(c.me, "money", total);
       }},
      {"card/giveExp", [](Change& c) { add(cardOf(c, "cardOwnedID"), "expTotal", amount(c.payload, "expToGive")); }},
      {"card/makeSkillLevelUp",
       [](Change& c) {
         Value& target = cardOf(c, "cardOwnedID");
         const MasterRows::Card* base = c.master.card(target["cardSID"].textOr(""));
         skillUp(target, "skillLevel", base ? base->skillLevelMax : 1);
       }},
      {"card/makeSiegeSkillLevelUp",
       [](Change& c) {
         Value& target = cardOf(c, "cardOwnedID");
         const MasterRows::Card* base = c.master.card(target["cardSID"].textOr(""));
         skillUp(target, "partySkillLevel", base ? base->partySkillLevelMax : 1);
       }},
      {"card/markRead", [](Change& c) { at(cardOf(c, "cardOwnedID"), "hasBeenReadBool") = Value(1); }},
      {"card/markFav", [](Change& c) { at(cardOf(c, "cardOwnedID"), "isFavBool") = Value(1); }},
      {"card/unmarkFav", [](Change& c) { at(cardOf(c, "cardOwnedID"), "isFavBool") = Value(0); }},
      {"card/addTrustPoint", [](Change& c) { add(cardOf(c, "cardOwnedID"), "trustPoint", amount(c.payload, "pointsToAdd")); }},
      {"card/powerUp",
       [](Change& c) {
         std::string id = text(c.payload, "cardOwnedID");
         card(c.me, id);
         auto lost = texts(c.payload, "lostCards");
         // Without this the target could be removed as material, and the lookup after removeCards
         // would no longer find it.
         if (std::find(lost.begin(), lost.end(), id) != lost.end()) refuse("a card cannot be its own material");
         if (lost.empty() || lost.size() > 5) refuse("a fusion takes 1 to 5 cards");
         refuseUnfitMaterials(c.me, lost);
         // An upper bound, not an exact match: less than the cards could give is accepted. It has
         // to be tested before removeCards, since the materials are read from the owned list.
         if (amount(c.payload, "exp") > CardRules::instance().mostFusionExp(card(c.me, id), cardsOf(c.me, lost)))
           refuse("exp is more than the cards can give");
         take(c.me, "money", amount(c.payload, "consumeMoney"), "money");
         removeCards(c.me, lost);
         // Looked up only now, because removing the materials can shift the list's elements, and
         // an earlier reference could then lead to another card.
         Value& target = card(c.me, id);
         add(target, "expTotal", amount(c.payload, "exp"));
         add(target, "bonusPoint", wholeAmount(c.payload, "bonusPoint"));
         add(target, "hp", amount(c.payload, "hpToGet"));
         const MasterRows::Card* base = c.master.card(target["cardSID"].textOr(""));
         // At the maximum the skill rise is passed over and the fusion still goes through, unlike
         // skillUp, which refuses.
         if (flag(c.payload["skillup"]) && base && stored(target["skillLevel"]) < base->skillLevelMax)
           add(target, "skillLevel", 1);
         if (flag(c.payload["siegeSkillup"]) && base && stored(target["partySkillLevel"]) < base->partySkillLevelMax)
           add(target, "partySkillLevel", 1);
       }},
      {"card/evolve2",
       [](Change& c) {
         std::string id = text(c.payload, "targetCardOwnedID"), next = text(c.payload, "nextCardSID");
         card(c.me, id);
         if (!c.master.card(next)) refuse("unknown card " + next);
         auto consumed = texts(c.payload, "cardOwnedIDs");
         if (std::find(consumed.begin(), consumed.end(), id) != consumed.end()) refuse("a card cannot consume itself");
         refuseUnfitMaterials(c.me, consumed);
         const double money = amount(c.payload, "moneyToConsume");
         const CardRules& rules = CardRules::instance();
         // A story exchange skips the promotion rules; otherwise promotionFault gives the reason,
         // empty when there is none. The consumed cards must still be in the list for this, so it
         // runs before they are removed.
         if (!rules.isStoryExchange(card(c.me, id), next, consumed.size(), money))
           if (std::string fault = rules.promotionFault(card(c.me, id), next, cardsOf(c.me, consumed), money); !fault.empty())
             refuse(fault);
         take(c.me, "money", money, "money");
         removeCards(c.me, consumed);
         // Only the master card changes. The cardOwnedID stays, so teams that name the card still
         // find it, and its experience and added points are kept.
         at(card(c.me, id), "cardSID") = Value(next);
       }},

      // teams
      {"team/setCardOwnedAsAMemberOfTheParty",
       [](Change& c) {
         std::string id = text(c.payload, "cardOwnedID");
         card(c.me, id);
         double t = wholeAmount(c.payload, "teamNum"), m = wholeAmount(c.payload, "memberNum");
         Value::List& all = teams(c.me);
         // Both numbers count from 0, so a team has places 0 to 5. wholeAmount has ruled out
         // negatives and fractions, which leaves only the upper bounds to test before the casts.
         if (t >= static_cast<double>(all.size()) || m >= 6) refuse("no such team or member place");
         Value::List& team = all[static_cast<size_t>(t)].mutableList();
         // A place beyond the end means the next free one: in a team of 2, memberNum 5 adds the
         // card as third member, so no gap arises.
         if (m >= static_cast<double>(team.size())) team.push_back(id);
         else team[static_cast<size_t>(m)] = id;
       }},
      {"team/setMain",
       [](Change& c) {
         double t = wholeAmount(c.payload, "teamNum");
         if (t >= static_cast<double>(teams(c.me).size())) refuse("no such team");
         recordAt(c.me, "teamsOwned").set("main", t);
       }},
      {"team/breakup",
       [](Change& c) {
         double t = wholeAmount(c.payload, "partyNum");
         Value::List& all = teams(c.me);
         if (t >= static_cast<double>(all.size())) refuse("no such team");
         Value::List& team = all[static_cast<size_t>(t)].mutableList();
         // Keeps the first member. The size test matters for an empty team, where resize(1) would
         // add a blank entry.
         if (team.size() > 1) team.resize(1);
       }},

      // friends and mail
      {"friend/makeRelationBetween",
       [](Change& c) {
         std::string name = text(c.payload, "username");
         // Loading comes first, so an unknown player or the caller himself is refused before a
         // record changes. Friendship is kept on both sides: c.me is edited in place, the other
         // record is saved here.
         Value rec = other(c, name);
         MailRules::useRequestsFrom(c.me, name);
         befriend(c.me, name);
         befriend(rec, c.username);
         c.store.save(name, rec);
       }},
      {"friend/remove",
       [](Change& c) {
         std::string name = text(c.payload, "username");
         unfriend(c.me, name);
         // A player the store does not have is no obstacle: the caller's own entry has gone
         // already.
         if (auto rec = c.store.load(name)) {
           unfriend(*rec, c.username);
           c.store.save(name, *rec);
         }
       }},
      {"friend/markRead", [](Change& c) { at(friendEntry(c.me, text(c.payload, "username")), "hasBeenReadBool") = Value(1); }},
      {"friend/markFav", [](Change& c) { at(friendEntry(c.me, text(c.payload, "username")), "isFav") = Value(1); }},
      {"friend/unmarkFav", [](Change& c) { at(friendEntry(c.me, text(c.payload, "username")), "isFav") = Value(0); }},
      {"messages/markMessageRead", [](Change& c) { appendOnce(c.me, "messageIDsRead", text(c.payload, "messageID")); }},
      {"messages/hideMessage", [](Change& c) { appendOnce(c.me, "messageIDsHidden", text(c.payload, "messageID")); }},
      {"messages/markMessageKept", [](Change& c) { appendOnce(c.me, "messageIDsKept", text(c.payload, "messageID")); }},
      {"messages/unmarkMessageKept",
       [](Change& c) {
         std::string id = text(c.payload, "messageID");
         std::erase_if(listAt(c.me, "messageIDsKept").mutableList(), [&](const Value& v) { return v.textOr("") == id; });
       }},
      {"messages/takeMessage",
       [](Change& c) {
         std::string id = text(c.payload, "messageID");
         // messageIDsRead doubles as the mark of a claim, so a mail marked through
         // messages/markMessageRead is refused here too. checkClaim then compares the request with
         // the mail before items or cards are added.
         if (listHas(listAt(c.me, "messageIDsRead"), id)) refuse("the mail's attachments were taken already");
         MailRules::checkClaim(c.me, c.payload);
         listAt(c.me, "messageIDsRead").push(id);
         if (!c.payload["items"].isAbsent()) addLoot(c, record(c.payload, "items"));
         if (!c.payload["cards"].isAbsent()) addCards(c, c.payload["cards"]);
       }},

      // draws, quests and story
      {"card/playGacha",
       [](Change& c) {
         bool crystal = !c.payload["crystal"].isAbsent(), credit = !c.payload["credit"].isAbsent();
         // Equal means both or neither was given; exactly one has to pay.
         if (crystal == credit) refuse("a draw is paid with crystal or credit");
         if (crystal) take(c.me, "numOfCrystals", wholeAmount(c.payload, "crystal"), "crystal shards");
         else spendCredits(c.me, wholeAmount(c.payload, "credit"));
         if (c.payload["cards"].size() == 0) refuse("a draw gives at least one card");
         addCards(c, c.payload["cards"]);
       }},
      {"battle/win",
       [](Change& c) {
         runResult(c);
         clearPlace(c.me, text(c.payload, "placeSID"));
       }},
      {"story/clearMission",
       [](Change& c) {
         runResult(c);
         // Unlike battle/win, this does not mark the place cleared; it only stores the mission
         // number given.
         at(place(c.me, text(c.payload, "placeSID")), "missionNum") = Value(wholeAmount(c.payload, "missionNum"));
       }},
      {"story/finishEvent",
       [](Change& c) {
         const Value& p = c.payload;
         std::string eventSID = text(p, "eventSID");
         // The consumed item is paid first, so the reward cannot cover the cost. The parts of an
         // event are optional, each applied when its key is present; eventSID alone is required.
         if (!p["itemTypeToBeConsumed"].isAbsent())
           spendLoot(c.me, text(p, "itemTypeToBeConsumed"), wholeAmount(p, "quantityToBeConsumed"));
         if (!p["itemTypeToBeAcquired"].isAbsent())
           addLoot(c, Record{{text(p, "itemTypeToBeAcquired"), wholeAmount(p, "quantityToBeAcquired")}});
         if (!p["cardSIDAsPrerequisite"].isAbsent()) {
           std::string sid = text(p, "cardSIDAsPrerequisite");
           double points = amount(p, "trustPointsToAdd");
           // The points go to the first owned card of that kind in list order; further copies get
           // none. Without such a card the event is refused.
           Value* chosen = nullptr;
           for (Value& o : listAt(c.me, "cardObjsOwned").mutableList())
             if (o["cardSID"].textOr("") == sid) {
               chosen = &o;
               break;
             }
           if (!chosen) refuse("no card of " + sid);
           add(*chosen, "trustPoint", points);
         }
         if (!p["routeSID"].isAbsent()) at(route(c.me, text(p, "routeSID")), "opened") = Value(1);
         if (!p["placeSIDs"].isAbsent())
           for (const auto& id : texts(p, "placeSIDs")) clearPlace(c.me, id);
         // Opening comes before playing, and the event itself is marked last. An ID in both lists
         // therefore ends as played.
         if (!p["eventSIDsToBeOpened"].isAbsent())
           for (const auto& id : texts(p, "eventSIDsToBeOpened"))
             if (!storyEvents(c.me).asRecord().has(id)) storyEvents(c.me).set(id, false);
         if (!p["eventSIDsToBePlayed"].isAbsent())
           for (const auto& id : texts(p, "eventSIDsToBePlayed")) storyEvents(c.me).set(id, true);
         if (!p["sceneEventSID"].isAbsent())
           recordAt(recordAt(c.me, "situation"), "status").set("supportCharacter", text(p, "sceneEventSID"));
         storyEvents(c.me).set(eventSID, true);
       }},
  };
  return entries;
}

}  // namespace

// Null means the table has no such path. Otherwise the pointer leads into the static table, so the
// caller does not own it.
const ModifierRules::Handler* ModifierRules::find(std::string_view path) {
  for (const auto& [name, handler] : table())
    if (path == name) return &handler;
  return nullptr;
}

std::vector<std::string> ModifierRules::paths() {
  std::vector<std::string> out;
  for (const auto& entry : table()) out.push_back(entry.first);
  return out;
}

}  // namespace devserver
