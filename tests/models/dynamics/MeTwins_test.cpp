// Every modifier call of the signed-in player, run twice from one player
// record: offline through its local twin and against the game-server
// stand-in on loopback. The two own records that result must agree field by
// field, but for the fields each case lists, each with its reason.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DevServer.h"
#include "MailRules.h"
#include "models/ModelManager.h"
#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/Me.h"
#include "models/io/Crypt.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientRails.h"
#include "models/statics/Card.h"
#include "models/statics/SignedInPlayer.h"
#include "models/statics/StoryEvent.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "support/NetFixture.h"
#include "models/dynamics/MeStandInFixture.h"
#include "support/AssetsDir.h"
#include "support/StandIn.h"
#include "support/StoreProof.h"
#include "support/TempDir.h"

namespace {

using platform::Promise;
using platform::Record;
using platform::Value;
using qwd::Me;


// A record as a flat map from a path ("stuffs/potion", "cardObjsOwned/3/
// expTotal") to its value. Absent and null leaves count as missing; a flag
// counts as the number 1 or 0 that the wire carries for it (every reader
// takes either).
void flatten(const Value& v, const std::string& path, std::map<std::string, Value>& out) {
  // A flag returns before the other branches run, so `true` on one side and 1 on the other give
  // the same text when `drift` compares them.
  if (v.isFlag()) {
    out[path] = Value(v.asFlag() ? 1 : 0);
    return;
  }
  if (v.isRecord()) {
    // The top level has an empty path and adds no leading slash: {"stuffs": {"potion": 2}} is
    // stored as "stuffs/potion". An empty record stores nothing, so it compares equal to a missing
    // one.
    for (const auto& [k, child] : v.asRecord()) flatten(child, path.empty() ? k : path + "/" + k, out);
  } else if (v.isList()) {
    const auto& list = v.asList();
    // The index becomes a step of the path, so order counts: the same elements in another order
    // show up as differences at each index that changed.
    for (size_t i = 0; i < list.size(); ++i) flatten(list[i], path + "/" + std::to_string(i), out);
    // Without this entry an empty list would leave no trace and would pass for a missing field.
    // With it, `[]` on one side and nothing on the other is reported.
    if (list.empty()) out[path] = Value(Value::List{});
  } else if (!v.isNullish()) {
    out[path] = v;
  }
}

// `pattern` names `path` or a field above it; "*" stands for one step.
bool covers(const std::string& pattern, const std::string& path) {
  size_t p = 0, q = 0;
  while (p < pattern.size()) {
    const size_t pe = pattern.find('/', p), qe = path.find('/', q);
    const std::string ps = pattern.substr(p, pe == std::string::npos ? std::string::npos : pe - p);
    if (q > path.size()) return false;
    const std::string qs = path.substr(q, qe == std::string::npos ? std::string::npos : qe - q);
    // Steps are compared whole, never by prefix: "money" does not cover "moneyBox", and "*" takes
    // exactly one step, not several.
    if (ps != "*" && ps != qs) return false;
    // The pattern has run out while all its steps matched, so whatever is left of the path lies
    // below the named field: "stuffs" covers "stuffs/potion".
    if (pe == std::string::npos) return true;
    // The path has run out first, so it lies above the named field and is not covered:
    // "record/training1RankCombo" does not excuse a difference at "record" itself.
    if (qe == std::string::npos) return false;
    p = pe + 1;
    q = qe + 1;
  }
  // Reached without a final step to compare, as with an empty pattern, which therefore covers
  // every path. Leave no empty string in a `mayDiffer` list, or the case checks nothing.
  return true;
}

// The paths where the twin's record and the stand-in's differ, outside
// `mayDiffer`.
std::vector<std::string> drift(const Record& twin, const Record& standIn, const std::vector<std::string>& mayDiffer) {
  std::map<std::string, Value> a, b;
  flatten(Value(twin), "", a);
  flatten(Value(standIn), "", b);
  // The paths of both sides are joined, so a field that only one of the records has is looked at
  // too. The set keeps the report sorted and names each path once.
  std::set<std::string> paths;
  for (const auto& [k, v] : a) paths.insert(k);
  for (const auto& [k, v] : b) paths.insert(k);
  std::vector<std::string> out;
  for (const auto& path : paths) {
    const auto x = a.find(path), y = b.find(path);
    // Values are compared as JSON text, so a number and a string that read alike still differ. A
    // path missing on either side can never be the same.
    const bool same = x != a.end() && y != b.end() && x->second.toJson() == y->second.toJson();
    if (same) continue;
    // A difference is dropped as soon as one pattern covers it. The patterns excuse a path
    // completely: neither value is looked at further.
    bool allowed = false;
    for (const auto& m : mayDiffer) allowed = allowed || covers(m, path);
    if (!allowed)
      out.push_back(path + ": twin " + (x == a.end() ? "none" : x->second.toJson()) + ", stand-in " +
                    (y == b.end() ? "none" : y->second.toJson()));
  }
  return out;
}

// One modifier method. `arrange` runs against the stand-in first, so that
// both runs start from a player that can make the call; `call` then runs
// once offline and once online from the record `arrange` left.
struct TwinCase {
  // The text up to the first space or colon must be the method's name, because the coverage test
  // cuts it out there: "acquireItems of crystal shards" counts for `acquireItems`. What follows
  // only tells cases of one method apart.
  const char* name;
  // `other` is the username of the second account, which `signUpBeside` returns. This step must
  // succeed, or the test stops.
  std::function<Promise<void>(const std::string& other)> arrange;
  // Runs twice, each time on a `Me::my` newly built from the same record. Anything made freshly
  // inside it, such as a card, would differ between the runs, so it has to be made beforehand or
  // be listed in `mayDiffer`.
  std::function<Promise<void>(const std::string& other)> call;
  // Fields where the two may differ, and why (in the case's comment).
  std::vector<std::string> mayDiffer = {};
};

// For cases whose player can make the call as it stands; `run` takes the resolved promise as a
// success.
Promise<void> nothing(const std::string&) { return Promise<void>::resolved(); }
// Looks the id up when the step runs. Both runs start from one record, so the same index names the
// same card in each.
std::string cardAt(size_t i) { return Me::my->cardsOwned().array().at(i)->cardOwnedID(); }
std::string place() { return Me::my->position().placeSID; }
// A missing event throws an error that names it, which `run` reports as the case's failure. The
// reference is used after `e` is gone, so the event itself must be kept alive elsewhere, not by
// `e`.
const qwd::StoryEvent& storyEvent(const char* sid) {
  auto e = qwd::StoryEvent::findOneBySID(sid);
  if (!e) throw platform::Error(std::string("the bundled data has no story event ") + sid);
  return *e;
}
// Turns a catalogue id into the id of a card the player holds. When there is none it throws, which
// makes a case fail with a clear message; in a refusal case the "threw" does not pass for the
// rejection that is expected there.
std::string ownedOf(const std::string& cardSID) {
  auto c = Me::my->cardsOwned().find([&](const qwd::CardOwned& o) { return o.cardSID() == cardSID; });
  if (!c) throw platform::Error("the player owns no " + cardSID);
  return c->cardOwnedID();
}
// Cards made once, for both runs alike (the caller makes them, as the
// screens do).
std::shared_ptr<qwd::CardOwned> made(const char* sid) { return qwd::Card::findOneBySID(sid)->ownize(); }

// Cards that `Me` makes itself carry a new id and joining time at every
// call: the two runs make different ones.
const std::vector<std::string> kCardsMadeInside = {"cardObjsOwned/*/cardOwnedID", "cardObjsOwned/*/joinedAtStr"};

// The coverage test builds this table without signing anyone in, so whatever reads `Me::my` has to
// stay inside the lambdas. The cards made at the top need only the catalogue, which the fixture
// loads in `SetUp`.
std::vector<TwinCase> twinCases() {
  // Each card serves one case. The lambdas hold the pointer by value, so arranging, the offline
  // run and the online run all see one object with one id, and these cases need no exemption for
  // ids. A card shared between cases would already be on the account when the second one adds it.
  auto card1 = made("card0001-1"), card2 = made("card0001-1"), card3 = made("card0001-1"),
       card4 = made("card0001-1"), card5 = made("card0001-1"), card6 = made("card0001-1"),
       card7 = made("card0001-1"), card8 = made("card0001-1");
  return {
      // Spending stamina, then the refill by stones and by time.
      {"consumeStamina", nothing, [](auto&) { return Me::my->consumeStamina(2); }},
      {"fillStamina", [](auto&) { return Me::my->consumeStamina(5); }, [](auto&) { return Me::my->fillStamina(3); }},
      {"fillStaminaMaxByCredit",
       [](auto&) { return Me::my->acquireFreeCredits(1).then([] { return Me::my->consumeStamina(1); }); },
       [](auto&) { return Me::my->fillStaminaMaxByCredit(); }},
      {"acquirePremiumCredits", nothing,
       [](auto&) { return Me::my->acquirePremiumCredits(5, testsupport::signedPurchase("magicstone5", "order-twin")); }},
      {"acquireFreeCredits", nothing, [](auto&) { return Me::my->acquireFreeCredits(3); }},
      {"consumeCredits", [](auto&) { return Me::my->acquireFreeCredits(1); },
       [](auto&) { return Me::my->consumeCredits(2); }},
      {"acquireMoney", nothing, [](auto&) { return Me::my->acquireMoney(250); }},
      {"consumeMoney", nothing, [](auto&) { return Me::my->consumeMoney(100); }},
      {"acquireCrystals", nothing, [](auto&) { return Me::my->acquireCrystals(7); }},
      {"consumeCrystals", nothing, [](auto&) { return Me::my->consumeCrystals(2); }},
      {"acquireItems", nothing, [](auto&) { return Me::my->acquireItems(Record{{"potion", 2.0}}); }},
      // A task's reward of crystal shards is the currency the draws spend.
      {"acquireItems of crystal shards", nothing, [](auto&) { return Me::my->acquireItems(Record{{"crystal", 10.0}}); }},
      {"consumeItem", nothing, [](auto&) { return Me::my->consumeItem("potion", 1); }},
      {"extendMemberBoxMax", [](auto&) { return Me::my->acquireFreeCredits(1); },
       [](auto&) { return Me::my->extendMemberBoxMax(5); }},
      {"markTasksCleared", nothing, [](auto&) { return Me::my->markTasksCleared({"task1"}); }},
      {"markTasksPaid", nothing, [](auto&) { return Me::my->markTasksPaid({"task1", "task2"}); }},
      {"markTasksCleared of a paid task", nothing, [](auto&) { return Me::my->markTasksCleared({"task2", "task3"}); }},
      {"markTasksRead", nothing, [](auto&) { return Me::my->markTasksRead({"task1"}); }},
      {"setNickName", nothing, [](auto&) { return Me::my->setNickName("ふたご"); }},
      // The twin does nothing: the greeting is the server's alone.
      {"setGreetingForOthers", nothing, [](auto&) { return Me::my->setGreetingForOthers("こんにちは"); },
       {"greetingForOthers"}},
      {"setPreference", nothing,
       [](auto&) { return Me::my->setPreference(Record{{"staminaFilledNotification", false}}); }},
      {"addKnownEnemies", nothing, [](auto&) { return Me::my->addKnownEnemies({"enemy0001"}); }},
      {"addToCounter", nothing,
       [](auto&) { return Me::my->addToCounter(Me::counterName_defeat, Record{{"enemy1", 2.0}}); }},
      {"initializeCounters", [](auto&) { return Me::my->addToCounter(Me::counterName_defeat, Record{{"enemy2", 1.0}}); },
       [](auto&) { return Me::my->initializeCounters(Me::counterName_defeat, {"enemy1"}); }},
      {"setDifficultyOfTask", nothing, [](auto&) { return Me::my->setDifficultyOfTask(2); }},
      {"setTokenId", nothing, [](auto&) { return Me::my->setTokenId("tokenGcm", "tok-1"); }},
      // The ranks among all players are the server's.
      {"setRecord", nothing, [](auto&) { return Me::my->setRecord("training1", 1, 2, 3, 4, 5); },
       {"record/training1RankCombo", "record/training1RankScore"}},
      // Offline there are no codes: the twin refuses every one, changing
      // nothing; what a code grants is the server's.
      {"useCoupon", nothing,
       [](auto&) -> Promise<void> {
         // The step behaves differently by mode. Online the code is sent and must be accepted.
         // Offline the outcome is turned round: a success becomes an error and a refusal becomes a
         // success, so `run` returns "" only if the twin refused.
         if (qwd::ModelManager::syncRemote) return Me::my->useCoupon("DEVSERVER");
         try {
           return Me::my->useCoupon("DEVSERVER").then(
               []() -> void { throw platform::Error("a campaign code was redeemed offline"); },
               [](const platform::Error&) -> void {});
         } catch (const platform::Error&) {
           // The refusal may also come as a throw instead of a failed promise. Either form counts
           // as the twin having refused.
           return Promise<void>::resolved();
         }
       },
       {"stuffs", "money", "numOfCrystals", "creditsFree", "couponsUsed"}},
      {"saveCurrentPosition",
       [](auto&) {
         // The call resolves with a string, which the empty handler drops to fit the
         // `Promise<void>` of the table. The handlers that take a `bool` elsewhere in the table do
         // the same.
         return Me::my->setCurrentPosition(0, 1).then([](const std::string&) {});
       },
       [](auto&) { return Me::my->saveCurrentPosition(); }},
      {"clearPoint", nothing, [](auto&) { return Me::my->clearPoint(place()); }},
      {"setMissionNum", nothing, [](auto&) { return Me::my->setMissionNum(place(), 2); }},
      {"markEventsPlayed", nothing, [](auto&) { return Me::my->markEventsPlayed({"ev1"}); }},
      {"markEventsOpened", nothing, [](auto&) { return Me::my->markEventsOpened({"ev1", "ev2"}); }},
      {"openRoute", nothing, [](auto&) { return Me::my->openRoute("A1_R3"); }},
      {"markAreaVisited", nothing, [](auto&) { return Me::my->markAreaVisited(Me::my->position().areaSID); }},
      {"setSupportCharacter", nothing, [](auto&) { return Me::my->setSupportCharacter("A1_P1_Bar_radios_01"); }},
      {"registerTrapForUsers", [](auto&) { return Me::my->acquireItems(Record{{"potion", 1.0}}); },
       [](auto&) { return Me::my->registerTrapForUsers(place(), "potion"); }},
      {"registerTrapForEnemies", [](auto&) { return Me::my->acquireItems(Record{{"potion", 1.0}}); },
       [](auto&) { return Me::my->registerTrapForEnemies(place(), "potion", std::nullopt, Record{{"money", 5.0}}); }},
      // The twin does nothing: the robbery is the server's.
      {"bePlundered", [](auto&) { return Me::my->acquireItems(Record{{"potion", 2.0}}); },
       [](const std::string& other) { return Me::my->bePlundered("A1_P3", "potion", 1, other); },
       {"stuffs/potion", "plunderedBy"}},
      // The twin does nothing: the trade is the server's.
      {"doTrade", [](auto&) { return Me::my->acquireMoney(10); },
       [](auto&) { return Me::my->doTrade(Record{{"potion", 1.0}}, Record{{"money", 10.0}}); },
       {"stuffs/potion", "money"}},
      {"sayByeToPartner", nothing, [](const std::string& other) { return Me::my->sayByeToPartner(other, false); }},
      // The thanks after a siege won: nothing of the own record changes, the
      // shards go to the others.
      {"presentCrystals", [](auto&) { return Me::my->clearPoint(place()); },
       [](const std::string& other) { return Me::my->presentCrystals({other}, 30).then([](bool) {}); }},
      {"acquireExp", nothing, [](auto&) { return Me::my->acquireExp(10).then([](bool) {}); }},
      {"reload", nothing, [](auto&) { return Me::reload(); }},

      // Friends and mail.
      {"makeRelationBetween", nothing, [](const std::string& other) { return Me::my->makeRelationBetween(other); }},
      {"markFriendRead", nothing, [](const std::string& other) { return Me::my->markFriendRead(other); }},
      {"markFriendFav", nothing, [](const std::string& other) { return Me::my->markFriendFav(other); }},
      {"unmarkFriendFav", nothing, [](const std::string& other) { return Me::my->unmarkFriendFav(other); }},
      {"removeFriend", nothing, [](const std::string& other) { return Me::my->removeFriend(other); }},
      {"markMessageRead", nothing, [](auto&) { return Me::my->markMessageRead("m3"); }},
      {"hideMessage", nothing, [](auto&) { return Me::my->hideMessage("m1"); }},
      {"markMessageKept", nothing, [](auto&) { return Me::my->markMessageKept("m1"); }},
      {"unmarkMessageKept", [](auto&) { return Me::my->markMessageKept("m2"); },
       [](auto&) { return Me::my->unmarkMessageKept("m1"); }},
      // The mail the stand-in sends with the nickname, the caller's own.
      {"takeMessage", [](auto&) { return Me::my->setNickName("ふたご"); },
       [card1](auto&) {
         // The id is worked out from the username inside the step, since the name is known only
         // once the account has been signed in, after the fixture is set up.
         return Me::my->takeMessage(devserver::MailRules::welcomeID(Me::my->username()), Record{{"potion", 1.0}}, {card1});
       }},

      // Cards.
      {"makeCardsOwned2", nothing, [card2](auto&) { return Me::my->makeCardsOwned2({card2}); }},
      {"makeCardsOwned", nothing,
       [](auto&) { return Me::my->makeCardsOwned({qwd::Card::findOneBySID("card0001-1")}, 5); }, kCardsMadeInside},
      {"lostCardsOwned", [card3](auto&) { return Me::my->makeCardsOwned2({card3}); },
       [card3](auto&) { return Me::my->lostCardsOwned({card3->cardOwnedID()}); }},
      {"sellCards", [card4](auto&) { return Me::my->makeCardsOwned2({card4}); },
       [card4](auto&) { return Me::my->sellCards({card4->cardOwnedID()}); }},
      {"sellItems", [](auto&) { return Me::my->acquireItems(Record{{"potion", 2.0}}); },
       [](auto&) { return Me::my->sellItems("potion", 2); }},
      {"giveExpToCard", nothing, [](auto&) { return Me::my->giveExpToCard(cardAt(0), 10); }},
      {"makeSkillLevelUp", nothing, [](auto&) { return Me::my->makeSkillLevelUp(cardAt(0)); }},
      {"makeSiegeSkillLevelUp", nothing, [](auto&) { return Me::my->makeSiegeSkillLevelUp(cardAt(0)); }},
      {"markCardRead", nothing, [](auto&) { return Me::my->markCardRead(cardAt(0)); }},
      {"markCardsRead", nothing, [](auto&) { return Me::my->markCardsRead({cardAt(1), cardAt(2)}); }},
      {"markCardFav", nothing, [](auto&) { return Me::my->markCardFav(cardAt(0)); }},
      {"unmarkCardFav", nothing, [](auto&) { return Me::my->unmarkCardFav(cardAt(0)); }},
      {"trustCard", nothing, [](auto&) { return Me::my->trustCard(cardAt(0), 100); }},
      {"acquireBonusPoint", nothing, [](auto&) { return Me::my->acquireBonusPoint(cardAt(0), 4); }},
      {"consumeBonusPoint", nothing, [](auto&) { return Me::my->consumeBonusPoint(cardAt(0), 1); }},
      {"assignPointsAdded", nothing,
       [](auto&) {
         // Asks for 1 + 1 = 2 points. The cases above gave the card at this index 4 and took 1
         // back, so at least 3 are there, and the one point of `addPointsToProperties` still fits
         // after it. Asking for more than the card holds would throw, as the refusal table shows.
         return Me::my->assignPointsAdded(cardAt(0), Record{{"strength", 1.0}, {"vitality", 0.0}, {"intelligence", 0.0},
                                                            {"piety", 0.0}, {"agility", 1.0}, {"luck", 0.0}});
       }},
      {"addPointsToProperties", nothing,
       [](auto&) { return Me::my->addPointsToProperties(cardAt(0), Record{{"piety", 1.0}}); }},
      {"powerUp", [card5](auto&) { return Me::my->makeCardsOwned2({card5}); },
       [card5](auto&) { return Me::my->powerUp(cardAt(0), 1, 0, {card5->cardOwnedID()}, true, true); }},
      {"evolveCard", nothing,
       [](auto&) { return Me::my->evolveCard(ownedOf("card0037-1"), "card0038-1", {}, 0); }},
      {"playFreeGacha", [](auto&) { return Me::my->acquireCrystals(3); },
       [card6](auto&) { return Me::my->playFreeGacha({card6}, 3); }},
      {"playPremiumGacha", [](auto&) { return Me::my->acquireFreeCredits(1); },
       [card7](auto&) { return Me::my->playPremiumGacha({card7}, 1); }},

      // Teams.
      {"setCardOwnedAsAMemberOfTheParty", [card8](auto&) { return Me::my->makeCardsOwned2({card8}); },
       [card8](auto&) { return Me::my->setCardOwnedAsAMemberOfTheParty(card8->cardOwnedID(), 0, 5); }},
      {"setTeamAsMain", nothing, [](auto&) { return Me::my->setTeamAsMain(1); }},
      {"breakupTeam", nothing, [](auto&) { return Me::my->breakupTeam(0); }},
      // The twin does nothing: the total kept for the rankings is the server's.
      {"updateTotalValueOfMainTeam", nothing, [](auto&) { return Me::my->updateTotalValueOfMainTeam(); },
       {"totalValueOfMainTeam"}},

      // Runs and story.
      {"clearMission", nothing,
       [](auto&) {
         // The reward holds a card that `Me` makes during the call, so each run has its own. Only
         // the id and joining time of cards are excused; their other fields, and the money, the
         // item and the experience, must still agree.
         return Me::my->clearMission(place(), 1, Record{{"money", 30.0}, {"potion", 1.0}}, {{"card0001-1", 7}}, 20)
             .then([](bool) {});
       },
       kCardsMadeInside},
      {"winBattle", nothing,
       [](auto&) {
         return Me::my->winBattle(place(), Record{{"crystal", 4.0}, {"credit", 1.0}}, {{"card0001-1", 0}}, 15)
             .then([](bool) {});
       },
       kCardsMadeInside},
      {"finishEvent: places, events, trust", nothing,
       [](auto&) { return Me::my->finishEvent(storyEvent("A1_P1_Bar_radios_01")); }},
      {"finishEvent: a route and an item", nothing,
       [](auto&) { return Me::my->finishEvent(storyEvent("A1_P5_B_beletto_01")); }},
  };
}

// A change the game server refuses, run offline and against the stand-in
// from one record, as the twin cases are: both refuse it alike, through the
// promise with the same failure, and leave the record as it was. A guard
// throws at once in both modes instead. `arrange` runs against the
// stand-in first.
struct RefusalCase {
  // Only a label for the trace. Unlike the name of a `TwinCase` it is not cut up for the coverage
  // test, so its wording is free.
  const char* name;
  // Must succeed, or the test stops before the refusal is tried. What it changes stays on the
  // account for the cases that follow.
  std::function<Promise<void>(const std::string& other)> arrange;
  // Must fail in both modes. Amounts such as `Me::my->money + 1` are worked out inside it, from
  // the player of the current run, so they go one past what is held whatever the account has.
  std::function<Promise<void>(const std::string& other)> call;
  // `Refused` wants a promise that fails, so an outcome that begins with "rejected: ". `Guarded`
  // wants the call itself to throw, so the outcome "threw". A new case is taken as `Refused`
  // unless it says otherwise.
  enum class Expect { Refused, Guarded } expect = Expect::Refused;
};

// An id given to no card, used to show that a call refuses it and does not pass over it in
// silence.
std::string notOwned() { return "nobody-s-card"; }
double held(const char* kind) { return Me::my->getQuantityByItemType(kind); }
// Teams are numbered from 0, so the count itself is the first number past the last team: with 3
// teams the valid ones are 0 to 2, and 3 must be refused.
size_t teamCount() { return Me::my->teamsOwned().teams.size(); }
// The first member of the team at index 0. The refusal cases never succeed in changing teams, so
// this stays the same card for every case that asks for it.
std::string memberOfMainTeam() { return Me::my->teamsOwned().teams.at(0).at(0); }
// Spends every magic stone held.
Promise<void> noStones(const std::string&) { return Me::my->consumeCredits(Me::my->credits()); }

std::vector<RefusalCase> refusalCases() {
  using E = RefusalCase::Expect;
  // Two cards, because `fav` gets marked as a favourite. Using it as the material of `powerUp` too
  // would give that call a second reason to be refused.
  auto spare = made("card0001-1"), fav = made("card0001-1");
  // Refused calls leave nothing behind, but the arranging steps add up on the one account. After
  // the first `noStones` the player has 0 stones, so the second one spends 0 and must still
  // succeed, and the later `playPremiumGacha` asks for 0 + 1 = 1.
  return {
      // Spending more than is held.
      {"consumeStamina beyond the stamina", nothing, [](auto&) { return Me::my->consumeStamina(Me::my->stamina + 1); }},
      {"consumeMoney beyond the money", nothing, [](auto&) { return Me::my->consumeMoney(Me::my->money + 1); }},
      {"consumeCrystals beyond the shards", nothing,
       [](auto&) { return Me::my->consumeCrystals(Me::my->numOfCrystals() + 1); }},
      {"consumeCredits beyond the stones", nothing, [](auto&) { return Me::my->consumeCredits(Me::my->credits() + 1); }},
      {"consumeItem beyond the items", nothing, [](auto&) { return Me::my->consumeItem("potion", held("potion") + 1); }},
      {"sellItems beyond the items", nothing, [](auto&) { return Me::my->sellItems("potion", held("potion") + 1); }},
      {"doTrade beyond the money", nothing,
       [](auto&) { return Me::my->doTrade(Record{{"potion", 1.0}}, Record{{"money", Me::my->money + 1}}); }},
      {"fillStaminaMaxByCredit without a stone", [](auto& o) { return Me::my->consumeStamina(1).then([&o] { return noStones(o); }); },
       [](auto&) { return Me::my->fillStaminaMaxByCredit(); }},
      {"extendMemberBoxMax without a stone", noStones, [](auto&) { return Me::my->extendMemberBoxMax(5); }},
      {"consumeBonusPoint beyond the points", nothing,
       [](auto&) {
         // The card is looked up by an id just read from the same list, so it is found and can be
         // used directly. With 3 points on it the call asks for 4.
         return Me::my->consumeBonusPoint(cardAt(0), Me::my->cardsOwned().findOneByID(cardAt(0))->bonusPoint() + 1);
       }},
      {"registerTrapForUsers without the trap", nothing,
       [](auto&) { return Me::my->registerTrapForUsers(place(), "trap_box"); }},
      {"registerTrapForEnemies without the trap", nothing,
       [](auto&) { return Me::my->registerTrapForEnemies(place(), "monster_trap", std::nullopt, Record{}); }},

      // What the player does not have.
      {"markCardRead of a card not owned", nothing, [](auto&) { return Me::my->markCardRead(notOwned()); }},
      {"giveExpToCard of a card not owned", nothing, [](auto&) { return Me::my->giveExpToCard(notOwned(), 5); }},
      {"makeSkillLevelUp of a card not owned", nothing, [](auto&) { return Me::my->makeSkillLevelUp(notOwned()); }},
      {"acquireBonusPoint of a card not owned", nothing, [](auto&) { return Me::my->acquireBonusPoint(notOwned(), 1); }},
      {"setTeamAsMain of a team past the last", nothing,
       [](auto&) { return Me::my->setTeamAsMain(static_cast<double>(teamCount())); }},
      {"breakupTeam of a team past the last", nothing,
       [](auto&) { return Me::my->breakupTeam(static_cast<double>(teamCount())); }},
      {"markFriendRead of one who is no friend", nothing,
       [](const std::string& other) { return Me::my->markFriendRead(other); }},
      {"markFriendFav of one who is no friend", nothing,
       [](const std::string& other) { return Me::my->markFriendFav(other); }},
      {"makeRelationBetween with oneself", nothing,
       [](auto&) { return Me::my->makeRelationBetween(Me::my->username()); }},
      {"clearPoint of a place not in the situation", nothing, [](auto&) { return Me::my->clearPoint("A9_P9"); }},
      {"setMissionNum of a place not in the situation", nothing,
       [](auto&) { return Me::my->setMissionNum("A9_P9", 1); }},
      {"openRoute of a route not in the situation", nothing, [](auto&) { return Me::my->openRoute("A9_R9"); }},
      {"markAreaVisited of an area not in the situation", nothing, [](auto&) { return Me::my->markAreaVisited("A9"); }},
      {"clearMission of a place not in the situation", nothing,
       [](auto&) { return Me::my->clearMission("A9_P9", 1, Record{{"money", 5.0}}, {}, 5).then([](bool) {}); }},

      // Cards that cannot be given up.
      {"sellCards of a team member", nothing, [](auto&) { return Me::my->sellCards({memberOfMainTeam()}); }},
      {"sellCards of a favourite",
       [fav](auto&) { return Me::my->makeCardsOwned2({fav}).then([fav] { return Me::my->markCardFav(fav->cardOwnedID()); }); },
       [fav](auto&) { return Me::my->sellCards({fav->cardOwnedID()}); }},
      {"sellCards of a card not owned", nothing, [](auto&) { return Me::my->sellCards({notOwned()}, 0); }},
      {"lostCardsOwned of a team member", nothing, [](auto&) { return Me::my->lostCardsOwned({memberOfMainTeam()}); }},
      // (Without material and without money it is the developer menu's grant.)
      {"powerUp without material", [](auto&) { return Me::my->acquireMoney(10); },
       [](auto&) { return Me::my->powerUp(cardAt(0), 1, 1, {}, false, false); }},
      {"powerUp with the card as its own material", nothing,
       [](auto&) { return Me::my->powerUp(cardAt(0), 1, 0, {cardAt(0)}, false, false); }},
      {"powerUp with a material named twice", [spare](auto&) { return Me::my->makeCardsOwned2({spare}); },
       [spare](auto&) {
         // The spare was added to the account while arranging, so the player does own it. The
         // repeated id is what is left to refuse: one card must not count as two materials.
         return Me::my->powerUp(cardAt(0), 1, 0, {spare->cardOwnedID(), spare->cardOwnedID()}, false, false);
       }},
      {"evolveCard consuming the card itself", nothing,
       [](auto&) { return Me::my->evolveCard(ownedOf("card0037-1"), "card0038-1", {ownedOf("card0037-1")}, 0); }},

      // Values out of bounds.
      {"setNickName empty", nothing, [](auto&) { return Me::my->setNickName(""); }},
      {"setNickName of 21 characters", nothing, [](auto&) { return Me::my->setNickName("あいうえおかきくけこさしすせそたちつてとな"); }},
      {"setGreetingForOthers of 69 characters", nothing,
       [](auto&) { return Me::my->setGreetingForOthers(std::string(69, 'a')); }},
      {"setDifficultyOfTask below 1", nothing, [](auto&) { return Me::my->setDifficultyOfTask(-1); }},

      // Guards: thrown at once, before any request, in both modes.
      {"playFreeGacha beyond the shards", nothing,
       [](auto&) { return Me::my->playFreeGacha({}, Me::my->numOfCrystals() + 1); }, E::Guarded},
      {"playPremiumGacha beyond the stones", nothing,
       [](auto&) { return Me::my->playPremiumGacha({}, Me::my->credits() + 1); }, E::Guarded},
      {"powerUp beyond the money", nothing,
       [](auto&) { return Me::my->powerUp(cardAt(0), 1, Me::my->money + 1, {}, false, false); }, E::Guarded},
      {"evolveCard beyond the money", nothing,
       [](auto&) { return Me::my->evolveCard(cardAt(0), "card0038-1", {}, Me::my->money + 1); }, E::Guarded},
      {"setCardOwnedAsAMemberOfTheParty at place 6", nothing,
       [](auto&) { return Me::my->setCardOwnedAsAMemberOfTheParty(cardAt(0), 0, 6); }, E::Guarded},
      {"assignPointsAdded beyond the points", nothing,
       [](auto&) {
         // Puts every point the card has and one more into a single property: with 0 points it
         // asks for 1. The guard compares the sum asked for with what the card holds before
         // anything is sent.
         return Me::my->assignPointsAdded(
             cardAt(0), Record{{"luck", Me::my->cardsOwned().findOneByID(cardAt(0))->bonusPoint() + 1}});
       },
       E::Guarded},
      {"registerTrapForUsers where one is set",
       [](auto&) {
         // Gets one trap and sets it at the current place, so that the tested call finds the place
         // taken. The trap stays set afterwards, so this case has to come after
         // "registerTrapForUsers without the trap", which would otherwise meet this guard and
         // throw where a rejection is expected.
         return Me::my->acquireItems(Record{{"trap_box", 1.0}}).then([] {
           return Me::my->registerTrapForUsers(place(), "trap_box");
         });
       },
       [](auto&) { return Me::my->registerTrapForUsers(place(), "trap_box"); }, E::Guarded},
  };
}

// The modifier methods Me declares: those of its modifier section, and
// `reload`.
std::set<std::string> modifierMethods() {
  // Reads the header as text from the source tree, found next to the assets folder. If it cannot
  // be opened the text is empty, neither marker is found, and the empty set makes the coverage
  // test fail on its size check.
  std::ifstream in(qwd::test::assetsDir().parent_path() / "src" / "models" / "dynamics" / "Me.h");
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  // A search that starts at `npos` finds nothing, so a missing first marker also leaves `to` at
  // `npos`, and both can be checked together afterwards. Renaming either marker in the header
  // breaks this lookup.
  const size_t from = all.find("// --- Modifier methods"), to = all.find("using StaminaListener", from);
  if (from == std::string::npos || to == std::string::npos) return {};
  const std::string section = all.substr(from, to - from);
  // Captures the name between the result type and the opening bracket: "platform::Promise<void>
  // consumeMoney(" gives "consumeMoney". The type inside the angle brackets must hold no `>` of
  // its own for the method to be found.
  static const std::regex method(R"(platform::Promise<[^>]*>\s+(\w+)\()");
  std::set<std::string> out{"reload"};
  for (auto it = std::sregex_iterator(section.begin(), section.end(), method); it != std::sregex_iterator(); ++it)
    out.insert(it->str(1));
  return out;
}

class MeTwinsTest : public testplayers::MeStandInFixture {
 protected:
  void TearDown() override {
    // The flag is shared by the whole program and both table tests leave it on. It is switched off
    // here, not at the end of each test, so that a test that stops early at a failed assertion
    // resets it too.
    qwd::ModelManager::syncRemote = false;
    MeStandInFixture::TearDown();
  }
  // Makes a second account on the stand-in (the other player of the cases),
  // then signs a new one in; returns the second one's username.
  std::string signUpBeside() {
    httplib::Client plain("127.0.0.1", server->port());
    auto created = plain.Post("/v1/users/create",
                              qwd::Crypt::encryptSimple(Value(Record{{"password", "12345678"}}).toJson()),
                              "text/plain");
    // The checks here are `EXPECT`s because gtest's `ASSERT` macros return without a value and do
    // not compile in a function that returns a string. The code therefore goes on after a failure
    // and has to cope with it, as the next statement does when there is no response.
    EXPECT_TRUE(created);
    const std::string other =
        created ? Value::fromJson(qwd::Crypt::decryptSimple(created->body))["_id"].textOr("") : "";
    EXPECT_FALSE(other.empty());
    // The order is fixed: the account must exist before the login, and the login's answer is the
    // record from which `createInstance` builds `Me::my`. Each promise is settled before the next
    // call begins.
    auto account = Me::initialize();
    EXPECT_TRUE(settle(account));
    EXPECT_TRUE(account.isFulfilled()) << account.error().message();
    auto raw = Me::login();
    EXPECT_TRUE(settle(raw));
    EXPECT_TRUE(raw.isFulfilled()) << raw.error().message();
    // The value is read only after a success. After a failed login no player is built, and the
    // checks above have already recorded the failure.
    if (raw.isFulfilled()) Me::createInstance(raw.value().asRecord());
    return other;
  }
  // How `step` ends: "threw", "rejected: <message> <status>" or "" when it
  // succeeded (or did not settle).
  std::string outcome(const std::function<Promise<void>()>& step) {
    // Declared outside the `try` so that it can still be awaited below; the resolved start value
    // is only a placeholder until `step` returns its own promise.
    Promise<void> p = Promise<void>::resolved();
    try {
      p = step();
    } catch (const platform::Error&) {
      // The message is left out, so two guards count as alike when both throw, whatever their
      // wording. A rejection is stricter: its text and status are part of the outcome.
      return "threw";
    }
    // This text equals neither "threw" nor anything that begins with "rejected: ", so a call that
    // hangs fails the case whichever outcome it expects.
    if (!settle(p)) return "did not settle";
    if (p.isRejected()) return "rejected: " + p.error().message() + " " + p.error().detail()["status"].textOr("");
    return "";
  }
  // Runs `step`, returning its failure or "".
  std::string run(const std::function<Promise<void>()>& step) {
    // Works as `outcome` does, but keeps the message of a throw and the whole detail of a
    // rejection: the result is compared only with "", and otherwise printed to explain what went
    // wrong.
    Promise<void> p = Promise<void>::resolved();
    try {
      p = step();
    } catch (const platform::Error& e) {
      return "threw: " + e.message();
    }
    if (!settle(p)) return "did not settle";
    if (p.isRejected()) return "rejected: " + p.error().message() + " " + p.error().detail().toJson();
    return "";
  }
};

TEST_F(MeTwinsTest, TheTableHasACaseForEveryModifierMethod) {
  const auto methods = modifierMethods();
  // Guards against an empty success: if the section were not found, the loop at the end would have
  // nothing to check and the test would pass.
  ASSERT_GT(methods.size(), 60u) << "the modifier section of Me.h was not found";
  std::set<std::string> covered;
  for (const auto& c : twinCases()) {
    const std::string name = c.name;
    // "finishEvent: a route and an item" is cut to "finishEvent". A name with neither a space nor
    // a colon is kept whole, since `find_first_of` then gives `npos`.
    covered.insert(name.substr(0, name.find_first_of(": ")));
  }
  // Checks one direction only: a method without a case fails, while a case whose name is no method
  // of the header goes unnoticed here.
  for (const auto& m : methods) EXPECT_TRUE(covered.count(m)) << m << " has no twin case";
}

TEST_F(MeTwinsTest, EveryLocalTwinLeavesTheRecordTheStandInLeaves) {
  const std::string other = signUpBeside();

  for (const TwinCase& c : twinCases()) {

    SCOPED_TRACE(c.name);
    qwd::ModelManager::syncRemote = true;
    ASSERT_EQ(run([&] { return c.arrange(other); }), "") << "arranging";
    // Taken after arranging and kept as a copy, because both runs below build their player from
    // it.
    const Record start = Me::my->ownRecord();

    qwd::ModelManager::syncRemote = false;
    Me::createInstance(start);
    ASSERT_EQ(run([&] { return c.call(other); }), "") << "offline";
    const Record twin = Me::my->ownRecord();

    qwd::ModelManager::syncRemote = true;
    Me::createInstance(start);
    ASSERT_EQ(run([&] { return c.call(other); }), "") << "against the stand-in";
    const Record standIn = Me::my->ownRecord();

    // Differences are added as failures without ending the test, so one run lists them for all
    // cases. A step that fails outright ends it instead, because later cases build on what it
    // should have left.
    for (const auto& d : drift(twin, standIn, c.mayDiffer)) ADD_FAILURE() << d;
  }
}

TEST_F(MeTwinsTest, EveryLocalTwinRefusesWhatTheStandInRefusesAndChangesNothing) {
  const std::string other = signUpBeside();
  for (const RefusalCase& c : refusalCases()) {
    SCOPED_TRACE(c.name);
    qwd::ModelManager::syncRemote = true;
    ASSERT_EQ(run([&] { return c.arrange(other); }), "") << "arranging";
    const Record start = Me::my->ownRecord();
    platform::LogCapture quiet;

    std::string outcomes[2];
    for (const bool online : {false, true}) {
      SCOPED_TRACE(online ? "against the stand-in" : "offline");
      qwd::ModelManager::syncRemote = online;
      // Each mode gets a player of its own built from `start`, so a change that slips through in
      // the offline run cannot colour the online one.
      Me::createInstance(start);
      // Taken after `createInstance`, which replaces `Me::my`. The check below compares identity,
      // not content: a call that swaps in a new player fails even if all the fields are equal.
      const auto before = Me::my;
      outcomes[online] = outcome([&] { return c.call(other); });
      EXPECT_EQ(Me::my, before) << "a refusal builds no new player";
      // The list of exemptions is empty, so any field that changed is a failure, in either mode.
      for (const auto& d : drift(start, Me::my->ownRecord(), {})) ADD_FAILURE() << d;
    }
    if (c.expect == RefusalCase::Expect::Guarded) {
      EXPECT_EQ(outcomes[0], "threw");
    } else {
      // `rfind` with position 0 tests for a prefix. A call that wrongly succeeds gives "", where
      // the search returns `npos`, and so fails here.
      EXPECT_EQ(outcomes[0].rfind("rejected: ", 0), 0u) << outcomes[0];
    }
    EXPECT_EQ(outcomes[0], outcomes[1]) << "offline and online fail alike";
  }
}

}  // namespace
