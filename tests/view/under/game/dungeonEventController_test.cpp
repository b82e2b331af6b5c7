// The step events of the exploration page on the headless stage and the
// manual clock, against the game-server stand-in: walkers, other players,
// soldiers, boxes, travellers, the robbery, the doll and the job mastery
// counter, each stepped through its dialogs with scripted rolls.
#include "view/under/game/dungeonEventController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "DungeonFixture.h"
#include "utils/StepRules.h"
#include "utils/gestureSprite.h"

namespace {

using devserver::FaultSwitch;
using platform::Value;
using qwd::dungeonEventController;
using qwd::game_dungeons;
using qwd::Me;
using qwd::StepRules;
using qwd::TempStore;

// Drives the step events of the exploration page from the call on the engine to the moment the
// page takes steps again. A test signs in, opens the page through start(), scripts the rolls and
// calls one event. It then answers the dialogs by the text on the stage, which this depth-first
// search finds while passing over hidden children. The results are read from the run state, the
// player's data and the recorded requests. Several tests make one request fail, so that the retry
// must finish the event without doing its work twice.
const platform::TextField* textWith(const platform::DisplayObject& root, const std::string& text) {
  if (auto* t = dynamic_cast<const platform::TextField*>(&root); t && t->text().find(text) != std::string::npos)
    return t;
  if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&root))
    for (const auto& child : c->children())
      if (child->visible())
        if (auto* found = textWith(*child, text)) return found;
  return nullptr;
}

StepRules::Member member(const char* style, double luck, double agility, double intelligence, double piety) {
  return {style, luck, agility, intelligence, piety};
}

class StepEventsTest : public testgame::DungeonFixture {
 protected:
  // The values are used from the front, one per roll. A test that leaves this empty also claims
  // that its event rolls nothing.
  std::deque<int> rolls;

  // A quest at the place, the page opened and ready, the rolls scripted
  // (a roll past the script fails the test) and the team's attributes set.
  void start(const std::string& placeSID, StepRules::Team team) {
    ASSERT_NO_FATAL_FAILURE(openPage(placeSID, std::nullopt, 5));
    // The page and its engine become ready separately, so both are awaited before the team and the
    // rolls are put in.
    ASSERT_TRUE(until([&] { return page->takesSteps() && page->engine()->ready(); }, 60000)) << "the page sets up";
    ASSERT_TRUE(gestureOf(*clip)) << "the tap area";
    page->engine()->setTeam(std::move(team));
    // The failure is recorded without stopping, because a fatal assertion cannot stand in a
    // function that returns a value. The 99 lets the event run on to an end.
    page->engine()->rolls = [this] {
      if (rolls.empty()) {
        ADD_FAILURE() << "a roll past the script";
        return 99;
      }
      const int r = rolls.front();
      rolls.pop_front();
      return r;
    };
  }
  // The engine, with the tap area switched off as the page does before it
  // calls an event operation (the event gives it back at its end).
  dungeonEventController& engine() {
    if (auto tapArea = gestureOf(*clip)) tapArea->setMouseEnabled(false);
    return *page->engine();
  }
  // Looks at each child before going down into it and returns null when the tree holds no tap
  // area.
  static std::shared_ptr<platform::DisplayObject> gestureOf(const platform::DisplayObjectContainer& root) {
    for (const auto& c : root.children()) {
      if (std::dynamic_pointer_cast<qwd::gestureSprite>(c)) return c;
      if (auto* inner = dynamic_cast<const platform::DisplayObjectContainer*>(c.get()))
        if (auto found = gestureOf(*inner)) return found;
    }
    return nullptr;
  }
  // The next holder choice over `count` holders takes the first.
  void firstHolderNext(size_t count) {
    // Tries seeds from 1 upwards until the first draw, times the count, falls below 1; for three
    // holders that is a draw under one third. The engine gets the same seed and so repeats that
    // draw. Call this right before the event, since another draw in between would use the value
    // up.
    for (uint32_t seed = 1;; ++seed) {
      platform::SeededRandom r(seed);
      if (r.next() * static_cast<double>(count) < 1) {
        engine().random().reseed(seed);
        return;
      }
    }
  }
  const platform::TextField* showing(const std::string& text) const { return textWith(*stage, text); }
  bool waitFor(const std::string& text) { return until([&] { return showing(text) != nullptr; }); }
  // The fatal checks leave only this helper, so a test goes on after a missing button and fails at
  // its next wait.
  void tap(const std::string& button) {
    auto box = testsupport::dialogBox(*clip);
    ASSERT_TRUE(box) << "no dialog open";
    auto b = box->findChild(button);
    ASSERT_TRUE(b) << button;
    const auto r = b->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
    loop.advance(10);
  }
  // A dialog without buttons closes on a tap anywhere.
  void tapAnywhere() {
    driver.tapAt(320, 300);
    loop.advance(10);
  }
  // The page refuses steps while an event is open, so taking them again is the sign that the event
  // has given control back.
  bool ended() { return until([&] { return page->takesSteps(); }); }
  // Counts only the requests that went through. The tests set this against callsOf, which lists
  // failed attempts too.
  size_t ok(const std::string& path) {
    size_t n = 0;
    for (const auto& c : server->calls()) n += c.path == path && c.outcome == "ok";
    return n;
  }
};

// --- Walkers and other players ----------------------------------------------

TEST_F(StepEventsTest, ARefusedWalkerEndsTheStepAtNoCost) {
  signIn();
  ASSERT_NO_FATAL_FAILURE(start("A1_P2", {member("knight", 10, 10, 10, 10)}));
  // Full values are set beforehand, so that any cost would show at the end.
  TempStore::spArray = {100, 100, 100, 100, 100, 100};
  engine().hitWalker();
  ASSERT_TRUE(waitFor("何者かが前方にいます。"));
  EXPECT_TRUE(holdsSymbol(*clip, "walkerMc"));
  tap("btn1");
  ASSERT_TRUE(ended());
  EXPECT_FALSE(holdsSymbol(*clip, "walkerMc"));
  EXPECT_EQ(TempStore::spArray, (std::vector<double>(6, 100)));
}

TEST_F(StepEventsTest, AStrangerIsMetAndOneFriendRequestGoesOutDespiteAFailure) {
  signIn();
  ASSERT_NO_FATAL_FAILURE(start("A1_P2", {member("knight", 10, 10, 10, 10)}));
  rolls = {0};  // below friend_hit_num: another player
  engine().hitWalker();
  ASSERT_TRUE(waitFor("何者かが前方にいます。"));
  tap("btn0");
  // The greeting of the player the stand-in offers, a dialog without buttons.
  ASSERT_TRUE(until([&] { return testsupport::dialogBox(*clip) != nullptr; }));
  ASSERT_EQ(callsOf("player/loadRequestables").size(), 1u);
  tapAnywhere();
  ASSERT_TRUE(waitFor("と遭遇しました。"));
  EXPECT_TRUE(showing("友人の申請をしますか？"));
  server->faults().set(FaultSwitch::Kind::Empty5xx, "messages/send", 1);
  tap("btn0");
  ASSERT_TRUE(until([&] { return shell.retry != nullptr; }));
  // The failed request must not release the page: the step ends only after the retry has been
  // tapped and has succeeded.
  EXPECT_FALSE(page->takesSteps()) << "the event stays open until the request goes through";
  ASSERT_TRUE(shell.tapRetry()) << "no retry dialog";
  ASSERT_TRUE(ended());
  EXPECT_EQ(ok("messages/send"), 1u) << "one friend request";
  // The last entry is the repeated request, so this looks at what the retry sent.
  EXPECT_EQ(callsOf("messages/send").back().payload["subject"], Value("友人申し込み"));
}

TEST_F(StepEventsTest, InADungeonAPlayerIsMetAtOnceAndMayBeLeft) {
  signIn();
  ASSERT_NO_FATAL_FAILURE(start("A1_P3", {member("knight", 10, 10, 10, 10)}));
  // No roll is scripted for this test, so a roll on the way to the meeting would fail it. In the
  // place of the test before, the same event needs one.
  engine().hitWalker();
  EXPECT_TRUE(holdsSymbol(*clip, "walkerMc"));
  ASSERT_TRUE(until([&] { return testsupport::dialogBox(*clip) != nullptr; }));
  EXPECT_FALSE(showing("近寄りますか")) << "no approach question in a dungeon";
  tapAnywhere();
  ASSERT_TRUE(waitFor("友人の申請をしますか？"));
  tap("btn1");
  ASSERT_TRUE(ended());
  EXPECT_FALSE(holdsSymbol(*clip, "walkerMc"));
  EXPECT_EQ(callsOf("messages/send").size(), 0u);
}

// --- Soldiers ---------------------------------------------------------------

TEST_F(StepEventsTest, ANoticedSoldierIsRecruitedThroughARetryAndJoinsTheCardBox) {
  signIn();
  // Rank 1: rate 30 + 40 = 70; retry chance 60 / 1 / 50 × 100 = 120.
  ASSERT_NO_FATAL_FAILURE(start("A1_P2", {member("knight", 30, 0, 0, 40), member("priest", 60, 0, 0, 0)}));
  // Approach: a soldier; the recruitment fails, the retry chance (40) holds,
  // the second try succeeds.
  rolls = {99, 90, 10, 0};
  engine().hitWalker();
  ASSERT_TRUE(waitFor("何者かが前方にいます。"));
  tap("btn0");
  ASSERT_TRUE(waitFor("兵士が前方にいます。"));
  EXPECT_TRUE(showing("勧誘確率:") != nullptr);
  EXPECT_EQ(page->engine()->soldierP, 70);
  tap("btn0");
  // The text grows by dots while the party tries, and after 3.5 seconds three have been added.
  loop.advance(3500);
  EXPECT_TRUE(showing("仲間が兵士の勧誘中…・・・"));
  // The second scripted roll, 90, is not below the rate of 70, so the first try fails.
  ASSERT_TRUE(waitFor("勧誘は成功しなかった…。"));
  // The same button now accepts another try. The roll of 10 passes the retry check, and the 0 lies
  // below the rate.
  tap("btn0");
  ASSERT_TRUE(waitFor("兵士の勧誘が成功した！"));
  ASSERT_TRUE(ended());
  // The soldier's fortune draws a card most times (else an item, which the
  // soldier does not bring): a card drawn is made owned once.
  EXPECT_LE(ok("card/makeOwned"), 1u);
  EXPECT_FALSE(holdsSymbol(*clip, "soliderCardBase")) << "the scouted card has dropped in and gone";
}

TEST_F(StepEventsTest, ARefusedSoldierCostsEverySp) {
  signIn();
  ASSERT_NO_FATAL_FAILURE(start("A1_P2", {member("knight", 90, 0, 0, 150)}));
  // All six values start at 120, so the zeros at the end come from the refusal. The refused walker
  // and the refused box leave them as they are.
  TempStore::spArray = std::vector<double>(6, 120);
  rolls = {99};
  engine().hitWalker();
  ASSERT_TRUE(waitFor("何者かが前方にいます。"));
  tap("btn0");
  ASSERT_TRUE(waitFor("勧誘確率:"));
  tap("btn1");
  ASSERT_TRUE(ended());
  EXPECT_EQ(TempStore::spArray, std::vector<double>(6, 0));
}

// --- Boxes, travellers and the robbery ---------------------------------------

TEST_F(StepEventsTest, AnOpenedBoxFillsTheRunLootAndRaisesTheThiefsCounterOnce) {
  signIn();
  ASSERT_NO_FATAL_FAILURE(start("A1_P3", {member("thief", 60, 90, 120, 0)}));
  rolls = {0};
  // One roll is scripted, so a successful opening must take exactly one; a second would fail the
  // test.
  engine().hitBox();
  ASSERT_TRUE(waitFor("開錠確率:"));
  EXPECT_EQ(page->engine()->boxP, 100) << "rank 1: (120 + 90) / 1, at most 100";
  tap("btn0");
  ASSERT_TRUE(waitFor("仲間が宝箱の開錠中…"));
  // The loot is drawn, and an opened box may turn out empty, so either text is accepted.
  ASSERT_TRUE(until([&] { return showing("宝箱を開錠した!") || showing(StepRules::BOX_EMPTY); }));
  ASSERT_TRUE(ended());
  if (!showing(StepRules::BOX_EMPTY)) {
    EXPECT_TRUE(TempStore::stock.isStocked());
  }
  // The counter may be confirmed after the step has ended, so it is awaited rather than read at
  // once.
  ASSERT_TRUE(until([&] { return ok("users/addToCounter") == 1; }));
  EXPECT_EQ(callsOf("users/addToCounter").front().payload["id2numberToBeAdded"]["stepUp/thief"], Value(1.0));
  EXPECT_EQ((*TempStore::countersOfCurrentMission.numOfEachDungeonEventsDone)["stepUp/thief"], 0)
      << "the confirmed count leaves the run's tally";
}

TEST_F(StepEventsTest, ARefusedBoxEndsAtNoCost) {
  signIn();
  ASSERT_NO_FATAL_FAILURE(start("A1_P3", {member("fighter", 10, 10, 10, 10)}));
  TempStore::spArray = std::vector<double>(6, 50);
  engine().hitBox();
  ASSERT_TRUE(waitFor("開錠確率:"));
  tap("btn1");
  ASSERT_TRUE(ended());
  EXPECT_EQ(TempStore::spArray, std::vector<double>(6, 50));
  EXPECT_FALSE(TempStore::stock.isStocked());
}

TEST_F(StepEventsTest, AFailedBoxFiresItsTrapAndARetriedRobberyTakesOneItem) {
  signIn();
  // The potions make sure that there is something to steal.
  auto stocked = Me::my->acquireItems({{"potion", 3.0}});
  ASSERT_TRUE(settle(stocked));
  ASSERT_TRUE(stocked.isFulfilled());
  // Adds up the pieces of every item kind, because the robbery may take any of them. The total
  // falls by one whichever it is.
  const auto pieces = [] {
    double n = 0;
    for (const auto& kind : Me::my->getAllItemTypeSIDsOwned()) n += Me::my->getQuantityByItemType(kind);
    return n;
  };
  const double held = pieces();
  ASSERT_NO_FATAL_FAILURE(start("A1_P3", {member("fighter", 0, 10, 0, 0)}));
  // Open fails (rate 10), no retry (no thief), the robbery check fails.
  rolls = {50, 0, 99};
  server->faults().set(FaultSwitch::Kind::Empty5xx, "users/bePlundered", 1);
  // This reseeds the engine's generator, so it stands directly before the event that makes the
  // choice.
  firstHolderNext(3);  // the box with the fire arrows, not the alarm
  engine().hitBox();
  ASSERT_TRUE(waitFor("開錠確率:"));
  tap("btn0");
  ASSERT_TRUE(waitFor("ダメージを受けた!"));
  ASSERT_TRUE(until([&] { return shell.retry != nullptr; })) << "the first robbery request fails";
  ASSERT_TRUE(shell.tapRetry()) << "no retry dialog";
  // The figure may have come and gone between two looks at the stage, so the text that follows it
  // counts as well.
  ASSERT_TRUE(until([&] { return holdsSymbol(*clip, "robbedMc") || showing("を奪われた"); }));
  ASSERT_TRUE(waitFor("を奪われた……。"));
  EXPECT_TRUE(showing("何者か")) << "nobody's trap is known here";
  tapAnywhere();
  ASSERT_TRUE(ended());
  const auto robbed = callsOf("users/bePlundered");
  ASSERT_EQ(robbed.size(), 2u);
  EXPECT_FALSE(robbed[1].payload.asRecord().has("username"));
  // Two requests were sent and one took effect, which agrees with the single missing piece below.
  EXPECT_EQ(ok("users/bePlundered"), 1u);
  EXPECT_EQ(pieces(), held - 1) << "one piece is gone";
}

TEST_F(StepEventsTest, ATravellerNegotiatedGivesLootWithoutACounter) {
  signIn();
  // A thief is in the team on purpose: an opened box raises this job's counter, while a success
  // with a traveller must not.
  ASSERT_NO_FATAL_FAILURE(start("A1_P2", {member("priest", 50, 0, 0, 100), member("thief", 60, 90, 120, 0)}));
  rolls = {0};
  engine().hitTraveler();
  ASSERT_TRUE(waitFor("交渉成功確率:"));
  EXPECT_EQ(page->engine()->travelerP, 100);
  tap("btn0");
  ASSERT_TRUE(until([&] { return showing("交渉が成立したようだ!") != nullptr; }));
  ASSERT_TRUE(ended());
  // Three more seconds pass before the count, so that a request sent late would still be noticed.
  loop.advance(3000);
  EXPECT_EQ(callsOf("users/addToCounter").size(), 0u) << "a traveller raises no counter";
}

TEST_F(StepEventsTest, AFloorWithoutHoldersEndsTheStep) {
  signIn();
  ASSERT_NO_FATAL_FAILURE(start("A1_P3", {member("thief", 60, 90, 120, 0)}));
  TempStore::mission_num = 99;  // past the last floor: no holders at all
  engine().hitBox();
  ASSERT_TRUE(ended());
  EXPECT_EQ(page->engine()->accidentLevel, 0u);
}

// --- The doll -----------------------------------------------------------------

// --- The job mastery counter with the bundled tasks -------------------------

// The bundled data holds one special step-up task, the thief's (5 raises);
// the fighter's step-up task is a standard one of the second difficulty,
// settled by the pipeline but never shown as a banner.
TEST_F(StepEventsTest, TheMasteryBannerShowsForTheThiefsCurrentTaskAndTheTaskIsPaid) {
  signIn();
  // Four raises are confirmed on the server before the page opens, one short of the border of 5.
  ASSERT_TRUE(settle(Me::my->addToCounter(Me::counterName_general, {{"stepUp/thief", 4}})));
  ASSERT_NO_FATAL_FAILURE(start("A1_P3", {member("thief", 60, 90, 120, 0)}));
  ASSERT_FALSE(Me::my->hasTaskCleared("task-sp-2"));
  // The preparation above has posted to the same path, so the checks count from here and not from
  // zero.
  const size_t sent = ok("users/addToCounter");
  engine().showStepUpCount("thief", "", 1);
  ASSERT_TRUE(showing("盗賊の極み")) << "the job's name and the mastery";
  EXPECT_TRUE(showing("5 / 5")) << "the confirmed 4 and this run's first against the border";
  // Read before the clock moves, while the banner is still up: the display comes first and the
  // request after it.
  EXPECT_EQ(ok("users/addToCounter"), sent) << "the counter goes once the banner has faded";
  ASSERT_TRUE(until([&] { return Me::my->hasTaskCleared("task-sp-2"); })) << "the pipeline settles the task";
  EXPECT_FALSE(showing("盗賊の極み")) << "the banner has gone";
  EXPECT_EQ(ok("users/addToCounter"), sent + 1);
  // The confirmed raise leaves the run's tally, otherwise it would be counted both there and in
  // the player's own counter.
  EXPECT_EQ((*TempStore::countersOfCurrentMission.numOfEachDungeonEventsDone)["stepUp/thief"], 0);
}

TEST_F(StepEventsTest, WithoutACurrentStepUpTaskTheCounterIsSentAndTheTasksSettledWithoutABanner) {
  signIn();
  ASSERT_TRUE(settle(Me::my->setDifficultyOfTask(2)));
  ASSERT_TRUE(settle(Me::my->markEventsPlayed({"A1_P1_Bar_radios_01"})));
  // Nine raises are confirmed, so the one added below makes ten, after which the task is settled.
  ASSERT_TRUE(settle(Me::my->addToCounter(Me::counterName_general, {{"stepUp/fighter", 9}})));
  ASSERT_NO_FATAL_FAILURE(start("A1_P3", {member("fighter", 10, 10, 10, 10)}));
  // The border is not a number when the job has no current step-up task. NaN equals nothing, not
  // even itself, so it must be tested with isnan.
  ASSERT_TRUE(std::isnan(facade->getCurrentStepUpBorder("fighter"))) << "no special step-up task of the fighter";
  const size_t sent = ok("users/addToCounter");
  engine().showStepUpCount("fighter", "", 1);
  EXPECT_FALSE(showing("戦士の極み"));
  ASSERT_TRUE(until([&] { return ok("users/addToCounter") == sent + 1; }));
  EXPECT_EQ(callsOf("users/addToCounter").back().payload["id2numberToBeAdded"]["stepUp/fighter"], Value(1.0));
  ASSERT_TRUE(until([&] { return Me::my->hasTaskCleared("task-2-6"); })) << "the standard step-up task is settled";
  // Asked once right after the call and again here, so a banner that came up late and stayed would
  // be caught too.
  EXPECT_FALSE(showing("戦士の極み"));
}

TEST_F(StepEventsTest, TheDollsLossIsSentOnceThroughARetry) {
  signIn();
  ASSERT_NO_FATAL_FAILURE(start("A1_P3", {}));
  // Brings the money to exactly 700 from either side: 1000 would lose 300, and 200 would gain 500.
  auto set = Me::my->money > 700 ? Me::my->consumeMoney(Me::my->money - 700) : Me::my->acquireMoney(700 - Me::my->money);
  ASSERT_TRUE(settle(set));
  ASSERT_EQ(Me::my->money, 700);
  // Setting the amount may itself have used this path, so the count is taken only now.
  const size_t before = ok("money/consume");
  server->faults().set(FaultSwitch::Kind::Empty5xx, "money/consume", 1);
  auto lost = engine().dollLostMoneyAction();
  ASSERT_TRUE(until([&] { return shell.retry != nullptr; })) << "a failed call shows the retry dialog";
  ASSERT_TRUE(shell.tapRetry()) << "no retry dialog";
  ASSERT_TRUE(settle(lost));
  ASSERT_TRUE(lost.isFulfilled());
  // The loss is drawn, and both amounts are possible here. The checks that follow therefore
  // compare with the value the promise delivers instead of a fixed number.
  EXPECT_TRUE(lost.value() == 500 || lost.value() == 700) << lost.value();
  EXPECT_EQ(Me::my->money, 700 - lost.value());
  const auto sent = callsOf("money/consume");
  EXPECT_EQ(sent.back().payload["num"], Value(lost.value())) << "the retry sends the same amount";
  EXPECT_EQ(ok("money/consume"), before + 1) << "the loss is taken once";
}

}  // namespace
