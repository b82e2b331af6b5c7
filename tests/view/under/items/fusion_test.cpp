// The fusion on the manual clock: the page's outcome, the movie and the
// sending after it, offline and against the stand-in with a lost reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardTabFixture.h"
#include "models/statics/Config.h"
#include "platform/core/RandomSource.h"
#include "support/LayoutCheck.h"
#include "utils/commentUtil.h"
#include "view/under/items/mix.h"
#include "view/under/items/parameterController.h"
#include "view/under/items/powerup.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::Me;

// A whole fusion takes three pages in turn, and what one decides reaches the next through the
// Record taken from handed(). The tests carry that record over by hand, closing each page before
// opening the next.
class Fusion : public testitems::CardTabFixture {
 protected:
  // No task is due: the fusion settles without task sheets.
  void SetUp() override {
    // The base is set up first and its tasks are then replaced by none; a test that needs a task
    // calls useTasks again before signing in.
    CardTabFixture::SetUp();
    useTasks({});
  }
  void TearDown() override {
    // The seed belongs to a source shared by the whole process, so a seeded test would otherwise
    // decide the draws of those that run after it.
    platform::RandomSource::useMachine();
    CardTabFixture::TearDown();
  }
  // Leaves no page open and makes references to the old one invalid; the caller opens the next.
  void reopen() {
    page->endVisit();
    page->closeContents();
    page.reset();
    clip->removeFromParent();
  }
  // Plays the movie page through with the parameters the fusion page
  // handed on, and returns the parameters it hands back.
  Record playMovie(const Record& handed) {
    // Closes the fusion page itself, so the caller's reference to it is dead from here on. The
    // movie page stays open on return, and the caller needs another reopen() before the fusion
    // page can be opened again.
    reopen();
    auto& m = open<qwd::mix>("mixPage", handed);
    // The non-fatal form is needed because the function returns a value, and GoogleTest's ASSERT
    // macros work only in functions returning void.
    EXPECT_TRUE(until([&] { return m.playing(); }));
    EXPECT_TRUE(until([&] { return lastCall() == testsupport::pageChange(qwd::Pages::powerup); }, 30000));
    // The parameter has the same name as the fixture's method and hides it, hence the explicit
    // this.
    return this->handed();
  }
};

// Seeds of the client's random source for which the fusion's excellent draw
// (1 in 10) misses and hits.
constexpr uint32_t kDrawMisses = 1, kDrawHits = 25;

TEST_F(Fusion, ThePageDecidesTheMovieShowsAndTheReturnSends) {
  signInOffline(player());
  // Seeded right before the page opens. The outcome depends on how many numbers are drawn before
  // the excellent draw, so a new draw on the way there can call for other seeds.
  platform::RandomSource::useSeed(kDrawMisses);
  const std::string target = "alice-o1";  // a level-1 knight of the dark
  auto& p = openReady<qwd::powerup>("powerupPage", Record{{"select_item_type", "power_list_select"},
                                                         {"select_item_id", target},
                                                         {"power_selected_list", Value::List{kTrainee1}}});
  // A water trainee of level 1 gives its 100 to a dark knight unchanged.
  EXPECT_EQ(driver.text("powerupPage.get_exp"), "100");
  EXPECT_EQ(driver.text("powerupPage.cost_money"), "30");
  EXPECT_EQ(driver.text("powerupPage.select"), "再選択する");
  EXPECT_EQ(driver.label("powerupPage.item0"), "selected");
  EXPECT_EQ(driver.label("powerupPage.item1"), "normal");
  EXPECT_TRUE(clip->child("mixBtn")->visible());
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, "cards-fusion"));
  // A missing value becomes -1 and fails the next check. The number is kept because a fusion that
  // is not excellent must hand on the same levels the page showed before the tap.
  const double levels = p.params().get("levelUpNum").numberOr(-1);
  EXPECT_GT(levels, 0);
  driver.tap("powerupPage.mixBtn");
  ASSERT_EQ(lastCall(), testsupport::pageChange(qwd::Pages::mix));
  const Record decided = handed();
  EXPECT_EQ(decided.get("excellent"), Value(false));
  const double exp = decided.get("totalGetExp").numberOr(0);
  EXPECT_EQ(exp, 100);
  EXPECT_EQ(decided.get("levelUpNum"), Value(levels));

  const Record back = playMovie(decided);
  EXPECT_EQ(back.get("completedMixup"), Value(true));
  // Experience and money are read after the movie and before the page returns, so the differences
  // below are the work of the second visit alone.
  const double expBefore = Me::my->cardsOwned().findOneByID(target)->expTotal();
  const double money = Me::my->money;
  reopen();
  open<qwd::powerup>("powerupPage", back);
  // Waits for the sending as well as the set-up, because this visit starts with completedMixup in
  // its parameters.
  ASSERT_TRUE(until([&] { return static_cast<qwd::powerup*>(page.get())->ready(); }));
  EXPECT_EQ(Me::my->cardsOwned().findOneByID(target)->expTotal(), expBefore + exp);
  EXPECT_FALSE(Me::my->cardsOwned().findOneByID(kTrainee1)) << "the fodder is consumed";
  EXPECT_EQ(Me::my->money, money - 30);
  auto& shown = *static_cast<qwd::powerup*>(page.get());
  // With the list emptied and the completed mark removed, the page's parameters no longer describe
  // a finished fusion that could be sent again.
  EXPECT_EQ(shown.params().get("power_selected_list"), Value(Value::List{}));
  EXPECT_TRUE(shown.params().get("completedMixup").isAbsent());
  EXPECT_FALSE(clip->child("mixBtn")->visible()) << "no fodder now";
  ASSERT_TRUE(shown.bonusBox()) << "the levels gained left bonus points";
  EXPECT_TRUE(shown.bonusBox()->isOpen());
}

// The fusion counts its fodder under the general counter's
// "trainingConsumingCounter" ("users/addToCounter"); a task judged by that
// counter is completed and paid once it reaches the target, and the counter
// starts again.
TEST_F(Fusion, TheFodderIsCountedForTheTasksThatJudgeIt) {
  struct Case {
    std::vector<std::string> fodder;
    double counted;  // after the fusion
    bool cleared;
  };
  // The target is 2. One trainee leaves the counter at 1 and the task open; two bring it to 2,
  // which clears the task and sets the counter back to 0.
  const Case cases[] = {{{kTrainee1}, 1, false}, {{kTrainee1, kTrainee2}, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fodder.size());
    // Tasks and player are set up anew in each case, so the count of the first does not add to the
    // second.
    useTasks({{{"staticID", "task-fusion"}, {"logicToJudge", "trainingConsumingCounter"}, {"targetNumber", "2"},
               {"itemSIDAsIncentive", "potion-1"}}});
    signInOffline(player());
    Value::List fodder;
    for (const auto& f : c.fodder) fodder.emplace_back(f);
    openReady<qwd::powerup>("powerupPage", Record{{"select_item_type", "power_list_select"},
                                                  {"select_item_id", "alice-o1"}, {"power_selected_list", fodder}});
    driver.tap("powerupPage.mixBtn");
    ASSERT_EQ(lastCall(), testsupport::pageChange(qwd::Pages::mix));
    const Record back = playMovie(handed());
    // Taken before the fusion page returns, because the counting and the payment happen during
    // that visit.
    const double potions = Me::my->getQuantityByItemType("potion");
    reopen();
    open<qwd::powerup>("powerupPage", back);
    size_t sheets = 0;
    ASSERT_TRUE(until([&] {
      // The completed task's sheet is read and closed, as a player does.
      if (auto sheet = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(shell.menu->getChildByName("strategyTaskMc")))
        if (auto close = sheet->findChild("ts.clBtn"); close && close->visible()) {
          // Closing is part of the polled condition, as the sheet turns up while the page is still
          // settling. The same sheet may be met by more than one poll, so the number only tells
          // whether there was one.
          ++sheets;
          tapOn(close);
        }
      return static_cast<qwd::powerup*>(page.get())->ready();
    }, 30000));
    EXPECT_EQ(sheets > 0, c.cleared) << "the completed task shows its sheet";
    EXPECT_EQ(Me::my->getCountByKey(Me::counterName_general, "trainingConsumingCounter"), c.counted);
    EXPECT_EQ(Me::my->hasTaskCleared("task-fusion"), c.cleared);
    EXPECT_EQ(Me::my->getQuantityByItemType("potion"), potions + (c.cleared ? 1 : 0)) << "paid when completed";
    reopen();
  }
}

// The excellent fusion, drawn or brought by the bonus hours (the bundled
// windows: 12:00 to 13:00 and 19:00 to 21:00, local time): it gives half as
// much experience again, and the levels it raises are counted anew. The
// trainee's 100 take the level-1 knight (9, 12, 15, 19, 24, 29 and 35 to each
// next level) to level 6 and 21 of 29, 5.7 levels; 150 take it to level 8
// and 7 of 41, 7.1 levels.
TEST_F(Fusion, AnExcellentFusionIsDrawnOrBroughtByTheBonusHours) {
  struct Case {
    const char* name;
    int hour, minute;
    uint32_t seed;
    bool excellent;
    double exp, levels;
  };
  // The tenths are cut, not rounded. For 100, five levels use 9 + 12 + 15 + 19 + 24 = 79, and 21 /
  // 29 = 0.72 gives 5.7. For 150, seven levels use 143, and 7 / 41 = 0.17 gives 7.1, where
  // rounding would give 7.2. The cases inside a window use the seed that misses, so the hours
  // alone can make them excellent; 13:00 shows that the end hour is outside.
  const Case cases[] = {
      {"outside the bonus hours, a draw that misses", 0, 30, kDrawMisses, false, 100, 5.7},
      {"outside the bonus hours, a draw that hits", 0, 30, kDrawHits, true, 150, 7.1},
      {"inside the first window", 12, 30, kDrawMisses, true, 150, 7.1},
      {"in the last minute of the second window", 20, 59, kDrawMisses, true, 150, 7.1},
      {"at the end hour of a window", 13, 0, kDrawMisses, false, 100, 5.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Minutes since the default start become milliseconds: 12:30 is 750 minutes, or 45,000,000 ms.
    // The hours of the table hold as long as that start is midnight local time.
    clock.setWallMs(platform::ManualClock::kDefaultWallStartMs + (c.hour * 60 + c.minute) * 60000LL);
    signInOffline(player());
    // Seeded again in every case, so the draws of earlier cases do not shift this one.
    platform::RandomSource::useSeed(c.seed);
    auto& p = openReady<qwd::powerup>("powerupPage", Record{{"select_item_type", "power_list_select"},
                                                           {"select_item_id", "alice-o1"},
                                                           {"power_selected_list", Value::List{kTrainee1}}});
    // The same 5.7 is expected in all cases, even inside a window: the excellent result is settled
    // at the tap, and the page shows the plain gain until then.
    EXPECT_EQ(p.params().get("levelUpNum"), Value(5.7)) << "before the draw";
    driver.tap("powerupPage.mixBtn");
    ASSERT_EQ(lastCall(), testsupport::pageChange(qwd::Pages::mix));
    const Record decided = handed();
    EXPECT_EQ(decided.get("excellent"), Value(c.excellent));
    EXPECT_EQ(decided.get("totalGetExp"), Value(c.exp));
    EXPECT_EQ(decided.get("levelUpNum"), Value(c.levels));
    // The movie is not played here, so no case gets as far as sending its fusion.
    reopen();
  }
}

TEST_F(Fusion, TooLittleMoneyHidesTheFusionAndRareFodderAsksFirst) {
  signInOffline(player(0, 10));
  openReady<qwd::powerup>("powerupPage", Record{{"select_item_id", "alice-o1"},
                                                {"power_selected_list", Value::List{kSsr}}});
  EXPECT_FALSE(clip->child("mixBtn")->visible());
  EXPECT_TRUE(shows(*clip, "強化に必要なセレタが不足しております"));
  reopen();
  // Set directly on the signed-in player, and before the page is opened again, so the new page
  // judges the new amount.
  Me::my->money = 1000;
  openReady<qwd::powerup>("powerupPage", Record{{"select_item_id", "alice-o1"},
                                                {"power_selected_list", Value::List{kSsr}}});
  driver.tap("powerupPage.mixBtn");
  EXPECT_TRUE(until([&] { return shows(*clip, "※警告"); }));
  // Checked once the warning is up; earlier, it would hold merely because nothing had happened
  // yet.
  EXPECT_NE(lastCall(), testsupport::pageChange(qwd::Pages::mix)) << "the warning comes first";
}

TEST_F(Fusion, BonusBoxSpreadsThePointsAndSendsOnlyAnAllocation) {
  auto card = testplayers::ownedCard("alice-b", "card0001-1");
  card.set("bonusPoint", 3.0);
  auto rec = player();
  rec.at("cardObjsOwned").push(card);
  signInOffline(rec);
  qwd::CardOwnedObject object;
  // The box is built here without a page, so the test fetches the card object itself and takes the
  // value after the request has settled.
  auto built = facade->getCardOwnedObjectByID("alice-b");
  ASSERT_TRUE(settle(built));
  object = built.value();
  int closed = 0;
  // Declared before the box, as is the closed counter its callback refers to, so both outlive it:
  // locals are destroyed in reverse order.
  platform::CallbackScope pageScope;  // the scope of the page the box serves
  // No page has been opened, so the clip may still be null; it is then created in the argument
  // itself, and the same clip goes on the stage below.
  qwd::parameterController box(pageScope, facade.get(), clip ? clip : (clip = std::make_shared<platform::MovieClip>()),
                               shell, "upmenu", object, [&] { ++closed; });
  stage->addChild(clip);
  box.setItempbox();
  auto up = [&](int row) { tapOn(box.box()->findChild("up" + std::to_string(row) + ".upBtn")); };
  auto down = [&](int row) { tapOn(box.box()->findChild("up" + std::to_string(row) + ".downBtn")); };
  // The card has 3 points: the first three taps put them all on row 0, and the fourth finds none
  // left.
  for (int i = 0; i < 4; ++i) up(0);
  EXPECT_EQ(box.pointsLeft(), 0) << "the fourth plus does nothing";
  down(1);
  EXPECT_EQ(box.allocation().get("vitality"), Value(0.0)) << "nothing was added on that row";
  // Two points come back from row 0, leaving 1 there, and one of them goes to row 5. That makes 2
  // spent and 1 left, the 1 still on the card at the end.
  down(0);
  down(0);
  up(5);
  EXPECT_EQ(box.allocation().get("strength"), Value(1.0));
  EXPECT_EQ(box.allocation().get("luck"), Value(1.0));
  box.getParams();
  EXPECT_EQ(box.gainsPlayed(), 1u);
  // The first gain plays at once and the other five need 5 x 800 = 4000 ms. The remaining 800 ms
  // would show a seventh if there were one.
  driver.advance(4800);
  EXPECT_EQ(box.gainsPlayed(), 6u) << "rows 1 to 5 at 0.8-s steps";
  tapOn(box.box()->findChild("closeBtn"));
  // The callback runs some time after the tap, once the box has closed.
  ASSERT_TRUE(until([&] { return closed == 1; }));
  EXPECT_FALSE(box.isOpen());
  EXPECT_EQ(Me::my->cardsOwned().findOneByID("alice-b")->bonusPoint(), 1);
}

TEST_F(Fusion, ALostReplyIsRetriedWithTheSameRequestAndGrantsOnce) {
  signUpOnServer();
  std::string leader = Me::my->teamsOwned().teams[0][0], trainee;
  // The server gives out the owned ids at sign-up, so the trainee is looked up by its static id;
  // with several matches the last one is taken.
  for (const auto& c : Me::my->cardsOwned().array())
    if (c->cardSID() == "esa-dark-1") trainee = c->cardOwnedID();
  ASSERT_FALSE(trainee.empty());
  auto paid = Me::my->acquireMoney(1000);
  ASSERT_TRUE(settle(paid));
  const double expBefore = Me::my->cardsOwned().findOneByID(leader)->expTotal();
  // Called for its effect: it takes the sign-up and money calls off the list, so the loop below
  // sees what the fusion sent.
  newCalls();
  // The server carries out one power-up and loses the reply, so the client sees a failure although
  // the cards have already changed.
  server->faults().set(devserver::FaultSwitch::Kind::DropAfterApply, "card/powerUp", 1);
  // Stands for what the movie page would hand back. With completedMixup set, the page sends at
  // once, without a draw or a movie.
  const Record back{{"select_item_type", "power_list_select"}, {"select_item_id", leader},
                    {"power_selected_list", Value::List{trainee}}, {"totalGetExp", 100.0},
                    {"moneyToConsume", 30.0}, {"levelUpNum", 1.0}, {"skill_up", "none"},
                    {"excellent", false}, {"completedMixup", true}};
  auto& p = open<qwd::powerup>("powerupPage", back);
  ASSERT_TRUE(until([&] { return lastCall() == "loadingOut"; }));
  ASSERT_TRUE(shell.tapRetry());
  ASSERT_TRUE(until([&] { return p.ready(); }, 20000));
  std::vector<std::string> outcomes;
  std::vector<Value> payloads;
  for (const auto& c : newCalls())
    if (c.path == "card/powerUp") {
      outcomes.push_back(c.outcome);
      payloads.push_back(c.payload);
    }
  // The retry is recognised and answered as a replay instead of being applied again, which is why
  // the leader ends with 100 more experience and not 200.
  ASSERT_EQ(outcomes, (std::vector<std::string>{"ok", "replayed"}));
  EXPECT_EQ(payloads[0]["exp"], Value(100.0));
  EXPECT_EQ(payloads[0]["lostCards"], payloads[1]["lostCards"]);
  EXPECT_EQ(Me::my->cardsOwned().findOneByID(leader)->expTotal(), expBefore + 100);
  EXPECT_FALSE(Me::my->cardsOwned().findOneByID(trainee));

  // More experience than the fodder can give is refused.
  auto greedy = Me::my->powerUp(leader, 5000, 0, {Me::my->cardsOwned().array().back()->cardOwnedID()}, false, false);
  // A refused request settles too, so settling and rejection are checked separately. One card is
  // offered here for 5000 experience.
  ASSERT_TRUE(settle(greedy));
  EXPECT_TRUE(greedy.isRejected());
}

}  // namespace
