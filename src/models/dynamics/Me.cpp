// The signed-in player: its construction, observers, queries over the own
// record and the modifier call. The modifiers themselves are in Me*.cpp by
// topic (Cards, Teams, Items, Tasks, Places, Story, Friends, SignIn), their
// shared edits of the own record in MeTwins.h.
#include "models/dynamics/Me.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "connector/Utils.h"
#include "models/ModelManager.h"
#include "models/dynamics/MeAsSignedInPlayer.h"
#include "models/dynamics/MeTwins.h"
#include "models/dynamics/SituationWrapper.h"
#include "models/io/RESTClient.h"
#include "models/statics/Area.h"
#include "models/statics/Card.h"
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

Me::Me() : User(Record{}) {}

struct Me::Lock {};

// The base class is initialised before `own_`, so `User` has taken the record in before it is
// moved from.
Me::Me(Lock, Record record) : User(record), own_(std::move(record)) {}

// --- Sign-in (the account calls are in MeSignIn.cpp) ----------------------

std::shared_ptr<Me> Me::createInstance(const Record& record) {
  // The new player is built apart from `my`, which is assigned last, so a record that fails to
  // build leaves the current player in place.
  auto next = std::make_shared<Me>(Lock{}, record);
  next->build();
  if (my) {
    // A move made by `setCurrentPosition` lives in memory only, so the position comes from the old
    // player and not from the record just received. An old player that was never built has no
    // position to hand on.
    if (my->isBuilt()) next->updatePosition(my->position().areaSID, my->position().placeSID);
    // The pointer is shared and the list is not copied: an observer attached through either object
    // is in the same list.
    next->observerGroup = my->observerGroup;
  }
  // This has to follow `build`, because a built player takes level, experience and maximum stamina
  // from the figures of `User`.
  next->readOwnFields();
  next->seam_ = std::make_shared<MeAsSignedInPlayer>(next);
  SignedInPlayer::setCurrent(next->seam_);
  my = next;
  return next;
}

// Takes a player that is already made: null is ignored, an existing `seam_` is kept, and the
// position of `next` stays as it is, unlike in the overload for records.
void Me::createInstance(std::shared_ptr<Me> next) {
  if (!next) return;
  if (my) next->observerGroup = my->observerGroup;
  if (!next->seam_) next->seam_ = std::make_shared<MeAsSignedInPlayer>(next);
  SignedInPlayer::setCurrent(next->seam_);
  my = std::move(next);
}

void Me::resetClassState() {
  my.reset();
  modifier = nullptr;
  session = {};
  credentials = {};
  lastMade_.reset();
}

// --- Observers ------------------------------------------------------------

void Me::attach(const std::shared_ptr<MeObserver>& observer) {
  if (observer) observerGroup->push_back(observer);
}

// An observer attached twice needs two calls to be gone, as the loop ends at the first match.
// Returning right after `erase` also matters because the iterator is no longer valid then.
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
  // The loop runs over the copy, so an observer detached during the pass is still told if it is
  // alive.
  for (auto& weak : list)
    if (auto o = weak.lock()) o->update();
  // Dead entries are dropped from the shared list itself and not from the copy, which keeps
  // observers attached during the pass.
  std::erase_if(*observerGroup, [](const auto& w) { return w.expired(); });
}

// --- Own fields -----------------------------------------------------------

void Me::readOwnFields() {
  // The counterpart of `ownRecord`: it fills the public fields from the record. Each fallback is
  // the field's present value, so a key that is absent or not numeric leaves the field unchanged.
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
      // Comparing `chapterToCome` with itself filters out NaN, which is unequal to itself. Such an
      // event, or one without a master row, keeps the count of 1. For example, a played event with
      // chapter 3 next to an entry that is only opened gives max(3, 1) = 3.
      if (played.isFlag() && played.asFlag())
        if (auto e = StoryEvent::findOneBySID(id); e && e->chapterToCome == e->chapterToCome) count = e->chapterToCome;
      best = std::max(best, count);
    }
    currentChapter = static_cast<int>(best);
  } else if (isBuilt()) {
    // A built player without story entries is at chapter 0, while an unbuilt one keeps the value
    // the field already has.
    currentChapter = 0;
  }
}

Record Me::ownRecord() const {
  // Starts from the stored record, so keys that have no field of their own pass through unchanged,
  // then lays the fields that can change in memory over it. Level, experience and maximum stamina
  // are left out because `readOwnFields` takes them from `User`.
  Record r = own_;
  r.set("nickName", nickName);
  r.set("money", money);
  r.set("creditsFree", creditsFree);
  r.set("creditsPremium", creditsPremium);
  r.set("stamina", stamina);
  // An empty preference is written only over an existing key, so a record that never had one does
  // not gain it.
  if (!preference.empty() || r.has("preference")) r.set("preference", preference);
  if (isBuilt())
    r.set("position", Value(Record{{"areaSID", position().areaSID}, {"placeSID", position().placeSID}}));
  return r;
}

const Value& Me::own(const char* key) const { return own_.get(key); }

// Searches the places of every area, since callers know the place id but not its area. The result
// points into `own_`, so it must not be kept past a change of that record or a replacement of the
// player; null means the place has no entry.
const Value* Me::placeState(const std::string& placeSID) const {
  for (const Value& area : own_.get("situation")["areas"].asList())
    for (const Value& place : area["places"].asList())
      if (place["placeSID"].textOr("") == placeSID) return &place;
  return nullptr;
}

// --- Queries ----------------------------------------------------------------

double Me::getCountByKey(const std::string& counterName, const std::string& key) const {
  // The counter's name is itself a top-level key of the own record, and `key` is looked up inside
  // it. A counter or key that is missing reads as 0.
  return own(counterName.c_str())[key].numberOr(0);
}
bool Me::haveRequested(const std::string& username) const { return meTwins::listHas(own("requested"), username); }
bool Me::hasTrappedAlready(const std::string& placeSID) const {
  return !own("trapsForEnemies")[placeSID].isNullish() || !own("trapsForUsers")[placeSID].isNullish();
}
double Me::getMissionNum(const std::string& placeSID) const {
  const Value* p = placeState(placeSID);
  return p ? (*p)["missionNum"].numberOr(0) : 0;
}
double Me::numOfCrystals() const { return own("numOfCrystals").numberOr(0); }
double Me::getQuantityByItemType(const std::string& id) const {
  // These three ids are currencies kept outside "stuffs", and "credit" is the sum of free and
  // premium credits. Any other id is looked up among the stuffs, with 0 when it is not there.
  if (id == "money") return money;
  if (id == "credit") return credits();
  if (id == "crystal") return numOfCrystals();
  return own("stuffs")[id].numberOr(0);
}
std::vector<std::string> Me::getAllItemTypeSIDsOwned() const {
  std::vector<std::string> out;
  // A kind whose quantity has dropped to 0 may still have its key, so the quantity decides and not
  // the presence of the key.
  if (own("stuffs").isRecord())
    for (const auto& [id, q] : own("stuffs").asRecord())
      if (q.numberOr(0) > 0) out.push_back(id);
  return out;
}
bool Me::hasMessageBeenRead(const std::string& id) const { return meTwins::listHas(own("messageIDsRead"), id); }
bool Me::isMessageKept(const std::string& id) const { return meTwins::listHas(own("messageIDsKept"), id); }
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
  // The presence of the key means cleared, whatever its value, while `hasTaskPaid` asks for the
  // value true. An entry {"t1": false} is therefore cleared but not yet paid.
  return own("taskStatus").isRecord() && own("taskStatus").asRecord().has(taskSID);
}
bool Me::hasTaskPaid(const std::string& taskSID) const { return own("taskStatus")[taskSID] == Value(true); }
bool Me::hasEventPlayed(const std::string& eventSID) const {
  // Only the value true means played; an entry with another value counts as opened in
  // `hasEventOpened` but not here. Failing that, an event whose master row names an equivalent
  // place counts as played once that place is cleared.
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
  // An index outside the team, or NaN, replaces nobody and leaves `replaced` at 0. With a capacity
  // of 20, a team costing 18 and a new card costing 7, replacing a member of cost 5 gives 18 - 5 +
  // 7 = 20, which fits; adding the card without a replacement gives 25, which does not.
  if (memberIndex >= 0 && memberIndex < static_cast<double>(team.length())) {
    const auto& member = team.array()[static_cast<size_t>(memberIndex)];
    if (member && member->base()) replaced = member->base()->cost;
  }
  return getTotalCostOfTeam(teamIndex) - replaced + card->base()->cost <= capacityOfCost();
}

double Me::getTeamBelongsTo(const std::string& cardOwnedID) const {
  const std::vector<double> teams = getTeamNumsBelongsTo(cardOwnedID);
  // The list is built in ascending team order, so its last entry is the highest index.
  return teams.empty() ? std::numeric_limits<double>::quiet_NaN() : teams.back();
}

bool Me::isNotAloneInAllTeams(const std::string& cardOwnedID) const {
  for (const auto& team : teamsOwned().teams) {
    // Teams without the card have no say, so a card that is in no team gives true.
    if (std::find(team.begin(), team.end(), cardOwnedID) == team.end()) continue;
    if (team.size() > 3) continue;
    if (team.size() == 2) {
      const std::string& other = team[0] == cardOwnedID ? team[1] : team[0];
      // A partner that is not owned, or has no master card, is given 1 below and so counts as a
      // supporter, which makes the answer false.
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

// Turns an unknown id into an error for the queries that need the master row. `hasEventPlayed`
// does its own lookup and answers false instead.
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
  // Both lists must hold in full, and empty lists hold. Needed events go through `hasEventPlayed`,
  // so one that counts as played through its cleared place satisfies the condition too.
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
  // The fields are taken from `ownRecord` and not from `own_`, so changes held in memory are
  // written out. They are set after those of `User` and win where both have the same key.
  const Record current = ownRecord();
  for (const char* key : kOwnFields) {
    const std::string_view k(key);
    // This key and "difficultyOfTask" are written even when the record lacks them; the other keys
    // are skipped when absent. Unread ids 12 and 15 become "12,15", and no ids give an empty text.
    if (k == "cardSIDsNotReadYetStr") {
      std::string joined;
      for (const auto& sid : cardSIDsNotReadYet()) joined += (joined.empty() ? "" : ",") + sid;
      out.set(k, joined);
    } else if (k == "difficultyOfTask") {
      const double d = current.get(k).numberOr(0);
      // A difficulty that is absent, 0 or NaN is written as 1.
      out.set(k, std::isnan(d) || d == 0 ? 1.0 : d);
    } else if (current.has(k)) {
      out.set(k, current.get(k));
    }
  }
  return out;
}

Promise<std::string> Me::setCurrentPosition(double areaIndex, double placeIndex) {
  auto area = Area::findOneBy(Value(areaIndex), "index");
  // A missing area yields no place either, so the one check below covers both, and it comes before
  // the position is touched.
  auto place = area ? Place::findOneByNumInArea(area->staticID.view(), placeIndex) : nullptr;
  if (!place) throw Error(NO_SUCH_POSITION);
  const std::string placeSID = place->staticID.str();
  updatePosition(area->staticID.str(), placeSID);
  return Promise<std::string>::resolved(placeSID);
}

// --- The modifier call ----------------------------------------------------

Promise<void> Me::callAndReloadMe(const std::string& path, const Record& payload) {
  return RESTClient::Post(path, Value(payload)).then([path](const Value& reply) {
    // A truthy "status" marks a refusal and is tested first, so the caller gets the server's
    // status as the message and the whole reply as the detail. A reply that passes is then built
    // into the next player.
    if (reply["status"].truthy()) throw Error(reply["status"].toText(), reply);
    if (!reply.isRecord()) throw Error(path + ": the server sent no player");
    createInstance(reply.asRecord());
  });
}

Promise<void> Me::wrapperForModifier(bool enabled, const std::string& path, const Record& payload,
                                     const LocalTwin& twin) {
  if (!my) return Promise<void>::rejected(Error(meTwins::kNotSignedIn));
  // The seam is asked before the sync setting is looked at, so when set it takes the call both
  // online and offline.
  if (modifier) {
    return meTwins::reported<void>([&] {
      return modifier(path, payload).then([enabled](const std::shared_ptr<Me>& next) {
        if (!next) throw Error("the modifier call gave no player");
        createInstance(next);
        // Forgotten on success only: after a failure the payload stays, and `onceMade` can hand it
        // out again for the retry.
        lastMade_.reset();
        // `my` is already the new player here, and it has the observer list of the old one, so
        // observers that read `my` in `update` see the new state.
        if (enabled) my->notify();
      });
    });
  }
  if (!ModelManager::syncRemote) {
    // A twin that refuses, as the server would, leaves the player as it was;
    // its refusal reaches the caller through the promise, as a refused
    // request's does.
    return meTwins::reported<void>([&] {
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
  // The twin edits a copy. If it throws, or the rebuilt `User` below does, neither `own_` nor the
  // fields have been touched.
  Record next = ownRecord();
  twin(next);
  if (isBuilt()) {
    // The player part is built in a plain `User` and then assigned to the base part alone. The
    // object behind `my` thus stays the same, with its observer list and `seam_`, while its `User`
    // data is renewed.
    User rebuilt(next);
    rebuilt.build();
    static_cast<User&>(*this) = rebuilt;
  }
  own_ = std::move(next);
  // Has to come after both assignments, as it reads the new `own_` and the figures of the rebuilt
  // `User`.
  readOwnFields();
}

namespace {

platform::ListenerList<uint32_t, uint32_t>& staminaListeners() {
  // One list for the whole process, made on first use. It belongs to no player, so subscriptions
  // outlast each replacement of `my`.
  static platform::ListenerList<uint32_t, uint32_t> listeners;
  return listeners;
}

}  // namespace

platform::Subscription Me::onStaminaChange(StaminaListener listener) {
  return staminaListeners().add(std::move(listener));
}

void Me::tellStaminaNotification() {
  if (!my) return;
  // The conversion drops the fraction, so a stamina of 12.7 is told as 12. Both figures have to
  // lie within the range of `uint32_t`.
  staminaListeners().notify(static_cast<uint32_t>(my->stamina), static_cast<uint32_t>(my->staminaMax));
}

// The payload of a call that makes cards on the device, kept for a retry.

Record Me::onceMade(const std::string& key, const std::function<Record()>& make) {
  // A single payload is kept. The same key gets it back without a call of `make`, so the cards
  // keep the ids they were first given; another key replaces it.
  if (lastMade_ && lastMade_->key == key) return lastMade_->payload;
  // `make` runs before the assignment, so if it throws, the payload kept so far remains.
  lastMade_ = MadePayload{key, make()};
  return lastMade_->payload;
}

}  // namespace qwd
