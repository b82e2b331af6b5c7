// The facade's construction, sign-in completion, stamina by time and the
// daily rebuild: against the stand-in, and with the server call caught in
// front of it where a test needs to hold or fail one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FacadeFixture.h"
#include "models/ModelManager.h"
#include "models/io/LocalKVS.h"
#include "models/io/RESTClientRails.h"
#include "platform/core/Error.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Log.h"

namespace {

using devserver::FaultSwitch;
using platform::Date;
using platform::Deferred;
using platform::Promise;
using platform::Record;
using platform::Value;
using qwd::dataController;
using qwd::LocalKVS;
using qwd::Me;

// In milliseconds, the unit of Date::ms, so that elapsed times can be taken straight from a date.
constexpr int64_t kMinute = 60 * 1000;

class LoginTest : public testfacade::FacadeFixture {
 protected:
  // The calendar time now (the manual clock's wall time).
  Date now() const { return Date{clock.wallMs()}; }
  // Takes local calendar fields, so tests about midnight or the day of the month can be written as
  // dates. The seconds are set to 0.
  void setWall(int year, int month, int day, int hour, int minute) {
    clock.setWallMs(platform::localMs(year, month, day, hour, minute, 0));
  }
  // Writes the same key the facade uses, so a test can pretend that the last refill was any length
  // of time ago. filledAt reads it back.
  void storeFilledAt(Date when) { LocalKVS::save(dataController::LAST_TIME_OF_FILLING, Value(when)); }
  Value filledAt() { return LocalKVS::load(dataController::LAST_TIME_OF_FILLING); }

  // The player in memory with this much stamina.
  void withStamina(double stamina) {
    // Starts from the current player's record so that everything but the stamina is kept. It needs
    // a signed-in player.
    Record own = Me::my->ownRecord();
    own.set("stamina", stamina);
    become(own);
  }
  // Read from the player in memory each time, so expectations follow that player's maximum and
  // hold no fixed number.
  double staminaMax() const { return Me::my->staminaMax; }

  // Every modifier call is caught: its path and payload are kept and it
  // settles as `reply` says (the player stays as it is).
  struct Sent {
    std::string path;
    Record payload;
  };
  std::vector<Sent> sent;
  // Calls kept open by Reply::Hold, in the order they were made. A test settles them by index.
  std::vector<Deferred<std::shared_ptr<Me>>> held;
  // Read at each call, so a test can change the outcome between two calls without installing the
  // catcher again.
  enum class Reply { Succeed, Fail, Hold } reply = Reply::Succeed;
  void catchCalls() {
    Me::modifier = [this](const std::string& path, const Record& payload) {
      // Recorded before the outcome is chosen, so refused and held calls count as sent too.
      sent.push_back({path, payload});
      if (reply == Reply::Fail) return Promise<std::shared_ptr<Me>>::rejected(platform::Error("refused"));
      if (reply == Reply::Hold) {
        held.emplace_back();
        return held.back().promise();
      }
      // Answers with the player unchanged, so a refill that succeeds here raises no stamina. Later
      // expectations must start from the same stamina.
      return Promise<std::shared_ptr<Me>>::resolved(Me::my);
    };
  }
};

// The constructor must throw while a facade exists, and its failure must leave the static pointer
// on the first one.
TEST_F(LoginTest, ASecondFacadeIsRefusedAndTheFirstStays) {
  dataController* first = dataController::instance;
  ASSERT_EQ(first, facade.get());
  // Written with try and catch because the message itself is checked; EXPECT_THROW would check the
  // type alone.
  try {
    dataController second({});
    FAIL() << "a second facade was made";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.message(), "dataControllerは1回しかnewできません");
  }
  EXPECT_EQ(dataController::instance, first);
  EXPECT_EQ(dataController::getInstance(), first);
}

TEST_F(LoginTest, TheCoreTablesAndSortContexts) {
  // A sort order belongs to one context: nothing is known before it is saved, and saving it for
  // "item_list" leaves "mail_list" without one.
  EXPECT_EQ(dataController::getSortConfig("item_list"), std::nullopt);
  dataController::saveSortConfig("lvheight", "item_list");
  EXPECT_EQ(dataController::getSortConfig("item_list"), "lvheight");
  EXPECT_EQ(dataController::getSortConfig("mail_list"), std::nullopt);

  const std::pair<const char*, std::optional<std::string>> labels[] = {
      {"ESA", "強化用兵士"}, {"ESA2", "強化用兵士"}, {"N", "兵士"}, {"SSR", "兵士"}, {"SH", "罪人"}, {"MON", std::nullopt}, {"", std::nullopt}};
  // Both ESA symbols share one label, rarities such as N and SSR share another and SH has its own.
  // A symbol that stands for no card label gives nullopt.
  for (const auto& [symbol, label] : labels) EXPECT_EQ(dataController::symbol2Name(symbol), label) << symbol;

  EXPECT_EQ(dataController::getLevelParams("fighter", "N", 10), std::vector<double>(6, 0.0));
  // No sign-in happens in this test, so the event arrays must be filled without a player.
  ASSERT_EQ(facade->itemsEventArray.size(), 2u);
  EXPECT_EQ(facade->itemsEventArray[1].itemSID, "sp_potion");
  EXPECT_EQ(facade->itemsEventArray[1].mc, "sp_potionMc");
  ASSERT_EQ(facade->cardsEventArray.size(), 2u);
  EXPECT_EQ(facade->cardsEventArray[0].num, 3);
  EXPECT_EQ(facade->cardsEventArray[1].mc, "soliderCardBase");
}

TEST_F(LoginTest, SignInBuildsThePlayerCountsMailAndSendsTheToken) {
  const std::string token = "device-token";
  bool deactivated = false;
  // The hooks are positional: the first switches the stamina notification off, the second returns
  // the push token, and the last two mark the start and end of a busy phase. Empty ones may be
  // left out.
  facade->setShellHooks({[&] { deactivated = true; }, [&] { return std::optional<std::string>(token); }, {}, {}});
  EXPECT_EQ(facade->my(), nullptr);
  auto account = newAccount();
  auto done = facade->onLogin(account);
  ASSERT_TRUE(settle(done));
  ASSERT_TRUE(done.isFulfilled()) << done.error().message();
  EXPECT_TRUE(done.value());
  ASSERT_TRUE(facade->my());
  EXPECT_EQ(facade->my(), Me::my);
  EXPECT_FALSE(deactivated) << "an absent preference leaves the notification on";
  EXPECT_EQ(facade->numOfNewMessages(), 0);
  bool tokenSent = false;
  for (const auto& call : server->calls())
    if (call.path == "users/setTokenId") tokenSent = call.payload["tokenGcm"] == Value(token);
  EXPECT_TRUE(tokenSent);
  // With no stored time there is nothing to measure from, so sign-in stores the present one.
  EXPECT_TRUE(filledAt().isDate()) << "the first refill check starts the clock";
}

// The first sign-in has no preference saved. The switch is then stored through the server, and
// signing in again with the player's own record carries it to the check that calls the hook.
TEST_F(LoginTest, TheStaminaPreferenceSwitchedOffDeactivatesTheNotification) {
  bool deactivated = false;
  facade->setShellHooks({[&] { deactivated = true; }, {}, {}, {}});
  signIn();
  auto off = facade->setStaminaNotification(false);
  ASSERT_TRUE(settle(off));
  ASSERT_TRUE(off.isFulfilled()) << off.error().message();
  EXPECT_EQ(Me::my->preference.get("staminaFilledNotification"), Value(false));
  auto again = facade->onLogin(Me::my->ownRecord());
  ASSERT_TRUE(settle(again));
  EXPECT_TRUE(deactivated);
}

TEST_F(LoginTest, ThePreferenceSwitchesSendTheirKeys) {
  signIn();
  catchCalls();
  ASSERT_TRUE(settle(facade->setStaminaNotification(true)));
  ASSERT_TRUE(settle(facade->setMessageNotification(false)));
  ASSERT_TRUE(settle(facade->setRankingNotification(true)));
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].path, "users/setPreference");
  // The whole payload is compared: a switch sends its own key alone, so setting one does not
  // resend the other two.
  EXPECT_EQ(Value(sent[0].payload), Value(Record{{"preference", Record{{"staminaFilledNotification", true}}}}));
  EXPECT_EQ(Value(sent[1].payload), Value(Record{{"preference", Record{{"messageArrivalNotification", false}}}}));
  EXPECT_EQ(Value(sent[2].payload), Value(Record{{"preference", Record{{"recordRankedNotification", true}}}}));
}

TEST_F(LoginTest, WithoutATokenNothingIsSentAndALateTokenIsSentOnArrival) {
  std::optional<std::string> token;
  // The hook captures the variable by reference, so the value assigned later is what the facade
  // gets when it asks again.
  facade->setShellHooks({{}, [&] { return token; }, {}, {}});
  signIn();
  // Sign-in must still succeed without a token and must not send an empty one in its place.
  for (const auto& call : server->calls()) EXPECT_NE(call.path, "users/setTokenId");
  token = "late-token";
  // The caller passes no token; the facade fetches it through the hook and sends it.
  auto arrived = facade->pushTokenArrived();
  ASSERT_TRUE(settle(arrived));
  ASSERT_TRUE(arrived.isFulfilled());
  EXPECT_EQ(Me::my->ownRecord().get("tokenGcm"), Value("late-token"));
}

TEST_F(LoginTest, ANewSignInEmptiesTheCacheAndAttachesTheFacadeOnce) {
  signIn();
  const auto record = Me::my->ownRecord();
  // Building the team list now fills the cache, which gives the next sign-in something old to
  // drop.
  auto teams = valueOf(facade->partyDataArray());
  ASSERT_FALSE(teams.empty());
  // A second account on the same device (a device transfer): nothing of the
  // first survives.
  auto other = newAccount();
  auto second = facade->onLogin(other);
  ASSERT_TRUE(settle(second));
  ASSERT_TRUE(second.isFulfilled()) << second.error().message();
  auto now = valueOf(facade->partyDataArray());
  ASSERT_FALSE(now.empty());
  // Different owned-card ids show that the teams were built from the new player and not taken from
  // the cache.
  EXPECT_NE(now[0][0].cardOwnedID, teams[0][0].cardOwnedID);

  // The retry of the same sign-in attaches nothing more: one modifier call
  // empties the cache once.
  auto third = facade->onLogin(other);
  ASSERT_TRUE(settle(third));
  // playerChanges goes up once per modifier call for each attachment. Had the repeated sign-ins
  // attached the facade again, the one call below would raise it by more than 1.
  const uint64_t changes = facade->playerChanges();
  ASSERT_TRUE(settle(Me::my->markCardRead(Me::my->cardsOwned().array()[0]->cardOwnedID())));
  EXPECT_EQ(facade->playerChanges(), changes + 1);
}

// Walks sign-in through its steps, breaking one at a time: the player, the mail count, the refill,
// the token. Each fault is armed for one call, so the next attempt passes that step without any
// clearing.
TEST_F(LoginTest, AFailureAtEachStepRejectsAndARetryWithTheSameRecordSucceeds) {
  std::optional<std::string> token = "tok";
  facade->setShellHooks({{}, [&] { return token; }, {}, {}});
  auto account = newAccount();
  platform::LogCapture quiet;

  // 1. The record does not build: no player.
  Record broken = account;
  // An owned card whose kind is missing from the master data makes building the player fail before
  // any later step.
  broken.set("cardObjsOwned", Value::List{Value(Record{{"cardOwnedID", "x"}, {"cardSID", "no-such-card"}})});
  auto p1 = facade->onLogin(broken);
  ASSERT_TRUE(settle(p1));
  EXPECT_TRUE(p1.isRejected());
  EXPECT_EQ(Me::my, nullptr);

  // 2. The mail count fails.
  server->faults().set(FaultSwitch::Kind::NG, "messages", 1);
  auto p2 = facade->onLogin(account);
  ASSERT_TRUE(settle(p2));
  EXPECT_TRUE(p2.isRejected());
  ASSERT_TRUE(Me::my) << "the player built stays";

  // 3. The refill fails: the clock keeps its time.
  const Date start = now();
  // 30 minutes are worth 3 points. With stamina at 0 the maximum cannot cut them short, so the
  // total granted can be checked exactly at the end.
  storeFilledAt(Date{start.ms - 30 * kMinute});
  Record tired = account;
  tired.set("stamina", 0.0);
  server->faults().set(FaultSwitch::Kind::NG, "users/fillStamina", 1);
  auto p3 = facade->onLogin(tired);
  ASSERT_TRUE(settle(p3));
  EXPECT_TRUE(p3.isRejected());
  // Moving the clock before the server agreed would lose the 3 points for good.
  EXPECT_EQ(filledAt(), Value(Date{start.ms - 30 * kMinute}));

  // 4. The token fails.
  server->faults().set(FaultSwitch::Kind::NG, "users/setTokenId", 1);
  // In this attempt the refill succeeds and moves the clock, and just the token call is refused.
  // The points are therefore already granted when sign-in is rejected.
  auto p4 = facade->onLogin(tired);
  ASSERT_TRUE(settle(p4));
  EXPECT_TRUE(p4.isRejected());

  // The retry runs every step; the points of the 30 minutes were granted once.
  auto retry = facade->onLogin(Me::my->ownRecord());
  ASSERT_TRUE(settle(retry));
  ASSERT_TRUE(retry.isFulfilled()) << retry.error().message();
  std::vector<Value> granted;
  for (const auto& call : server->calls())
    if (call.path == "users/fillStamina" && call.outcome == "ok") granted.push_back(call.payload["num"]);
  // Refused calls are filtered out by their outcome, which leaves one grant of 30 / 10 = 3 points.
  EXPECT_EQ(granted, std::vector<Value>{Value(3)});
  EXPECT_EQ(Me::my->ownRecord().get("tokenGcm"), Value("tok"));
}

TEST_F(LoginTest, WithoutServerSyncAnUnreadableMailCollectionIsAnEmptyMailbox) {
  auto account = newAccount();
  // The endpoint and the sync flag are static and would outlast the test, so the old endpoint is
  // kept for restoring.
  const std::string staticBefore = qwd::RESTClientRails::endpointStatic;
  qwd::ModelManager::syncRemote = false;
  qwd::RESTClientRails::endpointStatic = "http://127.0.0.1:1/collections/";
  platform::LogCapture quiet;
  auto done = facade->onLogin(account);
  // The result is stored and both settings are put back before the first assertion. A failing
  // ASSERT returns from the test at once and would leave the changed settings to the tests after
  // it.
  const bool settled = settle(done);
  qwd::RESTClientRails::endpointStatic = staticBefore;
  qwd::ModelManager::syncRemote = true;
  ASSERT_TRUE(settled);
  // With syncRemote on, a failed mail count rejects the sign-in, as the test of each step shows.
  // With it off the same step must count 0 and go on.
  ASSERT_TRUE(done.isFulfilled()) << done.error().message();
  EXPECT_EQ(facade->numOfNewMessages(), 0);
  ASSERT_TRUE(Me::my);
}

// Points are the elapsed time divided by ten minutes, rounded down and capped at what is missing:
// 47 minutes give 4, and 120 minutes at 2 below the top give 2 and not 12. After a refill the
// clock jumps to the present, so the 7 minutes left over from 47 are dropped. Short of ten minutes
// it stays, so that the time goes on adding up.
TEST_F(LoginTest, StaminaComesBackOnePointPerWholeTenMinutes) {
  signIn();
  catchCalls();
  struct Case {
    const char* name;
    double stamina;  // below 0: that much below the maximum (-0.0 ... at it)
    int64_t elapsedMs;  // -1: no clock stored yet
    std::optional<double> points;  // none: nothing sent
    bool clockMoves;
  } cases[] = {
      {"first check ever", 3, -1, std::nullopt, true},
      {"at the maximum", 0, 50 * kMinute, std::nullopt, true},
      {"9 min 59 s", 3, 10 * kMinute - 1000, std::nullopt, false},
      {"10 min exactly", 3, 10 * kMinute, 1, true},
      {"47 min", 3, 47 * kMinute, 4, true},
      {"2 h from 2 below the top", -2, 120 * kMinute, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    // This row is found by its name, because its 0 would otherwise be taken as a stamina of 0.
    const bool atTop = std::string(c.name) == "at the maximum";
    // A negative entry counts down from the maximum, so -2 becomes the maximum minus 2; other
    // entries are the stamina itself.
    withStamina(atTop ? staminaMax() : c.stamina < 0 ? staminaMax() + c.stamina : c.stamina);
    // Taken once, before the refill, so the stored time can be compared exactly with it or with
    // the earlier time.
    const Date t = now();
    if (c.elapsedMs < 0) LocalKVS::remove(dataController::LAST_TIME_OF_FILLING);
    else storeFilledAt(Date{t.ms - c.elapsedMs});
    auto p = facade->fillStaminaEveryTenMinutes();
    ASSERT_TRUE(settle(p));
    ASSERT_TRUE(p.isFulfilled());
    if (c.points) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].path, "users/fillStamina");
      EXPECT_EQ(Value(sent[0].payload), Value(Record{{"num", *c.points}}));
    } else {
      EXPECT_TRUE(sent.empty());
    }
    // At the maximum the clock moves too, although nothing is sent. Time spent at full stamina
    // must not turn into points later.
    if (c.clockMoves) EXPECT_EQ(filledAt(), Value(t));
    else EXPECT_EQ(filledAt(), Value(Date{t.ms - c.elapsedMs}));
  }
}

TEST_F(LoginTest, ARefillAcrossMidnightAndOneWhileTheAppWasAway) {
  signIn();
  catchCalls();
  withStamina(0);
  setWall(2026, 3, 1, 0, 15);
  // From 23:55 on 28 February to 0:15 on 1 March 2026 is 20 minutes, hence 2 points. Comparing the
  // minutes or the day alone would go wrong here.
  storeFilledAt(Date{platform::localMs(2026, 2, 28, 23, 55, 0)});
  ASSERT_TRUE(settle(facade->fillStaminaEveryTenMinutes()));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Value(sent[0].payload), Value(Record{{"num", 2}}));

  // Away for a week: capped at what is missing.
  sent.clear();
  withStamina(1);
  // A week would be worth 1008 points. With stamina at 1, just the maximum minus 1 may be asked
  // for, rounded down to whole points.
  storeFilledAt(Date{now().ms - 7 * 24 * 60 * kMinute});
  ASSERT_TRUE(settle(facade->fillStaminaEveryTenMinutes()));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Value(sent[0].payload), Value(Record{{"num", std::floor(staminaMax() - 1)}}));
}

TEST_F(LoginTest, AFailedRefillOffersTheSamePointsAgain) {
  signIn();
  catchCalls();
  withStamina(0);
  const Date t = now();
  // 25 minutes are worth 2 points. The refusal must leave the stored time alone, so the second try
  // at the same moment sends the same payload.
  storeFilledAt(Date{t.ms - 25 * kMinute});
  reply = Reply::Fail;
  auto failed = facade->fillStaminaEveryTenMinutes();
  ASSERT_TRUE(settle(failed));
  EXPECT_TRUE(failed.isRejected());
  EXPECT_EQ(filledAt(), Value(Date{t.ms - 25 * kMinute}));
  reply = Reply::Succeed;
  ASSERT_TRUE(settle(facade->fillStaminaEveryTenMinutes()));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Value(sent[1].payload), Value(sent[0].payload));
}

TEST_F(LoginTest, OnlyOneRefillRunsAtATime) {
  signIn();
  catchCalls();
  withStamina(0);
  storeFilledAt(Date{now().ms - 35 * kMinute});
  // The first call stays open, so the second refill starts while the stored time is still the old
  // one and 35 minutes still seem due.
  reply = Reply::Hold;
  auto tick = facade->fillStaminaEveryTenMinutes();
  auto signInRefill = facade->fillStaminaEveryTenMinutes();
  // Runs whatever is pending without waiting for the refills, which cannot settle while the call
  // is held.
  loop.drain();
  EXPECT_EQ(sent.size(), 1u) << "the second refill would count the same minutes";
  ASSERT_EQ(held.size(), 1u);
  held[0].resolve(Me::my);
  ASSERT_TRUE(settle(tick));
  ASSERT_TRUE(settle(signInRefill));
  // The refill that found another one running is fulfilled, not rejected, so a sign-in that meets
  // a running refill does not fail.
  EXPECT_TRUE(signInRefill.isFulfilled());
  // Once it has settled the next refill may start (nothing to add now).
  reply = Reply::Succeed;
  ASSERT_TRUE(settle(facade->fillStaminaEveryTenMinutes()));
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(LoginTest, TheAreaListIsRebuiltWhenTheDayOfTheMonthDiffers) {
  // Goes up when a busy phase starts and down when it ends, so 0 at the end means that the two
  // hooks were called in pairs.
  int busy = 0;
  facade->setShellHooks({{}, {}, [&] { ++busy; }, [&] { --busy; }});
  auto updated = [] { return LocalKVS::load(dataController::LAST_TIME_OF_UPDATING); };
  setWall(2026, 1, 31, 10, 0);
  facade->updateAreaArrayDaily();
  EXPECT_EQ(updated(), Value(now())) << "the first check only stores the time";
  // Kept for the second check, where an unchanged stored time is the sign that no rebuild took
  // place.
  const Value january = updated();
  setWall(2026, 3, 31, 9, 0);
  facade->updateAreaArrayDaily();
  EXPECT_EQ(updated(), january) << "31 March after 31 January: the same day of the month";
  // Midnight itself already belongs to the new day: day 1 differs from the stored 31, so the list
  // is rebuilt and the time moves on.
  setWall(2026, 4, 1, 0, 0);
  facade->updateAreaArrayDaily();
  EXPECT_EQ(updated(), Value(now()));
  EXPECT_EQ(busy, 0);
}

}  // namespace
