/*
 * Turns the entries of the debug menu into changes to the signed-in player. An action checks its
 * input and answers with a refusal text, or starts its requests and returns `sent` with one
 * promise for them all; a change made on the spot answers `done`. The helpers at the top carry the
 * shared pattern: `attempt` drops a request's result, `settleAll` joins many requests into one,
 * and `sendEach`, `markPlayed` and `makeOwned` add the test for a player. That test has to come
 * before a lambda that calls through `player()`.
 */
#include "view/up/debugActions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "connector/Utils.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/consts/EventID.h"
#include "models/consts/ItemName.h"
#include "models/consts/Rarity.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/CardOwnedGroup.h"
#include "models/dynamics/Me.h"
#include "models/statics/Area.h"
#include "models/statics/Card.h"
#include "models/statics/Enemy.h"
#include "models/statics/Growth.h"
#include "models/statics/GrowthOfUser.h"
#include "models/statics/ItemType.h"
#include "models/statics/Place.h"
#include "models/statics/Route.h"
#include "models/statics/StoryEvent.h"
#include "models/statics/Task.h"
#include "platform/core/Error.h"
#include "view/under/game/EventProcessor.h"
#include "view/up/debugInput.h"

namespace qwd {

using platform::Error;
using platform::Promise;
using platform::Record;
using platform::Value;

namespace {

using CardRows = std::vector<std::shared_ptr<const Card>>;

// Runs one request, its result dropped. A guard's throw goes on to the
// page, which reports it as the entry's refusal.
template <class F>
Promise<void> attempt(F&& start) {
  // `start` is called before this function returns, so it may capture locals by reference; a
  // callback given to `then` runs later and must copy what it needs. The parameter pack lets the
  // same lambda follow a promise with a value or without one.
  return start().then([](const auto&...) {});
}

// Settles once every request has: fulfilled when all were, else failed with
// the first failure in the list.
Promise<void> settleAll(std::vector<Promise<void>> requests) {
  platform::Deferred<void> done;
  // With no requests no callback would ever run to settle the promise, so an empty list succeeds
  // here.
  if (requests.empty()) {
    done.resolve();
    return done.promise();
  }
  struct Tally {
    size_t left;
    std::vector<std::optional<Error>> failures;
  };
  // Shared by the callbacks and kept alive by them until the last has run. Each request has its
  // own failure slot, so the order of the list decides and not the order of arrival: if the third
  // request fails first and the second fails later, the second's error is reported.
  auto tally = std::make_shared<Tally>(Tally{requests.size(), std::vector<std::optional<Error>>(requests.size())});
  auto settle = [tally, done] {
    // Only the last request to settle goes past this line, so one failure does not cut the others
    // short.
    if (--tally->left != 0) return;
    for (auto& f : tally->failures)
      if (f) return done.reject(*f);
    done.resolve();
  };
  for (size_t i = 0; i < requests.size(); ++i)
    requests[i].then([settle] { settle(); }, [tally, settle, i](const Error& e) {
      // Stored before `settle` is called, since this may be the last request and `settle` then
      // reads the slots.
      tally->failures[i] = e;
      settle();
    });
  return done.promise();
}

// A borrowed pointer, looked up at each use rather than kept while a request is under way. Null
// means that nobody is signed in.
Me* player() { return Me::my.get(); }

CardRows cardsWhere(const std::function<bool(const Card&)>& keep) {
  CardRows out;
  for (const auto& c : Card::instances())
    if (keep(*c)) out.push_back(c);
  return out;
}

bool rarityIs(const Card& card, std::string_view rarity) { return card.rarity == rarity; }

debugOutcome markPlayed(std::vector<std::string> eventSIDs) {
  if (!player()) return debugOutcome::refused(debugActions::NOT_SIGNED_IN);
  return debugOutcome::sent(attempt([&] { return player()->markEventsPlayed(eventSIDs); }));
}

// One request for each of `ids`, all started at once.
debugOutcome sendEach(const std::vector<std::string>& ids, const std::function<Promise<void>(const std::string&)>& send) {
  if (!player()) return debugOutcome::refused(debugActions::NOT_SIGNED_IN);
  std::vector<Promise<void>> requests;
  for (const auto& id : ids) requests.push_back(attempt([&] { return send(id); }));
  // An empty list of ids sends nothing and counts as success.
  return debugOutcome::sent(settleAll(std::move(requests)));
}

// The copied ids stay valid when a request changes the player's card list.
std::vector<std::string> idsOf(const CardOwnedGroup::Cards& cards) {
  std::vector<std::string> out;
  for (const auto& card : cards) out.push_back(card->cardOwnedID());
  return out;
}

debugOutcome clearEach(const std::vector<std::string>& placeSIDs) {
  // `sendEach` tests the player before it calls this lambda, so the lambda has no test of its own.
  return sendEach(placeSIDs, [](const std::string& sid) { return player()->clearPoint(sid); });
}

debugOutcome clearListed(const std::vector<std::string>& placeSIDs) {
  if (placeSIDs.empty()) return debugOutcome::refused(debugActions::NO_PLACES);
  // The whole list is checked before the first request, so one unknown id means that no place is
  // cleared.
  for (const auto& sid : placeSIDs)
    if (!Place::findOneBySID(sid)) return debugOutcome::refused(debugActions::INVALID_PLACES);
  return clearEach(placeSIDs);
}

debugOutcome makeOwned(const CardRows& cards) {
  if (!player()) return debugOutcome::refused(debugActions::NOT_SIGNED_IN);
  return debugOutcome::sent(attempt([&] { return player()->makeCardsOwned(cards); }));
}

}  // namespace

// --- User controller -------------------------------------------------------

debugOutcome debugActions::hideMenu(const std::string&, const std::string&) {
  host_.hidePanel();
  return debugOutcome::hidden();
}

debugOutcome debugActions::unlockGuild(const std::string&, const std::string&) {
  return markPlayed({EventID::eventSIDToOpenGuild});
}

debugOutcome debugActions::warp(const std::string& input, const std::string&) {
  auto place = Place::findOneBySID(debugInput::id(input));
  // The position is built from the area's index and the place's number in it, so a place without
  // an area cannot be a target.
  if (!place || !place->area) return debugOutcome::refused(INVALID_PLACE);
  if (!player()) return debugOutcome::refused(NOT_SIGNED_IN);
  try {
    player()->setCurrentPosition(place->area->index, place->numInArea).done();
  } catch (const Error&) {
    // A position that the player rejects by throwing is answered like an unknown place.
    return debugOutcome::refused(INVALID_PLACE);
  }
  return debugOutcome::done();
}

debugOutcome debugActions::setMissionNum(const std::string& input, const std::string&) {
  auto n = debugInput::whole(input, 1, 10);
  if (!n) return debugOutcome::refused(INVALID_MISSION);
  if (!player()) return debugOutcome::refused(NOT_SIGNED_IN);
  const std::string placeSID = player()->position().placeSID;
  // The menu counts missions from 1 and the request from 0: input 3 sends 2, and the accepted
  // range 1 to 10 becomes 0 to 9. It applies to the place where the player stands.
  return debugOutcome::sent(attempt([&] { return player()->setMissionNum(placeSID, *n - 1); }));
}

debugOutcome debugActions::meetEnemy(const std::string& input, const std::string&) {
  const std::string sid = debugInput::id(input);
  if (!Enemy::findOneBySID(sid)) return debugOutcome::refused(INVALID_ENEMY);
  if (!player()) return debugOutcome::refused(NOT_SIGNED_IN);
  const Value known = player()->ownRecord().get("knownEnemies");
  // When the record holds no such list, no enemy counts as known and the request goes out.
  if (known.isList())
    for (const Value& k : known.asList())
      if (k == Value(sid)) return debugOutcome::refused(KNOWN_ENEMY);
  return debugOutcome::sent(attempt([&] { return player()->addKnownEnemies({sid}); }));
}

debugOutcome debugActions::clearTasksOfDifficulty(const std::string& input, const std::string&) {
  auto n = debugInput::whole(input, 1, 99);
  if (!n) return debugOutcome::refused(INVALID_NUMBER);
  auto* facade = dataController::instance;
  if (!player() || !facade) return debugOutcome::refused(NOT_SIGNED_IN);
  std::vector<Promise<void>> requests;
  const auto byDifficulty = facade->getTasksIndexedByDifficulty();
  const auto d = static_cast<size_t>(*n);
  // A difficulty past the end of the table has no tasks to clear; the request for the new
  // difficulty is still sent.
  if (d < byDifficulty.size())
    for (const auto& task : byDifficulty[d]) {
      const std::string sid = task->staticID.str();
      requests.push_back(attempt([&] { return player()->markTasksCleared({sid}); }));
    }
  // Input 4 clears the tasks at index 4 and sets the difficulty to 5. This request starts together
  // with the others and does not wait for them.
  requests.push_back(attempt([&] { return player()->setDifficultyOfTask(*n + 1); }));
  return debugOutcome::sent(settleAll(std::move(requests)));
}

debugOutcome debugActions::finishStrategyTutorial(const std::string&, const std::string&) {
  return markPlayed({STRATEGY_TUTORIAL});
}

debugOutcome debugActions::clearTrials(const std::string&, const std::string&) {
  auto* facade = dataController::instance;
  // The trials are read from the facade, so its absence is refused here; `markPlayed` then tests
  // the player.
  if (!facade) return debugOutcome::refused(NOT_SIGNED_IN);
  std::vector<std::string> ids;
  for (const auto& trial : facade->getTrainingSettings("battle").trials) ids.push_back(trial.staticID);
  return markPlayed(std::move(ids));
}

debugOutcome debugActions::addFriends(const std::string& input, const std::string&) {
  auto n = debugInput::whole(input, 1, 99);
  if (!n) return debugOutcome::refused(INVALID_NUMBER);
  auto* facade = dataController::instance;
  if (!player() || !facade) return debugOutcome::refused(NOT_SIGNED_IN);
  const double count = *n;
  // The players come from a request, so an empty list is only noticed inside the callback. The
  // throw there fails the promise that was already returned as `sent`, instead of giving a
  // refusal.
  auto befriend = facade->getPlayers().then([count](const dataController::PartyList& players) {
    Value::List names;
    for (const auto& p : players) names.emplace_back(p.user.username);
    if (names.empty()) throw Error(NO_PLAYERS);
    std::vector<Promise<void>> requests;
    for (const Value& name : Utils::pickByRandom(names, count)) {
      const std::string username = name.textOr("");
      requests.push_back(attempt([&] { return player()->makeRelationBetween(username); }));
    }
    return settleAll(std::move(requests));
  });
  return debugOutcome::sent(befriend);
}

debugOutcome debugActions::raiseLevel(const std::string& input, const std::string&) {
  auto n = debugInput::whole(input, 2, 99);
  if (!n) return debugOutcome::refused(INVALID_NUMBER);
  if (!player()) return debugOutcome::refused(NOT_SIGNED_IN);
  // The qualified name calls the `User` version even if `Me` has its own. Because the comparison
  // is negated, a level that is not a number is refused too.
  if (!(*n > player()->User::level())) return debugOutcome::refused(LEVEL_NOT_ABOVE);
  const auto& ceilings = GrowthOfUser::expCeilOfEachLevel;
  const auto k = static_cast<size_t>(*n - 1);
  if (k >= ceilings.size()) return debugOutcome::refused(INVALID_NUMBER);
  // Input 10 reads index 9. If the value there is 500, the target is 501, and a player with 450
  // points is sent the missing 51.
  const double target = ceilings[k] + 1;
  const double now = player()->expTotal();
  // At or past the target there is nothing to add, so no request with a zero or negative amount is
  // sent.
  if (!(target > now)) return debugOutcome::done();
  return debugOutcome::sent(attempt([&] { return player()->acquireExp(target - now); }));
}

// --- Item controller -------------------------------------------------------

debugOutcome debugActions::grant(const std::string& input, Promise<void> (*send)(double)) {
  auto n = debugInput::amount(input);
  if (!n) return debugOutcome::refused(INVALID_AMOUNT);
  if (!player()) return debugOutcome::refused(NOT_SIGNED_IN);
  // `send` is a plain function pointer, so the lambdas passed in can capture nothing; they fetch
  // the player themselves, after the test above.
  return debugOutcome::sent(attempt([&] { return send(*n); }));
}

debugOutcome debugActions::giveCredits(const std::string& input, const std::string&) {
  return grant(input, [](double n) { return player()->acquireFreeCredits(n); });
}

debugOutcome debugActions::giveMoney(const std::string& input, const std::string&) {
  return grant(input, [](double n) { return player()->acquireMoney(n); });
}

debugOutcome debugActions::giveCrystals(const std::string& input, const std::string&) {
  return grant(input, [](double n) { return player()->acquireCrystals(n); });
}

debugOutcome debugActions::givePotions(const std::string& input, const std::string&) {
  return grant(input, [](double n) { return player()->acquireItems(Record{{ItemName::POTION, n}}); });
}

debugOutcome debugActions::giveSpPotions(const std::string& input, const std::string&) {
  return grant(input, [](double n) { return player()->acquireItems(Record{{ItemName::SP_POTION, n}}); });
}

debugOutcome debugActions::giveEveryItem(const std::string&, const std::string&) {
  if (!player()) return debugOutcome::refused(NOT_SIGNED_IN);
  Record items;
  // One of each type goes into a single record, so one request covers them all.
  for (const auto& type : ItemType::instances()) items.set(type->staticID.str(), 1);
  return debugOutcome::sent(attempt([&] { return player()->acquireItems(items); }));
}

debugOutcome debugActions::setWeekday(const std::string& input, const std::string&) {
  auto n = debugInput::whole(input, 0, 6);
  if (!n) return debugOutcome::refused(INVALID_NUMBER);
  // A static of `Utils`, so the chosen day outlasts the menu. It is in place before the facade
  // updates its areas, and it is set even when there is no facade.
  Utils::weekDayForDebug = *n;
  if (auto* facade = dataController::instance) facade->updateAreaArray();
  return debugOutcome::done();
}

// --- Cards -------------------------------------------------------------------

std::optional<double> debugActions::expForLevel(const Card& card, double level) {
  // Level 1 needs no experience, and the index computed below would be negative for it.
  if (level == 1) return 0.0;
  const auto& ceilings = Growth::ceilings(Rarity::rarityAndType(card), card.growthType.view());
  // A level begins one point above the ceiling of the level before it, and level 2 reads index 0.
  // With a ceiling of 100 there, level 2 takes 101 points. A level beyond the table gives nothing,
  // which the caller turns into a refusal.
  const auto k = static_cast<size_t>(level - 2);
  if (k >= ceilings.size()) return std::nullopt;
  return ceilings[k] + 1;
}

double debugActions::rankForLevel(double level) {
  // A bound belongs to the lower rank: 20 gives rank 1, 21 gives rank 2, and everything above 80
  // gives rank 5.
  if (level <= 20) return 1;
  if (level <= 40) return 2;
  if (level <= 60) return 3;
  if (level <= 80) return 4;
  return 5;
}

debugOutcome debugActions::addCardsAtLevel(const CardRows& cards, double level) {
  if (!player()) return debugOutcome::refused(NOT_SIGNED_IN);
  struct NewCard {
    std::shared_ptr<CardOwned> owned;
    double exp;
    bool sinner;
  };
  // The experience is worked out for the whole list before a request is sent, so one card whose
  // table is too short for the level refuses the batch and leaves the player unchanged.
  std::vector<NewCard> made;
  for (const auto& card : cards) {
    auto exp = expForLevel(*card, level);
    if (!exp) return debugOutcome::refused(INVALID_NUMBER);
    made.push_back({card->ownize(0), *exp, rarityIs(*card, "SH")});
  }
  std::vector<std::shared_ptr<CardOwned>> owned;
  for (const auto& m : made) owned.push_back(m.owned);
  // `made` is captured by value because the callback runs after this function has returned. The
  // cards in it are the same shared objects that go into the request.
  auto chain = attempt([&] { return player()->makeCardsOwned2(owned); }).then([made] {
    auto steps = std::make_shared<Utils::SerialSteps>();
    for (const auto& m : made) {
      // A card of rarity "SH" is added but gets no power-up.
      if (m.sinner) continue;
      // The id and the experience are copied into the step, which may run when the loop is long
      // over. It passes `rest` on unchanged, so it adds and drops no steps.
      steps->push_back([id = m.owned->cardOwnedID(), exp = m.exp](const Utils::SerialSteps& rest) {
        return attempt([&] { return player()->powerUp(id, exp, 0, {}, false, false); })
            .then([rest] { return Utils::SerialStepResult{rest, Value()}; });
      });
    }
    return Utils::allThenSerial(steps, std::make_shared<Value::List>()).then([](const Value::List&) {});
  });
  return debugOutcome::sent(chain);
}

debugOutcome debugActions::getCards(const std::string&, const std::string&) {
  CardRows cards;
  for (const char* sid : GET_CARDS) {
    auto card = Card::findOneBySID(sid);
    // One unknown id refuses the whole list before a request is sent.
    if (!card) return debugOutcome::refused(INVALID_CARD);
    cards.push_back(card);
  }
  return addCardsAtLevel(cards, GET_CARDS_LEVEL);
}

debugOutcome debugActions::addEveryCardAtLevel(const std::string& input, const std::string&) {
  auto level = debugInput::whole(input, 1, 99);
  if (!level) return debugOutcome::refused(INVALID_NUMBER);
  const double rank = rankForLevel(*level);
  // The level picks the rank: input 45 gives rank 3, so the cards with `rankNum` 3 are added at
  // level 45. The rarities "ESA" and "SH" are left out here and have their own actions below.
  return addCardsAtLevel(cardsWhere([rank](const Card& c) {
                           return c.rankNum == rank && !rarityIs(c, "ESA") && !rarityIs(c, "SH");
                         }),
                         *level);
}

debugOutcome debugActions::addEveryFodderCard(const std::string&, const std::string&) {
  return makeOwned(cardsWhere([](const Card& c) { return rarityIs(c, "ESA"); }));
}

debugOutcome debugActions::addEverySinnerCard(const std::string&, const std::string&) {
  return makeOwned(cardsWhere([](const Card& c) { return rarityIs(c, "SH"); }));
}

debugOutcome debugActions::trustEveryCard(const std::string&, const std::string&) {
  // `sendEach` tests the player as well, but its argument already reads the player's cards, so the
  // test is needed before the call.
  if (!player()) return debugOutcome::refused(NOT_SIGNED_IN);
  return sendEach(idsOf(player()->cardsOwned().array()),
                  [](const std::string& id) { return player()->trustCard(id, TRUST_POINTS); });
}

debugOutcome debugActions::strengthenMainTeam(const std::string&, const std::string&) {
  if (!player()) return debugOutcome::refused(NOT_SIGNED_IN);
  return sendEach(idsOf(player()->ownedCardsInMainTeam().array()),
                  [](const std::string& id) { return player()->giveExpToCard(id, STRONG_TEAM_EXP); });
}

debugOutcome debugActions::addAutoRun(const std::string&, const std::string&) {
  auto card = Card::findOneBySID(AUTO_RUN_CARD);
  if (!card) return debugOutcome::refused(INVALID_CARD);
  if (!player()) return debugOutcome::refused(NOT_SIGNED_IN);
  auto owned = card->ownize(0);
  // Taken before the request, so the callback needs only the id. The experience is sent once the
  // card has been made; a failed creation skips it.
  const std::string id = owned->cardOwnedID();
  return debugOutcome::sent(attempt([&] { return player()->makeCardsOwned2({owned}); }).then([id] {
    return attempt([&] { return player()->giveExpToCard(id, AUTO_RUN_EXP); });
  }));
}

debugOutcome debugActions::giveLeaderExp(const std::string& input, const std::string&) {
  auto n = debugInput::amount(input);
  if (!n) return debugOutcome::refused(INVALID_NUMBER);
  if (!player()) return debugOutcome::refused(NOT_SIGNED_IN);
  auto leader = player()->leaderCardOfMainTeam();
  if (!leader) return debugOutcome::refused(NO_LEADER);
  const std::string id = leader->cardOwnedID();
  return debugOutcome::sent(attempt([&] { return player()->giveExpToCard(id, *n); }));
}

debugOutcome debugActions::raiseLeaderSkill(const std::string&, const std::string&) {
  if (!player()) return debugOutcome::refused(NOT_SIGNED_IN);
  auto leader = player()->leaderCardOfMainTeam();
  // The maximum is read from the base card, so a leader without one is refused like a missing
  // leader.
  if (!leader || !leader->base()) return debugOutcome::refused(NO_LEADER);
  if (!(leader->skillLevel() < leader->base()->skillLevelMax)) return debugOutcome::refused(AT_MAXIMUM);
  const std::string id = leader->cardOwnedID();
  return debugOutcome::sent(attempt([&] { return player()->makeSkillLevelUp(id); }));
}

debugOutcome debugActions::raiseLeaderSiegeSkill(const std::string&, const std::string&) {
  if (!player()) return debugOutcome::refused(NOT_SIGNED_IN);
  auto leader = player()->leaderCardOfMainTeam();
  if (!leader || !leader->base()) return debugOutcome::refused(NO_LEADER);
  // The siege skill is counted in `partySkillLevel`, with a maximum apart from that of the
  // ordinary skill.
  if (!(leader->partySkillLevel() < leader->base()->partySkillLevelMax)) return debugOutcome::refused(AT_MAXIMUM);
  const std::string id = leader->cardOwnedID();
  return debugOutcome::sent(attempt([&] { return player()->makeSiegeSkillLevelUp(id); }));
}

debugOutcome debugActions::addCardById(const std::string& input, const std::string&) {
  auto card = Card::findOneBySID(debugInput::id(input));
  if (!card) return debugOutcome::refused(INVALID_CARD);
  // `makeOwned` tests the player, so an unknown card is reported first even when nobody is signed
  // in.
  return makeOwned({card});
}

// --- Game controller -------------------------------------------------------

debugOutcome debugActions::finishEvents(const std::string& input, const std::string&) {
  std::vector<std::shared_ptr<StoryEvent>> events;
  // Serves only to spot repeats; the vector keeps the order of the input, so the ids a, b, a give
  // the events a, b.
  std::set<std::string> seen;
  for (const auto& sid : debugInput::ids(input)) {
    auto event = StoryEvent::findOneBySID(sid);
    if (!event) return debugOutcome::refused(INVALID_EVENTS);
    // An event listed twice is finished once.
    if (seen.insert(sid).second) events.push_back(event);
  }
  if (events.empty()) return debugOutcome::refused(NO_EVENTS);
  std::vector<Promise<void>> runs;
  // The events are started in the listed order without waiting for one another, and the result
  // comes once all have settled.
  for (const auto& event : events) runs.push_back(attempt([&] { return host_.eventFinisher().finishAEvent(event); }));
  return debugOutcome::sent(settleAll(std::move(runs)));
}

debugOutcome debugActions::openEveryRoute(const std::string&, const std::string&) {
  std::vector<std::string> sids;
  for (const auto& route : Route::instances()) sids.push_back(route->staticID.str());
  // Routes that are already open are not filtered out; each one gets its request.
  return sendEach(sids, [](const std::string& sid) { return player()->openRoute(sid); });
}

debugOutcome debugActions::openRoute(const std::string& input, const std::string&) {
  const std::string sid = debugInput::id(input);
  if (!Route::findOneBySID(sid)) return debugOutcome::refused(INVALID_ROUTE);
  if (!player()) return debugOutcome::refused(NOT_SIGNED_IN);
  return debugOutcome::sent(attempt([&] { return player()->openRoute(sid); }));
}

debugOutcome debugActions::clearEveryPlace(const std::string&, const std::string&) {
  std::vector<std::string> sids;
  for (const auto& place : Place::instances()) sids.push_back(place->staticID.str());
  // The ids come from `Place` itself, so the lookup that `clearListed` makes is not needed. An
  // empty table succeeds here, while an empty typed list is refused.
  return clearEach(sids);
}

debugOutcome debugActions::clearPlaces(const std::string& input, const std::string&) {
  return clearListed(debugInput::ids(input));
}

debugOutcome debugActions::clearListedPlace(const std::string&, const std::string& param) {
  // The ids come from the entry's own parameter and the typed input is ignored; they pass the same
  // checks as typed ones.
  return clearListed(debugInput::ids(param));
}

}  // namespace qwd
