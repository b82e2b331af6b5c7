#include "models/dynamics/Me.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "connector/ISO8601Util.h"
#include "connector/Logger.h"
#include "connector/Utils.h"
#include "models/ModelManager.h"
#include "models/dynamics/MeAsSignedInPlayer.h"
#include "models/io/LocalKVS.h"
#include "models/io/PasswordVault.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientDummy.h"
#include "models/io/RESTClientRails.h"
#include "models/io/StoredCredentials.h"
#include "models/statics/Card.h"
#include "models/dynamics/SituationWrapper.h"
#include "models/statics/Area.h"
#include "models/statics/Item.h"
#include "models/statics/ItemType.h"
#include "models/statics/Place.h"
#include "models/statics/StoryEvent.h"
#include "platform/device/ListenerList.h"

namespace qwd {

using platform::Error;
using platform::Promise;
using platform::Record;
using platform::Value;

std::shared_ptr<Me> Me::my;
Me::Modifier Me::modifier;

namespace {

constexpr const char* kNotSignedIn = "no player is signed in";

// A local twin's refusal of a change the game server refuses too: it reaches
// the caller as the server's refusal does, through the promise, with the
// text of a refused reply (the reason, for the log, in the detail). The twin
// has changed nothing.
[[noreturn]] void refuse(const std::string& why) { throw Error(RESTClient::NG_ERROR, Value(Record{{"reason", why}})); }
// A refusal the server answers with a status of its own (a nickname it
// does not take): the failure value is that reply, as online.
[[noreturn]] void refuseWithStatus(const std::string& status, const std::string& why) {
  throw Error(status, Value(Record{{"status", status}, {"reason", why}}));
}

// The number of characters of a UTF-8 text.
size_t characters(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Runs the part of a modifier method that follows its guards: anything it
// throws reaches the caller as the promise's failure, never as a throw.
template <class T, class F>
Promise<T> reported(F&& start) {
  try {
    return start();
  } catch (...) {
    return Promise<T>::rejected(platform::detail::currentExceptionAsError());
  }
}

Value textList(const std::vector<std::string>& ids) {
  Value::List out;
  for (const auto& id : ids) out.emplace_back(id);
  return Value(std::move(out));
}

bool listHas(const Value& list, const std::string& id) {
  if (!list.isList()) return false;
  for (const Value& v : list.asList())
    if (v.isText() && v.asText() == id) return true;
  return false;
}

// The record under `key`, made a record when it is not one.
Record& recordAt(Record& r, std::string_view key) {
  Value& v = r.at(key);
  if (!v.isRecord()) v = Value(Record{});
  return v.mutableRecord();
}
Value::List& listAt(Record& r, std::string_view key) {
  Value& v = r.at(key);
  if (!v.isList()) v = Value(Value::List{});
  return v.mutableList();
}
void addTo(Record& r, std::string_view key, double amount) { r.set(key, r.get(key).numberOr(0) + amount); }

// Loot as the server books it: the currencies by their own keys (stones
// given are free ones), every item kind in the stuffs.
void addLoot(Record& own, const std::string& key, double n) {
  if (key == "money") addTo(own, "money", n);
  else if (key == "crystal") addTo(own, "numOfCrystals", n);
  else if (key == "credit") addTo(own, "creditsFree", n);
  else addTo(recordAt(own, "stuffs"), key, n);
}
// Takes `n` of the number under `key`; refuses when less is held.
void take(Record& holder, std::string_view key, double n, const std::string& what) {
  if (holder.get(key).numberOr(0) < n) refuse("not enough " + what);
  addTo(holder, key, -n);
}

// Magic stones: the free ones first, the rest from the bought ones; refuses
// when both together are too few.
void spendStones(Record& own, double n) {
  const double free = own.get("creditsFree").numberOr(0), bought = own.get("creditsPremium").numberOr(0);
  if (free + bought < n) refuse("not enough magic stones");
  own.set("creditsFree", std::max(0.0, free - n));
  own.set("creditsPremium", bought - std::max(0.0, n - free));
}

// Spends `n` of a currency or an item kind; refuses when less is held.
void spendLoot(Record& own, const std::string& key, double n) {
  if (key == "credit") return spendStones(own, n);
  if (key == "money") return take(own, "money", n, "money");
  if (key == "crystal") return take(own, "numOfCrystals", n, "crystal shards");
  take(recordAt(own, "stuffs"), key, n, key);
}

// Adds each attribute's points to the card's added points.
void mergePoints(Record& card, const Record& points) {
  Record& added = recordAt(card, "pointAdded");
  for (const auto& [attribute, p] : points) addTo(added, attribute, p.numberOr(0));
}

// One level more of a skill, up to the master card's maximum.
void skillUp(Record& card, std::string_view key, double max) {
  if (!(card.get(key).numberOr(0) >= max)) addTo(card, key, 1);
}


// One level more of a skill read from a book; refuses at the master card's
// maximum.
void skillUpOnce(Record& card, std::string_view key) {
  auto base = Card::findOneBySID(card.get("cardSID").textOr(""));
  const double max = !base ? 1 : key == "skillLevel" ? base->skillLevelMax : base->partySkillLevelMax;
  if (card.get(key).numberOr(0) >= max) refuse(std::string(key) + " is at its maximum");
  addTo(card, key, 1);
}

// The first record of `list` whose `idKey` is the text `id`, or null.
Value* entryBy(Value::List& list, std::string_view idKey, const std::string& id) {
  for (Value& e : list)
    if (e.isRecord() && e[idKey].textOr("") == id) return &e;
  return nullptr;
}

// The place entry {"placeSID", "missionNum", "cleared"} of the situation.
Value* placeEntry(Record& own, const std::string& placeSID) {
  for (Value& area : listAt(recordAt(own, "situation"), "areas")) {
    if (!area.isRecord()) continue;
    if (Value* place = entryBy(listAt(area.mutableRecord(), "places"), "placeSID", placeSID)) return place;
  }
  return nullptr;
}

// The owned-card record with that id, or null.
Value* cardEntry(Record& own, const std::string& cardOwnedID) {
  return entryBy(listAt(own, "cardObjsOwned"), "cardOwnedID", cardOwnedID);
}
Record& ownedCard(Record& own, const std::string& cardOwnedID) {
  Value* card = cardEntry(own, cardOwnedID);
  if (!card) refuse("card not owned: " + cardOwnedID);
  return card->mutableRecord();
}
void changeCard(Record& own, const std::string& cardOwnedID, const std::function<void(Record&)>& change) {
  change(ownedCard(own, cardOwnedID));
}
bool inAnyTeam(Record& own, const std::string& cardOwnedID) {
  for (const Value& team : listAt(recordAt(own, "teamsOwned"), "teams"))
    if (listHas(team, cardOwnedID)) return true;
  return false;
}
// Cards given up (sold, fused away, consumed by a promotion): owned, each
// named once, neither a favourite nor a member of a team.
void refuseUnfitMaterials(Record& own, const std::vector<std::string>& ids) {
  for (size_t i = 0; i < ids.size(); ++i) {
    if (std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i), ids[i]) != ids.begin() + static_cast<std::ptrdiff_t>(i))
      refuse("a card is named twice: " + ids[i]);
    if (ownedCard(own, ids[i]).get("isFavBool").numberOr(0) != 0) refuse("a favourite cannot be given up: " + ids[i]);
    if (inAnyTeam(own, ids[i])) refuse("a team member cannot be given up: " + ids[i]);
  }
}
// Removes owned cards, none of them in a team; the last card never goes.
void removeCards(Record& own, const std::vector<std::string>& ids) {
  for (size_t i = 0; i < ids.size(); ++i) {
    if (std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i), ids[i]) != ids.begin() + static_cast<std::ptrdiff_t>(i))
      refuse("a card is named twice: " + ids[i]);
    ownedCard(own, ids[i]);
    if (inAnyTeam(own, ids[i])) refuse("card is in a team: " + ids[i]);
  }
  auto listed = [&ids](const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  auto& cards = listAt(own, "cardObjsOwned");
  std::erase_if(cards, [&](const Value& c) { return listed(c["cardOwnedID"].textOr("")); });
  if (cards.empty()) refuse("the last card cannot go");
}
// The friend record of that name; refuses one who is no friend.
Value& friendEntry(Record& own, const std::string& username) {
  Value* f = entryBy(listAt(own, "friends"), "username", username);
  if (!f) refuse("not a friend: " + username);
  return *f;
}
Value* listEntryBy(Record& own, std::string_view listKey, std::string_view idKey, const std::string& id) {
  return entryBy(listAt(recordAt(own, "situation"), listKey), idKey, id);
}
// The route entry {"routeSID", "opened", "cleared"}: routes are listed in
// their area's entry.
Value* routeEntry(Record& own, const std::string& routeSID) {
  for (Value& area : listAt(recordAt(own, "situation"), "areas")) {
    if (!area.isRecord()) continue;
    if (Value* route = entryBy(listAt(area.mutableRecord(), "routes"), "routeSID", routeSID)) return route;
  }
  return nullptr;
}
// The situation's entry of a place, route or area; refuses one the
// situation does not hold.
Value& placeStateIn(Record& own, const std::string& placeSID) {
  Value* place = placeEntry(own, placeSID);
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
  place.set("missionNum", 0);
  place.set("cleared", 1);
}
double sumOf(const Record& points) {
  double sum = 0;
  for (const auto& [key, n] : points) sum += n.numberOr(0);
  return sum;
}

// The account calls: the game server's, or with server sync off the local
// ones, whose new account is the offline template user.
Promise<Value> createAccount(const Value& credentials) {
  return ModelManager::syncRemote ? RESTClient::Users::create(credentials)
                                  : RESTClientDummy::Users::create(credentials);
}
Promise<Value> logIn(const Value& credentials) {
  return ModelManager::syncRemote ? RESTClient::Users::login(credentials) : RESTClientDummy::Users::login(credentials);
}
Promise<Value> ownRecordOf(const std::string& username) {
  return ModelManager::syncRemote ? RESTClient::Users::me() : RESTClientDummy::Users::me(Value(username));
}

constexpr const char* kOtherPlayersRecord = "users/me: the server sent the record of another account";

// Draws a whole number from 1 to 100000001 from the cryptographic source.
std::string drawPassword() {
  constexpr uint64_t kRange = 100000001;
  constexpr uint64_t kLimit = UINT64_MAX - UINT64_MAX % kRange;
  uint64_t r = 0;
  do {
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&r), sizeof r) != 1) throw Error("no random bytes for a password");
  } while (r >= kLimit);
  return std::to_string(r % kRange + 1);
}

}  // namespace

Me::Me() : User(Record{}) {}

struct Me::Lock {};

Me::Me(Lock, Record record) : User(record), own_(std::move(record)) {}

// --- Sign-in --------------------------------------------------------------

std::shared_ptr<Me> Me::createInstance(const Record& record) {
  auto next = std::make_shared<Me>(Lock{}, record);
  next->build();
  if (my) {
    if (my->isBuilt()) next->updatePosition(my->position().areaSID, my->position().placeSID);
    next->observerGroup = my->observerGroup;
  }
  next->readOwnFields();
  next->seam_ = std::make_shared<MeAsSignedInPlayer>(next);
  SignedInPlayer::setCurrent(next->seam_);
  my = next;
  return next;
}

void Me::createInstance(std::shared_ptr<Me> next) {
  if (!next) return;
  if (my) next->observerGroup = my->observerGroup;
  if (!next->seam_) next->seam_ = std::make_shared<MeAsSignedInPlayer>(next);
  SignedInPlayer::setCurrent(next->seam_);
  my = std::move(next);
}

bool Me::isRegistered() {
  const Value v = LocalKVS::load("username");
  return v.isText() && !v.asText().empty();
}

void Me::resetClassState() {
  my.reset();
  modifier = nullptr;
  session = {};
  credentials = {};
  lastMade_.reset();
}

Promise<std::string> Me::initialize() {
  Logger::passCheckPoint("Me.initialize");
  StoredCredentials::PendingSignUp signUp;
  try {
    // A sign-up whose reply was lost, or whose account id could not be
    // written, is sent again as it was, so the server answers with the
    // account it made then instead of making a second one.
    if (auto pending = StoredCredentials::pendingSignUp()) {
      signUp = std::move(*pending);
    } else {
      signUp.password = drawPassword();
      // Protected and kept before the request, so that a device that cannot
      // keep the account stops the sign-up before the server makes one.
      signUp.stored = PasswordVault::protect(signUp.password);
      StoredCredentials::keepSignUpPassword(signUp.stored);
    }
  } catch (const Error& e) {
    return Promise<std::string>::rejected(e);
  }
  return createAccount(Value(Record{{"password", signUp.password}}))
      .then([stored = signUp.stored](const Value& reply) {
        const Value& username = reply["username"];
        if (!username.isText() || username.asText().empty()) throw Error(RESTClient::EMPTY_ACCOUNT_REPLY);
        StoredCredentials::keepAccount(username.asText(), stored);
        return username.asText();
      });
}

Promise<Value> Me::login(std::optional<std::string> username, std::optional<std::string> password) {
  Logger::passCheckPoint("Me.login");
  std::string name = username ? *username : LocalKVS::load("username").textOr("");
  std::string secret;
  if (password) {
    secret = *password;
  } else {
    const Value stored = LocalKVS::load("password");
    if (stored.isText() && !stored.asText().empty()) {
      try {
        secret = PasswordVault::unprotect(stored.asText());
      } catch (const Error& e) {
        return Promise<Value>::rejected(e);
      }
    }
  }
  Value request(Record{{"user", Value(Record{{"login", name}, {"password", secret}})}});
  secret.assign(secret.size(), '\0');
  return logIn(request).then([name, request](const Value& reply) {
    // A fresh request key, when the latest is in doubt, comes from the same
    // sign-in again, sent past the queue (it runs inside a queued request).
    if (ModelManager::syncRemote)
      RESTClientRails::renewKey = [request] { return RESTClientRails::Post("users/login", request, "json", true); };
    session = reply;
    credentials = Value(Record{{"user", Value(Record{{"login", name}})}});
    if (reply["reqKey"].isText() && !reply["reqKey"].asText().empty())
      RESTClientRails::reqKey = reply["reqKey"].asText();
    return ownRecordOf(name).then([name](const Value& record) {
      // The game server's record must be the account just signed in: a
      // session of another player is never taken on.
      if (ModelManager::syncRemote && record.isRecord() && record["username"].textOr("") != name)
        throw Error(kOtherPlayersRecord);
      return record;
    });
  });
}

Promise<void> Me::reload() { return wrapperForModifier(true, "users/me", Record{}, [](Record&) {}); }

// --- Observers ------------------------------------------------------------

void Me::attach(const std::shared_ptr<MeObserver>& observer) {
  if (observer) observerGroup->push_back(observer);
}

void Me::detach(const std::shared_ptr<MeObserver>& observer) {
  for (auto it = observerGroup->begin(); it != observerGroup->end(); ++it)
    if (it->lock() == observer) {
      observerGroup->erase(it);
      return;
    }
}

void Me::notify() {
  // Observers may attach others while being told; those wait for the next notify.
  auto list = *observerGroup;
  for (auto& weak : list)
    if (auto o = weak.lock()) o->update();
  std::erase_if(*observerGroup, [](const auto& w) { return w.expired(); });
}

// --- Own fields -----------------------------------------------------------

void Me::readOwnFields() {
  if (isBuilt()) {
    nickName = User::nickName();
    level = User::level();
    expDiff = User::expDiff();
    expDiffNeededForNext = User::expDiffNeededForNext();
    staminaMax = User::staminaMax();
  } else {
    nickName = own_.get("nickName").textOr(nickName);
  }
  money = own_.get("money").numberOr(money);
  creditsFree = own_.get("creditsFree").numberOr(creditsFree);
  creditsPremium = own_.get("creditsPremium").numberOr(creditsPremium);
  stamina = own_.get("stamina").numberOr(stamina);
  if (own_.get("preference").isRecord()) preference = own_.get("preference").asRecord();
  // The chapter: a played event counts its "chapterToCome", any other entry 1.
  const Value& events = own_.get("situation")["storyEvents"];
  if (events.isRecord() && !events.asRecord().empty()) {
    double best = 0;
    for (const auto& [id, played] : events.asRecord()) {
      double count = 1;
      if (played.isFlag() && played.asFlag())
        if (auto e = StoryEvent::findOneBySID(id); e && e->chapterToCome == e->chapterToCome) count = e->chapterToCome;
      best = std::max(best, count);
    }
    currentChapter = static_cast<int>(best);
  } else if (isBuilt()) {
    currentChapter = 0;
  }
}

Record Me::ownRecord() const {
  Record r = own_;
  r.set("nickName", nickName);
  r.set("money", money);
  r.set("creditsFree", creditsFree);
  r.set("creditsPremium", creditsPremium);
  r.set("stamina", stamina);
  if (!preference.empty() || r.has("preference")) r.set("preference", preference);
  if (isBuilt())
    r.set("position", Value(Record{{"areaSID", position().areaSID}, {"placeSID", position().placeSID}}));
  return r;
}

const Value& Me::own(const char* key) const { return own_.get(key); }

const Value* Me::placeState(const std::string& placeSID) const {
  for (const Value& area : own_.get("situation")["areas"].asList())
    for (const Value& place : area["places"].asList())
      if (place["placeSID"].textOr("") == placeSID) return &place;
  return nullptr;
}

// --- Queries ----------------------------------------------------------------

double Me::getCountByKey(const std::string& counterName, const std::string& key) const {
  return own(counterName.c_str())[key].numberOr(0);
}
bool Me::haveRequested(const std::string& username) const { return listHas(own("requested"), username); }
bool Me::hasTrappedAlready(const std::string& placeSID) const {
  return !own("trapsForEnemies")[placeSID].isNullish() || !own("trapsForUsers")[placeSID].isNullish();
}
double Me::getMissionNum(const std::string& placeSID) const {
  const Value* p = placeState(placeSID);
  return p ? (*p)["missionNum"].numberOr(0) : 0;
}
double Me::numOfCrystals() const { return own("numOfCrystals").numberOr(0); }
double Me::getQuantityByItemType(const std::string& id) const {
  if (id == "money") return money;
  if (id == "credit") return credits();
  if (id == "crystal") return numOfCrystals();
  return own("stuffs")[id].numberOr(0);
}
std::vector<std::string> Me::getAllItemTypeSIDsOwned() const {
  std::vector<std::string> out;
  if (own("stuffs").isRecord())
    for (const auto& [id, q] : own("stuffs").asRecord())
      if (q.numberOr(0) > 0) out.push_back(id);
  return out;
}
bool Me::hasMessageBeenRead(const std::string& id) const { return listHas(own("messageIDsRead"), id); }
bool Me::isMessageKept(const std::string& id) const { return listHas(own("messageIDsKept"), id); }
bool Me::hasAreaBeenVisited(const std::string& areaSID) const {
  for (const Value& area : own("situation")["areas"].asList())
    if (area["areaSID"].textOr("") == areaSID) return area["visited"].truthy();
  return false;
}
bool Me::isPointCleared(const std::string& placeSID) const {
  const Value* p = placeState(placeSID);
  return p && (*p)["cleared"].truthy();
}
bool Me::hasTaskCleared(const std::string& taskSID) const {
  return own("taskStatus").isRecord() && own("taskStatus").asRecord().has(taskSID);
}
bool Me::hasTaskPaid(const std::string& taskSID) const { return own("taskStatus")[taskSID] == Value(true); }
bool Me::hasEventPlayed(const std::string& eventSID) const {
  if (own("situation")["storyEvents"][eventSID] == Value(true)) return true;
  auto e = StoryEvent::findOneBySID(eventSID);
  const std::string place = e ? e->placeSIDClearedAsSameAsPlayed.str() : "";
  return !place.empty() && isPointCleared(place);
}
double Me::getTotalCostOfTeam(double teamIndex) const {
  double total = 0;
  ownedCardsInTeam(teamIndex).forEach([&total](const CardOwned& card, size_t) {
    if (card.base()) total += card.base()->cost;
  });
  return total;
}
std::vector<double> Me::getTeamNumsBelongsTo(const std::string& cardOwnedID) const {
  std::vector<double> out;
  const auto& teams = teamsOwned().teams;
  for (size_t i = 0; i < teams.size(); ++i)
    if (std::find(teams[i].begin(), teams[i].end(), cardOwnedID) != teams[i].end())
      out.push_back(static_cast<double>(i));
  return out;
}

double Me::numOfPlacesClearedByPlayer() const {
  SituationWrapper situation(std::make_shared<Situation>(Situation::fromValue(own("situation"))));
  return situation.numOfPlacesCleared() - 3;
}

bool Me::canAddCardOwnedAsAMemberOfTheParty(const std::string& cardOwnedID, double teamIndex, double memberIndex,
                                            bool) const {
  auto card = cardsOwned().findOneByID(cardOwnedID);
  if (!card || !card->base()) return false;
  const CardOwnedGroup team = ownedCardsInTeam(teamIndex);
  double replaced = 0;
  if (memberIndex >= 0 && memberIndex < static_cast<double>(team.length())) {
    const auto& member = team.array()[static_cast<size_t>(memberIndex)];
    if (member && member->base()) replaced = member->base()->cost;
  }
  return getTotalCostOfTeam(teamIndex) - replaced + card->base()->cost <= capacityOfCost();
}

double Me::getTeamBelongsTo(const std::string& cardOwnedID) const {
  const std::vector<double> teams = getTeamNumsBelongsTo(cardOwnedID);
  return teams.empty() ? std::numeric_limits<double>::quiet_NaN() : teams.back();
}

bool Me::isNotAloneInAllTeams(const std::string& cardOwnedID) const {
  for (const auto& team : teamsOwned().teams) {
    if (std::find(team.begin(), team.end(), cardOwnedID) == team.end()) continue;
    if (team.size() > 3) continue;
    if (team.size() == 2) {
      const std::string& other = team[0] == cardOwnedID ? team[1] : team[0];
      auto card = cardsOwned().findOneByID(other);
      // 0, like no value at all, marks a card that is no supporter.
      const double supporter = card && card->base() ? card->base()->indexOnSupporters : 1;
      if (supporter == 0 || std::isnan(supporter)) continue;
    }
    return false;
  }
  return true;
}

namespace {

std::shared_ptr<StoryEvent> storyEventOf(const std::string& eventSID) {
  auto e = StoryEvent::findOneBySID(eventSID);
  if (!e) throw Error(std::string(Me::NO_SUCH_STORY_EVENT) + ": " + eventSID);
  return e;
}

}  // namespace

bool Me::hasEventOpened(const std::string& eventSID) const {
  const auto e = storyEventOf(eventSID);
  const Value& events = own("situation")["storyEvents"];
  return e->isOpenedByDefault || (events.isRecord() && events.asRecord().has(eventSID));
}

bool Me::hasEventMeetsConditions(const std::string& eventSID) const {
  const auto e = storyEventOf(eventSID);
  for (const auto& place : e->placeSIDsNeededToBeClearedAry)
    if (!isPointCleared(place.str())) return false;
  for (const auto& needed : e->eventsConditionalToPlay)
    if (!hasEventPlayed(needed.key().str())) return false;
  return true;
}

std::vector<std::string> Me::cardSIDsNotReadYet() const {
  const Value& text = own("cardSIDsNotReadYetStr");
  return text.isText() ? Utils::parseCommaSeparatedStringWithBrackets(text) : std::vector<std::string>{};
}

Record Me::toObject() const {
  static constexpr const char* kOwnFields[] = {
      "id",           "money",          "numOfCrystals",  "creditsFree",     "creditsPremium",
      "stamina",      "messageIDsRead", "messageIDsKept", "messageIDsHidden", "options",
      "numLoggedInSeries", "numLoggedInTotal", "isDisabled", "situation",     "cardSIDsNotReadYetStr",
      "tokenId",      "tokenGcm",       "preference",     "difficultyOfTask", "counter",
      "defeatCounter", "employmentCounter", "knownEnemies", "taskStatus",     "tasksKnown",
      "stuffs",       "trapsForEnemies", "trapsForUsers", "requested"};
  Record out = isBuilt() ? User::toObject() : Record{};
  const Record current = ownRecord();
  for (const char* key : kOwnFields) {
    const std::string_view k(key);
    if (k == "cardSIDsNotReadYetStr") {
      std::string joined;
      for (const auto& sid : cardSIDsNotReadYet()) joined += (joined.empty() ? "" : ",") + sid;
      out.set(k, joined);
    } else if (k == "difficultyOfTask") {
      const double d = current.get(k).numberOr(0);
      out.set(k, std::isnan(d) || d == 0 ? 1.0 : d);
    } else if (current.has(k)) {
      out.set(k, current.get(k));
    }
  }
  return out;
}

Promise<std::string> Me::setCurrentPosition(double areaIndex, double placeIndex) {
  auto area = Area::findOneBy(Value(areaIndex), "index");
  auto place = area ? Place::findOneByNumInArea(area->staticID.view(), placeIndex) : nullptr;
  if (!place) throw Error(NO_SUCH_POSITION);
  const std::string placeSID = place->staticID.str();
  updatePosition(area->staticID.str(), placeSID);
  return Promise<std::string>::resolved(placeSID);
}

// --- The modifier call ----------------------------------------------------

Promise<void> Me::callAndReloadMe(const std::string& path, const Record& payload) {
  return RESTClient::Post(path, Value(payload)).then([path](const Value& reply) {
    if (reply["status"].truthy()) throw Error(reply["status"].toText(), reply);
    if (!reply.isRecord()) throw Error(path + ": the server sent no player");
    createInstance(reply.asRecord());
  });
}

Promise<void> Me::wrapperForModifier(bool enabled, const std::string& path, const Record& payload,
                                     const LocalTwin& twin) {
  if (!my) return Promise<void>::rejected(Error(kNotSignedIn));
  if (modifier) {
    return reported<void>([&] {
      return modifier(path, payload).then([enabled](const std::shared_ptr<Me>& next) {
        if (!next) throw Error("the modifier call gave no player");
        createInstance(next);
        lastMade_.reset();
        if (enabled) my->notify();
      });
    });
  }
  if (!ModelManager::syncRemote) {
    // A twin that refuses, as the server would, leaves the player as it was;
    // its refusal reaches the caller through the promise, as a refused
    // request's does.
    return reported<void>([&] {
      my->applyLocally(twin);
      lastMade_.reset();
      if (enabled) my->notify();
      return Promise<void>::resolved();
    });
  }
  return callAndReloadMe(path, payload).then([enabled] {
    // The request key has changed: a later call can no longer be a replay.
    lastMade_.reset();
    if (enabled) my->notify();
  });
}

void Me::applyLocally(const LocalTwin& twin) {
  Record next = ownRecord();
  twin(next);
  if (isBuilt()) {
    User rebuilt(next);
    rebuilt.build();
    static_cast<User&>(*this) = rebuilt;
  }
  own_ = std::move(next);
  readOwnFields();
}

namespace {

platform::ListenerList<uint32_t, uint32_t>& staminaListeners() {
  static platform::ListenerList<uint32_t, uint32_t> listeners;
  return listeners;
}

}  // namespace

platform::Subscription Me::onStaminaChange(StaminaListener listener) {
  return staminaListeners().add(std::move(listener));
}

void Me::tellStaminaNotification() {
  if (!my) return;
  staminaListeners().notify(static_cast<uint32_t>(my->stamina), static_cast<uint32_t>(my->staminaMax));
}

// --- Modifier methods -------------------------------------------------------

Promise<void> Me::fillStaminaMaxByCredit(bool sw) {
  const double max = staminaMax;
  return wrapperForModifier(sw, "credit/fillStaminaMax", Record{{"num", max}}, [max](Record& own) {
    spendStones(own, 1);
    own.set("stamina", max);
  }).then([] { tellStaminaNotification(); });
}

Promise<void> Me::fillStamina(double points, bool sw) {
  const double max = staminaMax;
  return wrapperForModifier(sw, "users/fillStamina", Record{{"num", points}}, [points, max](Record& own) {
    own.set("stamina", std::min(own.get("stamina").numberOr(0) + points, max));
  }).then([] { tellStaminaNotification(); });
}

Promise<void> Me::consumeStamina(double points, bool sw) {
  return reported<void>([&] {
    if (stamina == staminaMax) LocalKVS::save("lastTimeOfFilling", Value(Utils::now()));
    return wrapperForModifier(sw, "users/consumeStamina", Record{{"num", points}},
                              [points](Record& own) { take(own, "stamina", points, "stamina"); })
        .then([] { tellStaminaNotification(); });
  });
}

Promise<void> Me::acquirePremiumCredits(double stones, const platform::Purchase& proof, bool sw) {
  return wrapperForModifier(sw, "credit/acquirePremium",
                            Record{{"num", stones}, {"signedData", proof.signedData}, {"signature", proof.signature}},
                            [stones](Record& own) { addTo(own, "creditsPremium", stones); });
}

Promise<void> Me::acquireFreeCredits(double stones, bool sw) {
  return wrapperForModifier(sw, "credit/acquireFree", Record{{"num", stones}},
                            [stones](Record& own) { addTo(own, "creditsFree", stones); });
}

Promise<void> Me::consumeCredits(double stones, bool sw) {
  return wrapperForModifier(sw, "credit/consume", Record{{"num", stones}},
                            [stones](Record& own) { spendStones(own, stones); });
}

Promise<void> Me::acquireMoney(double amount, bool sw) {
  return wrapperForModifier(sw, "money/acquire", Record{{"num", amount}},
                            [amount](Record& own) { addTo(own, "money", amount); });
}

Promise<void> Me::consumeMoney(double amount, bool sw) {
  return wrapperForModifier(sw, "money/consume", Record{{"num", amount}},
                            [amount](Record& own) { take(own, "money", amount, "money"); });
}

Promise<void> Me::acquireCrystals(double shards, bool sw) {
  return wrapperForModifier(sw, "crystal/acquire", Record{{"num", shards}},
                            [shards](Record& own) { addTo(own, "numOfCrystals", shards); });
}

Promise<void> Me::consumeCrystals(double shards, bool sw) {
  return wrapperForModifier(sw, "crystal/consume", Record{{"num", shards}},
                            [shards](Record& own) { take(own, "numOfCrystals", shards, "crystal shards"); });
}

Promise<void> Me::acquireItems(const Record& items, bool sw) {
  // Booked as the server books them: the kinds "crystal", "money" and
  // "credit" are the currencies the pages read, every other kind a stuff.
  return wrapperForModifier(sw, "item/acquire_stuffs", Record{{"items", items}}, [items](Record& own) {
    for (const auto& [id, q] : items) addLoot(own, id, q.numberOr(0));
  });
}

Promise<void> Me::consumeItem(const std::string& itemSID, double quantity, bool sw) {
  return wrapperForModifier(sw, "item/consume_stuff", Record{{"itemSID", itemSID}, {"quantityConsumed", quantity}},
                            [itemSID, quantity](Record& own) { spendLoot(own, itemSID, quantity); });
}

Promise<void> Me::extendMemberBoxMax(double diff, bool sw) {
  return wrapperForModifier(sw, "users/extendMemberBoxMax", Record{{"diff", diff}}, [diff](Record& own) {
    if (!(diff >= 1 && diff <= 100)) refuse("diff must be 1 to 100");
    spendStones(own, 1);
    addTo(own, "cardBoxMax", diff);
  });
}

Promise<void> Me::markTasksCleared(const std::vector<std::string>& taskSIDs, bool sw) {
  return wrapperForModifier(sw, "users/markTasksCleared", Record{{"taskSIDs", textList(taskSIDs)}},
                            [taskSIDs](Record& own) {
                              // A paid mark stays paid, as on the server.
                              Record& status = recordAt(own, "taskStatus");
                              for (const auto& id : taskSIDs)
                                if (!status.has(id)) status.set(id, false);
                            });
}

Promise<void> Me::markTasksPaid(const std::vector<std::string>& taskSIDs, bool sw) {
  return wrapperForModifier(sw, "users/markTasksPaid", Record{{"taskSIDs", textList(taskSIDs)}},
                            [taskSIDs](Record& own) {
                              for (const auto& id : taskSIDs) recordAt(own, "taskStatus").set(id, true);
                            });
}

Promise<void> Me::setNickName(const std::string& nickname, const std::string& code, bool sw) {
  Record payload{{"nickname", nickname}};
  if (!code.empty()) payload.set("code", code);
  return wrapperForModifier(sw, "users/setNickName", payload, [nickname](Record& own) {
    const auto length = characters(nickname);
    if (length < 1 || length > 20) refuseWithStatus("INVALID", "a nickname is 1 to 20 characters");
    own.set("nickName", nickname);
  });
}

Promise<void> Me::setGreetingForOthers(const std::string& greeting, bool sw) {
  return wrapperForModifier(sw, "users/setGreetingForOthers", Record{{"greeting", greeting}}, [greeting](Record&) {
    if (characters(greeting) > 68) refuse("greeting must be a text of at most 68 characters");
  });
}

Promise<void> Me::setPreference(const Record& changes, bool sw) {
  return wrapperForModifier(sw, "users/setPreference", Record{{"preference", changes}}, [changes](Record& own) {
    Record& pref = recordAt(own, "preference");
    for (const auto& [key, value] : changes) pref.set(key, value);
  });
}

Promise<void> Me::markTasksRead(const std::vector<std::string>& taskSIDs, bool sw) {
  return wrapperForModifier(sw, "users/markTasksRead", Record{{"taskSIDs", textList(taskSIDs)}},
                            [taskSIDs](Record& own) {
                              for (const auto& id : taskSIDs) listAt(own, "tasksKnown").emplace_back(id);
                            });
}

Promise<void> Me::addKnownEnemies(const std::vector<std::string>& enemySIDs, bool sw) {
  return wrapperForModifier(sw, "users/addKnownEnemies", Record{{"enemySIDs", textList(enemySIDs)}},
                            [enemySIDs](Record& own) {
                              for (const auto& id : enemySIDs) listAt(own, "knownEnemies").emplace_back(id);
                            });
}

Promise<void> Me::addToCounter(const std::string& counterName, const Record& amounts, bool sw) {
  return wrapperForModifier(sw, "users/addToCounter",
                            Record{{"counterName", counterName}, {"id2numberToBeAdded", amounts}},
                            [counterName, amounts](Record& own) {
                              Record& counter = recordAt(own, counterName);
                              for (const auto& [key, n] : amounts) addTo(counter, key, n.numberOr(0));
                            });
}

Promise<void> Me::setDifficultyOfTask(double difficulty, bool sw) {
  if (difficulty == 0) return Promise<void>::resolved();
  return wrapperForModifier(sw, "users/setDifficultyOfTask", Record{{"difficulty", difficulty}},
                            [difficulty](Record& own) {
                              if (!(difficulty >= 1)) refuse("difficulty must be 1 or more");
                              own.set("difficultyOfTask", difficulty);
                            });
}

Promise<void> Me::saveCurrentPosition(bool sw) {
  return wrapperForModifier(sw, "story/setCurrentPosition",
                            Record{{"areasSID", position().areaSID}, {"placeSID", position().placeSID}},
                            [](Record&) {});
}

Promise<void> Me::clearPoint(const std::string& placeSID, bool sw) {
  return wrapperForModifier(sw, "story/clearPoint", Record{{"placeSID", placeSID}},
                            [placeSID](Record& own) { clearPlaceEntry(own, placeSID); });
}

Promise<void> Me::setMissionNum(const std::string& placeSID, double missionNum, bool sw) {
  return wrapperForModifier(sw, "story/setMissionNum", Record{{"placeSID", placeSID}, {"missionNum", missionNum}},
                            [placeSID, missionNum](Record& own) {
                              placeStateIn(own, placeSID).set("missionNum", missionNum);
                            });
}

Promise<void> Me::markEventsPlayed(const std::vector<std::string>& eventSIDs, bool sw) {
  return wrapperForModifier(sw, "story/markEventPlayed", Record{{"eventSIDs", textList(eventSIDs)}},
                            [eventSIDs](Record& own) {
                              Record& events = recordAt(recordAt(own, "situation"), "storyEvents");
                              for (const auto& id : eventSIDs) events.set(id, true);
                            });
}

Promise<void> Me::registerTrapForUsers(const std::string& placeSID, const std::string& itemTypeSID, bool sw) {
  if (!own("trapsForUsers")[placeSID].isNullish()) throw Error(TRAP_ALREADY_SET);
  // A retry sends the time of the first try.
  const Record payload =
      onceMade("users/registerTrapForUsers " + Value(Record{{"placeSID", placeSID}, {"item", itemTypeSID}}).toJson(), [&] {
        return Record{{"placeSID", placeSID},
                      {"dateTimeDeployedAt", ISO8601Util{}.formatExtendedDateTime(Utils::now())},
                      {"itemTypeSIDConsumed", itemTypeSID}};
      });
  const std::string now = payload.get("dateTimeDeployedAt").textOr("");
  return wrapperForModifier(
      sw, "users/registerTrapForUsers", payload,
      [placeSID, itemTypeSID, now](Record& own) {
        take(recordAt(own, "stuffs"), itemTypeSID, 1, "traps");
        recordAt(own, "trapsForUsers").set(placeSID, Value(Record{{"dateTimeDeployedAt", now}}));
      });
}

Promise<void> Me::markFriendRead(const std::string& username, bool sw) {
  return wrapperForModifier(sw, "friend/markRead", Record{{"username", username}}, [username](Record& own) {
    friendEntry(own, username).set("hasBeenReadBool", 1);
  });
}

Promise<void> Me::hideMessage(const std::string& messageID, bool sw) {
  return wrapperForModifier(sw, "messages/hideMessage", Record{{"messageID", messageID}},
                            [messageID](Record& own) { listAt(own, "messageIDsHidden").emplace_back(messageID); });
}

Promise<void> Me::markMessageKept(const std::string& messageID, bool sw) {
  return wrapperForModifier(sw, "messages/markMessageKept", Record{{"messageID", messageID}},
                            [messageID](Record& own) { listAt(own, "messageIDsKept").emplace_back(messageID); });
}

Promise<void> Me::unmarkMessageKept(const std::string& messageID, bool sw) {
  return wrapperForModifier(sw, "messages/unmarkMessageKept", Record{{"messageID", messageID}},
                            [messageID](Record& own) {
                              auto& kept = listAt(own, "messageIDsKept");
                              std::erase_if(kept, [&](const Value& v) { return v.textOr("") == messageID; });
                            });
}

Promise<void> Me::doTrade(const Record& stuffsToGet, const Record& stuffsToConsume, bool sw) {
  return wrapperForModifier(sw, "item/trade", Record{{"stuffsToGet", stuffsToGet}, {"stuffsToConsume", stuffsToConsume}},
                            [stuffsToConsume](Record& own) {
                              // The trade itself is the server's; what it takes must be held.
                              Record probe = own;
                              for (const auto& [key, q] : stuffsToConsume) spendLoot(probe, key, q.numberOr(0));
                            });
}

Promise<void> Me::sayByeToPartner(const std::string& username, bool typeOfPartner, bool sw) {
  return wrapperForModifier(sw, "users/sayByeToPartner",
                            Record{{"username", username}, {"typeOfPartner", typeOfPartner}}, [](Record&) {});
}

Promise<void> Me::bePlundered(const std::string& placeSID, const std::string& itemTypeSID, double quantity,
                              const std::string& username, bool sw) {
  Record payload{{"placeSID", placeSID}, {"itemTypeSID", itemTypeSID}, {"quantityConsumed", quantity}};
  if (!username.empty()) payload.set("username", username);
  return wrapperForModifier(sw, "users/bePlundered", payload, [](Record&) {});
}

Promise<void> Me::registerTrapForEnemies(const std::string& placeSID, const std::string& itemTypeSID,
                                         const std::optional<std::string>& catchedAt, const Record& rewards, bool sw) {
  if (!own("trapsForEnemies")[placeSID].isNullish()) throw Error(TRAP_ALREADY_SET);
  const Value caught = catchedAt ? Value(*catchedAt) : Value::null();
  // A retry sends the time of the first try.
  const Record args{{"placeSID", placeSID}, {"item", itemTypeSID}, {"catchedAt", caught}, {"rewards", rewards}};
  const Record payload = onceMade("users/registerTrapForEnemies " + Value(args).toJson(), [&] {
    return Record{{"placeSID", placeSID},
                  {"dateTimeDeployedAt", ISO8601Util{}.formatExtendedDateTime(Utils::now())},
                  {"itemTypeSIDConsumed", itemTypeSID},
                  {"catchedAt", caught},
                  {"itemTypeSID2QuantityToGet", rewards}};
  });
  const std::string now = payload.get("dateTimeDeployedAt").textOr("");
  return wrapperForModifier(sw, "users/registerTrapForEnemies", payload,
                            [placeSID, itemTypeSID, now, caught, rewards](Record& own) {
                              take(recordAt(own, "stuffs"), itemTypeSID, 1, "traps");
                              recordAt(own, "trapsForEnemies")
                                  .set(placeSID, Value(Record{{"dateTimeDeployedAt", now},
                                                              {"catchedAt", caught},
                                                              {"itemTypeSID2QuantityToGet", rewards}}));
                            });
}

Promise<void> Me::initializeCounters(const std::string& counterName, const std::vector<std::string>& keys, bool sw) {
  Record payload{{"counterName", counterName}};
  if (!keys.empty()) payload.set("keysOfCounters", textList(keys));
  return wrapperForModifier(sw, "users/initializeCounters", payload, [counterName, keys](Record& own) {
    // Without keys the call names the whole counter.
    if (keys.empty()) own.set(counterName, Record{});
    for (const auto& key : keys) recordAt(own, counterName).erase(key);
  });
}

Promise<void> Me::setTokenId(const std::string& tokenKind, const std::string& token, bool sw) {
  if (token.empty()) return Promise<void>::resolved();
  return wrapperForModifier(sw, "users/setTokenId", Record{{tokenKind, token}},
                            [tokenKind, token](Record& own) { own.set(tokenKind, token); });
}

Promise<void> Me::setRecord(const std::string& category, double count, double combo, double score, double comboTime,
                            double totalTime, bool sw) {
  return wrapperForModifier(sw, "users/setRecord",
                            Record{{"category", category},
                                   {"count", count},
                                   {"combo", combo},
                                   {"score", score},
                                   {"comboTime", comboTime},
                                   {"totalTime", totalTime}},
                            [=](Record& own) {
                              Record& record = recordAt(own, "record");
                              record.set(category + "Count", count);
                              record.set(category + "Combo", combo);
                              record.set(category + "Score", score);
                              record.set(category + "ComboTime", comboTime);
                              record.set(category + "TotalTime", totalTime);
                            });
}

Promise<void> Me::useCoupon(const std::string& code, bool sw) {
  // Offline there are no campaign codes: every code is refused as the server
  // refuses an unknown one, never redeemed for nothing.
  return wrapperForModifier(sw, "users/useCoupon", Record{{"code", code}}, [](Record&) {
    throw Error("there are no campaign codes offline", Value(Record{{"status", "INVALID"}}));
  });
}

Promise<void> Me::openRoute(const std::string& routeSID, bool sw) {
  return wrapperForModifier(sw, "story/openRoute", Record{{"routeSID", routeSID}}, [routeSID](Record& own) {
    routeStateIn(own, routeSID).set("opened", 1);
  });
}

Promise<void> Me::markAreaVisited(const std::string& areaSID, bool sw) {
  return wrapperForModifier(sw, "story/markAreaVisited", Record{{"areaSID", areaSID}}, [areaSID](Record& own) {
    Value* area = listEntryBy(own, "areas", "areaSID", areaSID);
    if (!area) refuse("no such areaSID: " + areaSID);
    area->set("visited", 1);
  });
}

Promise<void> Me::markEventsOpened(const std::vector<std::string>& eventSIDs, bool sw) {
  return wrapperForModifier(sw, "story/markEventOpened", Record{{"eventSIDs", textList(eventSIDs)}},
                            [eventSIDs](Record& own) {
                              Record& events = recordAt(recordAt(own, "situation"), "storyEvents");
                              for (const auto& id : eventSIDs)
                                if (!events.has(id)) events.set(id, false);
                            });
}

Promise<bool> Me::presentCrystals(const std::vector<std::string>& usernames, double num, bool sw) {
  if (usernames.empty()) return Promise<bool>::resolved(true);
  return wrapperForModifier(sw, "player/presentCrystals", Record{{"usernames", textList(usernames)}, {"num", num}},
                            [](Record&) {})
      .then([] { return false; });
}

Promise<void> Me::setSupportCharacter(const std::string& sceneEventSID, bool sw) {
  return wrapperForModifier(sw, "story/setSupportCharacter", Record{{"sceneEventSID", sceneEventSID}},
                            [sceneEventSID](Record& own) {
                              recordAt(recordAt(own, "situation"), "status").set("supportCharacter", sceneEventSID);
                            });
}

Promise<bool> Me::acquireExp(double exp, bool sw) {
  const double before = level;
  return wrapperForModifier(sw, "users/acquireExp", Record{{"expAcquired", exp}},
                            [exp](Record& own) { addTo(own, "expTotal", exp); })
      .then([before] { return my->level > before; });
}

Promise<void> Me::acquireBonusPoint(const std::string& cardOwnedID, double points, bool sw) {
  return wrapperForModifier(sw, "bonus_point/acquire", Record{{"cardOwnedID", cardOwnedID}, {"bpAcquired", points}},
                            [cardOwnedID, points](Record& own) {
                              changeCard(own, cardOwnedID, [points](Record& c) { addTo(c, "bonusPoint", points); });
                            });
}

Promise<void> Me::consumeBonusPoint(const std::string& cardOwnedID, double points, bool sw) {
  return wrapperForModifier(sw, "bonus_point/consume", Record{{"cardOwnedID", cardOwnedID}, {"num", points}},
                            [cardOwnedID, points](Record& own) {
                              changeCard(own, cardOwnedID,
                                         [points](Record& c) { take(c, "bonusPoint", points, "bonus points"); });
                            });
}

Promise<void> Me::assignPointsAdded(const std::string& cardOwnedID, const Record& pointsToMerge, bool sw) {
  const double sum = sumOf(pointsToMerge);
  auto card = cardsOwned().findOneByID(cardOwnedID);
  if (!card || sum > card->bonusPoint()) throw Error(NOT_ENOUGH_BONUS_POINTS);
  return wrapperForModifier(sw, "card/assignPointsAdded",
                            Record{{"cardOwnedID", cardOwnedID}, {"pointsToMerge", pointsToMerge}},
                            [cardOwnedID, sum, pointsToMerge](Record& own) {
                              changeCard(own, cardOwnedID, [&](Record& c) {
                                mergePoints(c, pointsToMerge);
                                addTo(c, "bonusPoint", -sum);
                              });
                            });
}

Promise<void> Me::addPointsToProperties(const std::string& cardOwnedID, const Record& pointsToMerge, bool sw) {
  if (!cardsOwned().findOneByID(cardOwnedID)) throw Error(NO_SUCH_CARD);
  return wrapperForModifier(sw, "card/addPointsToProperties",
                            Record{{"cardOwnedID", cardOwnedID}, {"pointsToMerge", pointsToMerge}},
                            [cardOwnedID, pointsToMerge](Record& own) {
                              // A book read: its points, and one book more.
                              changeCard(own, cardOwnedID, [&](Record& c) {
                                if (c.get("numOfBooksRead").numberOr(0) >= 100) refuse("the card has read 100 books");
                                mergePoints(c, pointsToMerge);
                                addTo(c, "numOfBooksRead", 1);
                              });
                            });
}

Promise<void> Me::sellItems(const std::string& itemTypeSID, double quantity, std::optional<double> totalPrice,
                            bool sw) {
  double total = 0;
  if (totalPrice) {
    total = *totalPrice;
  } else if (auto kind = ItemType::findOneBySID(itemTypeSID)) {
    total = kind->price * quantity;
  }
  return wrapperForModifier(sw, "item/sell_stuff",
                            Record{{"itemTypeSID", itemTypeSID}, {"quantityConsumed", quantity}, {"totalPrice", total}},
                            [itemTypeSID, quantity, total](Record& own) {
                              take(recordAt(own, "stuffs"), itemTypeSID, quantity, itemTypeSID);
                              addTo(own, "money", total);
                            });
}

Promise<void> Me::lostCardsOwned(const std::vector<std::string>& cardOwnedIDs, bool sw) {
  return wrapperForModifier(sw, "card/lostOwned", Record{{"cardOwnedIDs", textList(cardOwnedIDs)}},
                            [cardOwnedIDs](Record& own) { removeCards(own, cardOwnedIDs); });
}

Promise<void> Me::giveExpToCard(const std::string& cardOwnedID, double exp, bool sw) {
  return wrapperForModifier(sw, "card/giveExp", Record{{"cardOwnedID", cardOwnedID}, {"expToGive", exp}},
                            [cardOwnedID, exp](Record& own) {
                              changeCard(own, cardOwnedID, [exp](Record& c) { addTo(c, "expTotal", exp); });
                            });
}

Promise<void> Me::makeSkillLevelUp(const std::string& cardOwnedID, bool sw) {
  return wrapperForModifier(sw, "card/makeSkillLevelUp", Record{{"cardOwnedID", cardOwnedID}},
                            [cardOwnedID](Record& own) {
                              changeCard(own, cardOwnedID, [](Record& c) { skillUpOnce(c, "skillLevel"); });
                            });
}

Promise<void> Me::makeSiegeSkillLevelUp(const std::string& cardOwnedID, bool sw) {
  return wrapperForModifier(sw, "card/makeSiegeSkillLevelUp", Record{{"cardOwnedID", cardOwnedID}},
                            [cardOwnedID](Record& own) {
                              changeCard(own, cardOwnedID, [](Record& c) { skillUpOnce(c, "partySkillLevel"); });
                            });
}

Promise<void> Me::markCardRead(const std::string& cardOwnedID, bool sw) {
  return wrapperForModifier(sw, "card/markRead", Record{{"cardOwnedID", cardOwnedID}}, [cardOwnedID](Record& own) {
    changeCard(own, cardOwnedID, [](Record& c) { c.set("hasBeenReadBool", 1); });
  });
}

Promise<void> Me::markCardFav(const std::string& cardOwnedID, bool sw) {
  return wrapperForModifier(sw, "card/markFav", Record{{"cardOwnedID", cardOwnedID}}, [cardOwnedID](Record& own) {
    changeCard(own, cardOwnedID, [](Record& c) { c.set("isFavBool", 1); });
  });
}

Promise<void> Me::unmarkCardFav(const std::string& cardOwnedID, bool sw) {
  return wrapperForModifier(sw, "card/unmarkFav", Record{{"cardOwnedID", cardOwnedID}}, [cardOwnedID](Record& own) {
    changeCard(own, cardOwnedID, [](Record& c) { c.set("isFavBool", 0); });
  });
}

Promise<void> Me::trustCard(const std::string& cardOwnedID, double points, bool sw) {
  return wrapperForModifier(sw, "card/addTrustPoint", Record{{"cardOwnedID", cardOwnedID}, {"pointsToAdd", points}},
                            [cardOwnedID, points](Record& own) {
                              changeCard(own, cardOwnedID, [points](Record& c) { addTo(c, "trustPoint", points); });
                            });
}

Promise<void> Me::setCardOwnedAsAMemberOfTheParty(const std::string& cardOwnedID, double teamNum, double memberNum,
                                                  bool sw) {
  const double teams = static_cast<double>(teamsOwned().teams.size());
  if (!(teamNum >= 0 && teamNum < teams && memberNum >= 0 && memberNum < static_cast<double>(kMaxTeamMembers)) ||
      !cardsOwned().findOneByID(cardOwnedID))
    throw Error(INVALID_TEAM_PARAMETERS);
  return wrapperForModifier(
      sw, "team/setCardOwnedAsAMemberOfTheParty",
      Record{{"cardOwnedID", cardOwnedID}, {"teamNum", teamNum}, {"memberNum", memberNum}},
      [cardOwnedID, teamNum, memberNum](Record& own) {
        auto& teams = listAt(recordAt(own, "teamsOwned"), "teams");
        const auto t = static_cast<size_t>(teamNum);
        if (t >= teams.size() || !teams[t].isList()) return;
        auto& team = teams[t].mutableList();
        const auto m = static_cast<size_t>(memberNum);
        if (m >= team.size()) team.emplace_back(cardOwnedID);
        else team[m] = Value(cardOwnedID);
      });
}

Promise<void> Me::setTeamAsMain(double teamNum, bool sw) {
  return wrapperForModifier(sw, "team/setMain", Record{{"teamNum", teamNum}},
                            [teamNum](Record& own) {
                              if (!(teamNum >= 0 && teamNum < static_cast<double>(listAt(recordAt(own, "teamsOwned"), "teams").size())))
                                refuse("no such team");
                              recordAt(own, "teamsOwned").set("main", teamNum);
                            });
}

Promise<void> Me::breakupTeam(double teamNum, bool sw) {
  return wrapperForModifier(sw, "team/breakup", Record{{"partyNum", teamNum}}, [teamNum](Record& own) {
    auto& teams = listAt(recordAt(own, "teamsOwned"), "teams");
    if (!(teamNum >= 0 && teamNum < static_cast<double>(teams.size()))) refuse("no such team");
    const auto t = static_cast<size_t>(teamNum);
    if (teams[t].isList() && teams[t].size() > 1) teams[t].mutableList().resize(1);
  });
}

Promise<void> Me::makeRelationBetween(const std::string& username, bool sw) {
  return wrapperForModifier(sw, "friend/makeRelationBetween", Record{{"username", username}},
                            [username](Record& own) {
                              if (username == own.get("username").textOr("")) refuse("that is the caller");
                              if (entryBy(listAt(own, "friends"), "username", username)) return;
                              listAt(own, "friends")
                                  .emplace_back(Record{{"username", username}, {"hasBeenReadBool", 0}, {"isFav", 0}});
                            });
}

Promise<void> Me::removeFriend(const std::string& username, bool sw) {
  return wrapperForModifier(sw, "friend/remove", Record{{"username", username}}, [username](Record& own) {
    std::erase_if(listAt(own, "friends"), [&](const Value& f) { return f["username"].textOr("") == username; });
  });
}

Promise<void> Me::markFriendFav(const std::string& username, bool sw) {
  return wrapperForModifier(sw, "friend/markFav", Record{{"username", username}}, [username](Record& own) {
    friendEntry(own, username).set("isFav", true);
  });
}

Promise<void> Me::unmarkFriendFav(const std::string& username, bool sw) {
  return wrapperForModifier(sw, "friend/unmarkFav", Record{{"username", username}}, [username](Record& own) {
    friendEntry(own, username).set("isFav", false);
  });
}

Promise<void> Me::markMessageRead(const std::string& messageID, bool sw) {
  return wrapperForModifier(sw, "messages/markMessageRead", Record{{"messageID", messageID}},
                            [messageID](Record& own) { listAt(own, "messageIDsRead").emplace_back(messageID); });
}

Promise<void> Me::updateTotalValueOfMainTeam(bool sw) {
  const TeamTotals t = totalParamsOfOwnedCardsInMainTeam();
  double total = 0;
  for (double sum : {t.power, t.powerSp, t.agility, t.defence, t.strength, t.vitality, t.intelligence, t.luck, t.piety,
                     t.hp})
    total = std::trunc(total + sum);
  return wrapperForModifier(sw, "users/updateTotalValueOfMainTeam", Record{{"totalValue", total}},
                            [](Record&) {});
}

Promise<void> Me::sellCards(const std::vector<std::string>& cardOwnedIDs, std::optional<double> totalPrice, bool sw) {
  double total = 0;
  if (totalPrice) {
    total = *totalPrice;
  } else {
    for (const auto& id : cardOwnedIDs)
      if (auto card = cardsOwned().findOneByID(id)) total += card->price();
  }
  return wrapperForModifier(sw, "card/sell", Record{{"cardOwnedIDs", textList(cardOwnedIDs)}, {"totalPrice", total}},
                            [cardOwnedIDs, total](Record& own) {
                              refuseUnfitMaterials(own, cardOwnedIDs);
                              removeCards(own, cardOwnedIDs);
                              addTo(own, "money", total);
                            });
}

Promise<void> Me::evolveCard(const std::string& targetCardOwnedID, const std::string& nextCardSID,
                             const std::vector<std::string>& cardOwnedIDs, double moneyToConsume, bool sw) {
  if (money < moneyToConsume) throw Error("");
  return wrapperForModifier(sw, "card/evolve2",
                            Record{{"targetCardOwnedID", targetCardOwnedID},
                                   {"nextCardSID", nextCardSID},
                                   {"cardOwnedIDs", textList(cardOwnedIDs)},
                                   {"moneyToConsume", moneyToConsume}},
                            [=](Record& own) {
                              ownedCard(own, targetCardOwnedID);
                              if (std::find(cardOwnedIDs.begin(), cardOwnedIDs.end(), targetCardOwnedID) != cardOwnedIDs.end())
                                refuse("a card cannot consume itself");
                              refuseUnfitMaterials(own, cardOwnedIDs);
                              take(own, "money", moneyToConsume, "money");
                              removeCards(own, cardOwnedIDs);
                              changeCard(own, targetCardOwnedID, [&](Record& c) { c.set("cardSID", nextCardSID); });
                            });
}

namespace {

Value cardRecords(const std::vector<std::shared_ptr<CardOwned>>& cards) {
  Value::List out;
  for (const auto& c : cards)
    if (c) out.emplace_back(c->toObject());
  return Value(std::move(out));
}
void appendCards(Record& own, const Value& records) {
  auto& owned = listAt(own, "cardObjsOwned");
  for (const Value& r : records.asList()) owned.push_back(r);
}

}  // namespace

Promise<void> Me::makeCardsOwned2(const std::vector<std::shared_ptr<CardOwned>>& cards, bool sw) {
  const Value records = cardRecords(cards);
  return wrapperForModifier(sw, "card/makeOwned", Record{{"newCards", records}},
                            [records](Record& own) { appendCards(own, records); });
}

Promise<void> Me::playFreeGacha(const std::vector<std::shared_ptr<CardOwned>>& cards, double crystals, bool sw) {
  if (numOfCrystals() < crystals) throw Error(NOT_ENOUGH_CRYSTALS);
  const Value records = cardRecords(cards);
  return wrapperForModifier(sw, "card/playGacha", Record{{"crystal", crystals}, {"cards", records}},
                            [records, crystals](Record& own) {
                              addTo(own, "numOfCrystals", -crystals);
                              appendCards(own, records);
                            });
}

Promise<void> Me::playPremiumGacha(const std::vector<std::shared_ptr<CardOwned>>& cards, double stones, bool sw) {
  if (credits() < stones) throw Error(NOT_ENOUGH_CREDITS);
  const Value records = cardRecords(cards);
  return wrapperForModifier(sw, "card/playGacha", Record{{"credit", stones}, {"cards", records}},
                            [records, stones](Record& own) {
                              const double free = own.get("creditsFree").numberOr(0);
                              if (free >= stones) {
                                own.set("creditsFree", free - stones);
                              } else {
                                own.set("creditsFree", 0);
                                addTo(own, "creditsPremium", -(stones - free));
                              }
                              appendCards(own, records);
                            });
}

Record Me::onceMade(const std::string& key, const std::function<Record()>& make) {
  if (lastMade_ && lastMade_->key == key) return lastMade_->payload;
  lastMade_ = MadePayload{key, make()};
  return lastMade_->payload;
}

Promise<void> Me::makeCardsOwned(const std::vector<std::shared_ptr<const Card>>& cards, double expTotal, bool sw) {
  return reported<void>([&] { return makeCardsOwnedOf(cards, expTotal, sw); });
}

Promise<void> Me::makeCardsOwnedOf(const std::vector<std::shared_ptr<const Card>>& cards, double expTotal, bool sw) {
  Value::List sids;
  for (const auto& c : cards) {
    if (!c) throw Error("makeCardsOwned: a master card is missing");
    sids.emplace_back(c->staticID.str());
  }
  const std::string key = "card/makeOwned " + Value(Record{{"cards", sids}, {"exp", expTotal}}).toJson();
  const Record payload = onceMade(key, [&cards, expTotal] {
    std::vector<std::shared_ptr<CardOwned>> made;
    for (const auto& c : cards) made.push_back(c->ownize(expTotal));
    return Record{{"newCards", cardRecords(made)}};
  });
  const Value records = payload.get("newCards");
  return wrapperForModifier(sw, "card/makeOwned", payload, [records](Record& own) { appendCards(own, records); });
}

Promise<void> Me::powerUp(const std::string& cardOwnedID, double exp, double consumeMoney,
                          const std::vector<std::string>& lostCards, bool skillup, bool siegeSkillup, bool sw) {
  auto target = cardsOwned().findOneByID(cardOwnedID);
  if (!target || !target->base()) throw Error(NO_SUCH_CARD);
  // Never past the rank's last level, and never less than nothing for a
  // card already beyond it.
  const double maxExp = target->base()->maxExpOfThisRank();
  double x = exp;
  if (target->expTotal() + x > maxExp) x = std::max(0.0, maxExp - target->expTotal());
  const double levels = std::floor(target->getLevelupNumOfCardAfterTrained(x));
  const double hp = target->calcTotalHpToGet(levels);
  if (money < consumeMoney) throw Error("");
  Record payload{{"cardOwnedID", cardOwnedID}, {"exp", x},         {"consumeMoney", consumeMoney},
                 {"lostCards", textList(lostCards)}, {"hpToGet", hp}, {"bonusPoint", levels}};
  if (skillup) payload.set("skillup", 1);
  if (siegeSkillup) payload.set("siegeSkillup", 1);
  const double skillMax = target->base()->skillLevelMax, siegeSkillMax = target->base()->partySkillLevelMax;
  return wrapperForModifier(sw, "card/powerUp", payload, [=](Record& own) {
    if (std::find(lostCards.begin(), lostCards.end(), cardOwnedID) != lostCards.end())
      refuse("a card cannot be its own material");
    // Experience without material and without money is the developer menu's
    // grant, which a development server serves too.
    const bool granted = lostCards.empty() && consumeMoney == 0;
    if (!granted && (lostCards.empty() || lostCards.size() > 5)) refuse("a fusion takes 1 to 5 cards");
    refuseUnfitMaterials(own, lostCards);
    take(own, "money", consumeMoney, "money");
    removeCards(own, lostCards);
    changeCard(own, cardOwnedID, [&](Record& c) {
      addTo(c, "expTotal", x);
      addTo(c, "bonusPoint", levels);
      addTo(c, "hp", hp);
      if (skillup) skillUp(c, "skillLevel", skillMax);
      if (siegeSkillup) skillUp(c, "partySkillLevel", siegeSkillMax);
    });
  });
}

Promise<void> Me::markCardsRead(const std::vector<std::string>& cardOwnedIDs, bool sw) {
  if (!my) return Promise<void>::rejected(Error(kNotSignedIn));
  Promise<void> series = Promise<void>::resolved();
  for (const auto& id : cardOwnedIDs) series = series.then([id, sw] { return my->markCardRead(id, sw); });
  return series;
}

Promise<void> Me::takeMessage(const std::string& messageID, const std::optional<Record>& items,
                              const std::vector<std::shared_ptr<CardOwned>>& cards, bool sw) {
  return reported<void>([&] { return takeMessageOf(messageID, items, cards, sw); });
}

Promise<void> Me::takeMessageOf(const std::string& messageID, const std::optional<Record>& items,
                                const std::vector<std::shared_ptr<CardOwned>>& cards, bool sw) {
  Value::List sids;
  for (const auto& c : cards)
    if (c) sids.emplace_back(c->cardSID());
  Record args{{"messageID", messageID}, {"cards", sids}};
  if (items) args.set("items", *items);
  const Record payload = onceMade("messages/takeMessage " + Value(args).toJson(), [&] {
    Record p{{"messageID", messageID}};
    if (items) p.set("items", *items);
    const Value records = cardRecords(cards);
    if (!records.asList().empty()) p.set("cards", records);
    return p;
  });
  const Value records = payload.get("cards");
  return wrapperForModifier(sw, "messages/takeMessage", payload, [messageID, items, records](Record& own) {
    if (listHas(own.get("messageIDsRead"), messageID)) refuse("the mail's attachments were taken already");
    listAt(own, "messageIDsRead").emplace_back(messageID);
    if (records.isList()) appendCards(own, records);
    if (!items) return;
    Record& stuffs = recordAt(own, "stuffs");
    for (const auto& [id, q] : *items) addTo(stuffs, id, q.numberOr(0));
  });
}

Promise<bool> Me::sendRunResult(bool enabled, const std::string& path, Record args,
                                const std::vector<LootCard>& cards, const LocalTwin& placeChange) {
  if (!my) return Promise<bool>::rejected(Error(kNotSignedIn));
  return reported<bool>([&] { return sendRunResultOf(enabled, path, args, cards, placeChange); });
}

Promise<bool> Me::sendRunResultOf(bool enabled, const std::string& path, const Record& args,
                                  const std::vector<LootCard>& cards, const LocalTwin& placeChange) {
  Value::List loot;
  for (const auto& c : cards) loot.emplace_back(Record{{"cardSID", c.cardSID}, {"expInitial", c.expInitial}});
  const Record payload = onceMade(path + " " + Value(args).toJson() + Value(loot).toJson(), [&] {
    Record p = args;
    std::vector<std::shared_ptr<CardOwned>> made;
    for (const auto& c : cards) {
      auto master = Card::findOneBySID(c.cardSID);
      if (!master) throw Error(path + ": no master card " + c.cardSID);
      made.push_back(master->ownize(c.expInitial));
    }
    if (!made.empty()) p.set("cards", cardRecords(made));
    return p;
  });
  const double before = my->level;
  const double exp = payload.get("expAcquired").numberOr(0);
  const Value records = payload.get("cards");
  const Value items = payload.get("items");
  return wrapperForModifier(enabled, path, payload,
                            [records, items, exp, placeChange](Record& own) {
                              if (records.isList()) appendCards(own, records);
                              if (items.isRecord())
                                for (const auto& [key, q] : items.asRecord()) addLoot(own, key, q.numberOr(0));
                              addTo(own, "expTotal", exp);
                              placeChange(own);
                            })
      .then([before] { return my->level > before; });
}

Promise<bool> Me::winBattle(const std::string& placeSID, const Record& items, const std::vector<LootCard>& cards,
                            double exp, bool sw) {
  return sendRunResult(sw, "battle/win", Record{{"placeSID", placeSID}, {"items", items}, {"expAcquired", exp}}, cards,
                       [placeSID](Record& own) { clearPlaceEntry(own, placeSID); });
}

Promise<bool> Me::clearMission(const std::string& placeSID, double missionNum, const Record& items,
                               const std::vector<LootCard>& cards, double exp, bool sw) {
  return sendRunResult(
      sw, "story/clearMission",
      Record{{"placeSID", placeSID}, {"missionNum", missionNum}, {"items", items}, {"expAcquired", exp}}, cards,
      [placeSID, missionNum](Record& own) { placeStateIn(own, placeSID).set("missionNum", missionNum); });
}

namespace {

std::vector<std::string> texts(const TextList& list) {
  std::vector<std::string> out;
  for (const auto& t : list) out.push_back(t.str());
  return out;
}

// The item kind and quantity of an item set the event names.
std::pair<std::string, double> itemSetOf(const Text& itemSID) {
  auto item = Item::findOneBySID(itemSID.view());
  if (!item) throw Error("story/finishEvent: no item set " + itemSID.str());
  return {item->itemTypeSID.str(), item->quantity};
}

std::string raceOf(std::string_view cardSID) { return std::string(cardSID.substr(0, cardSID.find('-'))); }

}  // namespace

Promise<void> Me::finishEvent(const StoryEvent& event, bool sw) {
  return reported<void>([&] { return finishEventOf(event, sw); });
}

Promise<void> Me::finishEventOf(const StoryEvent& event, bool sw) {
  const std::string eventSID = event.staticID.str();
  const std::string routeSID = event.routeSIDToBeOpened.str();
  const std::vector<std::string> places = event.placeSIDsToBeCleared.view().empty()
                                              ? std::vector<std::string>{}
                                              : texts(event.placeSIDsToBeClearedAry);
  const std::vector<std::string> toOpen = texts(event.eventSIDsToBeOpened);
  const std::vector<std::string> toPlay = texts(event.eventSIDsToBePlayed);
  const std::string supporter = event.sceneEventSIDAsSupportCharacter.str();

  Record payload{{"eventSID", eventSID}};
  if (!routeSID.empty()) payload.set("routeSID", routeSID);
  if (!places.empty()) payload.set("placeSIDs", textList(places));
  if (!toOpen.empty()) payload.set("eventSIDsToBeOpened", textList(toOpen));
  if (!toPlay.empty()) payload.set("eventSIDsToBePlayed", textList(toPlay));
  if (!supporter.empty()) payload.set("sceneEventSID", supporter);
  const double trust = event.trustPointsToAdd;
  if (!event.cardSIDAsPrerequisite.view().empty() && !std::isnan(trust) && trust != 0) {
    const std::string race = raceOf(event.cardSIDAsPrerequisite.view());
    auto card = cardsOwned().find([&race](const CardOwned& c) { return c.base() && c.base()->race() == race; });
    if (card) {
      payload.set("cardSIDAsPrerequisite", card->base()->staticID.str());
      payload.set("trustPointsToAdd", trust);
    }
  }
  if (!event.itemSIDAsPrerequisite.view().empty()) {
    const auto [kind, quantity] = itemSetOf(event.itemSIDAsPrerequisite);
    payload.set("itemTypeToBeConsumed", kind);
    payload.set("quantityToBeConsumed", quantity);
  }
  if (!event.itemSIDToReceive.view().empty()) {
    const auto [kind, quantity] = itemSetOf(event.itemSIDToReceive);
    payload.set("itemTypeToBeAcquired", kind);
    payload.set("quantityToBeAcquired", quantity);
  }
  return wrapperForModifier(sw, "story/finishEvent", payload, [=](Record& own) {
    // What the event takes must be held, as on the server.
    if (payload.has("itemTypeToBeConsumed"))
      spendLoot(own, payload.get("itemTypeToBeConsumed").textOr(""), payload.get("quantityToBeConsumed").numberOr(0));
    if (!routeSID.empty()) routeStateIn(own, routeSID).set("opened", 1);
    for (const auto& place : places) clearPlaceEntry(own, place);
    Record& events = recordAt(recordAt(own, "situation"), "storyEvents");
    events.set(eventSID, true);
    for (const auto& id : toOpen)
      if (!events.has(id)) events.set(id, false);
    for (const auto& id : toPlay) events.set(id, true);
    if (!supporter.empty()) recordAt(recordAt(own, "situation"), "status").set("supportCharacter", supporter);
    // The item the event gives, and the trust of the first owned card of
    // the prerequisite's master card.
    if (payload.has("itemTypeToBeAcquired"))
      addLoot(own, payload.get("itemTypeToBeAcquired").textOr(""), payload.get("quantityToBeAcquired").numberOr(0));
    if (payload.has("cardSIDAsPrerequisite"))
      if (Value* card = entryBy(listAt(own, "cardObjsOwned"), "cardSID", payload.get("cardSIDAsPrerequisite").textOr("")))
        addTo(card->mutableRecord(), "trustPoint", payload.get("trustPointsToAdd").numberOr(0));
  });
}

}  // namespace qwd
