// The exploration page on the headless stage and the manual clock, against
// the game-server stand-in: the floor clear chain with its requests, order,
// failures and retries, the colosseum, the boss, the encounter, the
// backgrounds of the run's floor and leaving by the give-up button.
#include "view/under/game/game_dungeons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/app/Partner.h"
#include "models/app/PartnerTerm.h"
#include "movies/levelUpEvent.h"
#include "DungeonFixture.h"
#include "view/under/game/dungeonBackLayers.h"

namespace {

using devserver::FaultSwitch;
using platform::Value;
using qwd::game_dungeons;
using qwd::Me;
using qwd::TempStore;

// Plays a dungeon run through the page itself: startAt opens it at a place, a floor index counted
// from zero and a number of steps left, a press or button tap acts, and until waits on the manual
// clock for a condition. Results are read from the clip on the stage, from the run in TempStore
// and the player in Me::my, and from the calls the shell and the server recorded. The run and the
// player outlive a page, so a test that loops over rows must close the page and then clear, or
// measure around, what the previous row left. With no steps left a press ends the floor, which
// leads to the clear request or, on the last floor, to the boss.
bool shows(const platform::DisplayObject& root, const std::string& text) {
  return testsupport::showsVisibleText(root, text);
}

class DungeonPageTest : public testgame::DungeonFixture {
 protected:
  // The place the player's record names right after sign-in, noted before startAt begins a run.
  // Tests that leave the dungeon expect the position to be this one again.
  std::string home;

  void SetUp() override {
    DungeonFixture::SetUp();
    signIn();
    home = Me::my->position().placeSID;
  }

  // Taps a fixed point of the stage, which the page takes as one step: with 5 steps left it leaves
  // 4, with 0 it ends the floor.
  void press() { driver.tapAt(300, 450); }
  // The next step finds nothing.
  void findNothingNext() {
    // Searches for a seed whose first draw, scaled by the larger of the place's two amounts, stays
    // under 0.5, so the smaller amount stays under it too. With a larger amount of 10 the draw
    // must be below 0.05; with 0 seed 1 already passes. The page's generator then gets the same
    // seed and repeats that draw, so call this after startAt and directly before the press.
    const double most = std::max(place.get_money, place.get_cp);
    for (uint32_t seed = 1;; ++seed) {
      platform::SeededRandom r(seed);
      if (r.next() * most < 0.5) {
        page->pickUpRandom().reseed(seed);
        return;
      }
    }
  }
  bool showing(const std::string& text) const { return shows(*clip, text); }
  // Runs until the continue question shows, noting the movies on the way.
  bool untilQuestion(std::vector<std::string>* seen = nullptr) {
    // The condition runs at every check, so a movie that is gone before the question opens is
    // still noted. The list keeps the order of first appearance, without repeats.
    return until([&] {
      if (seen)
        for (const char* s : {"mov_mission_clear", "levelUpEvent", "itemGetMc"})
          if (holdsSymbol(*clip, s) && std::find(seen->begin(), seen->end(), s) == seen->end()) seen->push_back(s);
      return showing(game_dungeons::CONTINUE_QUESTION);
    });
  }
};

// Zero steps left make the single press end the floor. Everything the clear changes is compared
// while the question is still open, so the new floor must be set up before the player answers.
TEST_F(DungeonPageTest, AFloorClearSendsTheLootOnceShowsTheChainAndAsksToGoOn) {
  startAt("A1_P2", 0, 0);
  TempStore::stock.addItem("money", 30);
  TempStore::stock.addItem("potion", 2);
  // Too little for a level, which is why the expected movies further down have no levelUpEvent
  // between the clear and the loot.
  TempStore::mission_exp = 4;
  const double moneyBefore = Me::my->money;

  press();
  // The press that ends the floor may still pick something up.
  const double money = TempStore::stock.getQuantityOfTheStuff("money");
  ASSERT_GE(money, 30);
  std::vector<std::string> seen;
  ASSERT_TRUE(untilQuestion(&seen));
  auto sent = callsOf("story/clearMission");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].payload["placeSID"], Value("A1_P2"));
  // The floor with index 0 is sent as 1, the same number the player's record holds once the clear
  // is granted.
  EXPECT_EQ(sent[0].payload["missionNum"], Value(1));
  EXPECT_EQ(sent[0].payload["items"]["money"], Value(money));
  EXPECT_EQ(sent[0].payload["items"]["potion"], Value(2));
  EXPECT_EQ(sent[0].payload["expAcquired"], Value(4));
  EXPECT_EQ(seen, (std::vector<std::string>{"mov_mission_clear", "itemGetMc"}));
  EXPECT_EQ(Me::my->money, moneyBefore + money);
  EXPECT_EQ(Me::my->getMissionNum("A1_P2"), 1);
  // The run already stands on the floor with index 1 and has that floor's full number of steps,
  // while the loot and experience just sent are emptied so that the next clear cannot send them
  // again.
  EXPECT_EQ(TempStore::mission_num, 1);
  EXPECT_EQ(TempStore::mission_task, place.mission[1].task);
  EXPECT_FALSE(TempStore::stock.isStocked());
  EXPECT_EQ(TempStore::mission_exp, 0);
  EXPECT_TRUE(shell.called("itemBoxClose"));
  EXPECT_FALSE(page->takesSteps()) << "no step while the question is open";

  // The first button goes on. Steps are taken again only after it, and the title counts from one,
  // so mission_num 1 reads as route 2.
  tapButton("btn0");
  ASSERT_TRUE(until([&] { return page->takesSteps(); }));
  EXPECT_EQ(shell.calls.back(), "itemBoxOpen");
  EXPECT_EQ(clip->childAs<platform::TextField>("title")->text(), "経路2");
}

struct FaultRow {
  const char* name;
  FaultSwitch::Kind fault;
  // Whether the server had already granted the loot when the client saw the failure. If so, the
  // second request must equal the first and be answered as "replayed"; if not, it is applied as
  // new and answered "ok".
  bool appliedBeforeTheRetry;
};

const FaultRow kFaults[] = {
    {"a failure before the server applied it", FaultSwitch::Kind::Empty5xx, false},
    {"a reply lost after the server applied it", FaultSwitch::Kind::DropAfterApply, true},
};

TEST_F(DungeonPageTest, ARetriedClearGrantsTheLootOnce) {
  for (const FaultRow& row : kFaults) {
    SCOPED_TRACE(row.name);
    closePage();
    startAt("A1_P2", 0, 0);
    TempStore::stock.addItem("money", 30);
    const double moneyBefore = Me::my->money;
    // Requests add up over the rows: the second row starts with the two of the first, so it is the
    // difference of two that counts.
    const size_t sentBefore = callsOf("story/clearMission").size();
    server->faults().set(row.fault, "story/clearMission", 1);
    // The handler moved out in the previous row need not compare equal to null afterwards, and the
    // wait below would then end before this row's failure.
    shell.retry = nullptr;

    press();
    const double money = TempStore::stock.getQuantityOfTheStuff("money");
    ASSERT_TRUE(until([&] { return shell.retry != nullptr; })) << "the retry dialog";
    EXPECT_EQ(TempStore::stock.getQuantityOfTheStuff("money"), money) << "the loot waits for the retry";
    EXPECT_FALSE(showing(game_dungeons::CONTINUE_QUESTION));
    // Taken out of the shell before it runs, so that a further failure could store a new handler
    // without replacing the one being executed.
    auto retry = std::move(shell.retry);
    retry();
    ASSERT_TRUE(untilQuestion());
    const auto sent = callsOf("story/clearMission");
    ASSERT_EQ(sent.size(), sentBefore + 2);
    if (row.appliedBeforeTheRetry) {
      EXPECT_EQ(sent.back().payload, sent[sent.size() - 2].payload) << "the retry repeats the request";
    }
    EXPECT_EQ(sent.back().outcome, row.appliedBeforeTheRetry ? "replayed" : "ok");
    EXPECT_EQ(sent.back().payload["items"]["money"], Value(money));
    // One grant in both rows. For the lost reply this shows that the player receives the loot from
    // the replayed answer although the first answer never arrived.
    EXPECT_EQ(Me::my->money, moneyBefore + money);
    EXPECT_EQ(Me::my->getMissionNum("A1_P2"), 1);
    tapButton("btn0");
    ASSERT_TRUE(until([&] { return page->takesSteps(); }));
    // The next row starts from the first floor again.
    auto back = TempStore::warp.back();
    ASSERT_TRUE(settle(back));
  }
}

// The party starts with a full bar and the stock is empty, so the chain should consist of the
// clear movie and one level movie, although the level rises twice.
TEST_F(DungeonPageTest, EmptyLootShowsNoSummaryAndTwoLevelRisesWithAFullBarNoHealNotice) {
  startAt("A1_P2", 0, 0);
  ASSERT_EQ(Me::my->level, 1);
  TempStore::mission_exp = 100;  // levels 2 and 3
  // Without this the press could pick something up, and the loot summary would rightly appear.
  findNothingNext();
  press();
  std::vector<std::string> seen;
  bool healNotice = false;
  double movieLevel = -1;
  ASSERT_TRUE(until([&] {
    // Latched at every check, because a notice that came and went would no longer show when the
    // question opens.
    healNotice = healNotice || showing(game_dungeons::HEALED);
    for (const auto& c : clip->childAs<platform::DisplayObjectContainer>("momc")->children())
      if (auto* m = dynamic_cast<const qwd::levelUpEvent*>(c.get())) movieLevel = m->level;
    for (const char* s : {"mov_mission_clear", "levelUpEvent", "itemGetMc"})
      if (holdsSymbol(*clip, s) && std::find(seen.begin(), seen.end(), s) == seen.end()) seen.push_back(s);
    return showing(game_dungeons::CONTINUE_QUESTION);
  }));
  EXPECT_EQ(Me::my->level, 3);
  // Going from 1 to 3 the last step is 2 to 3, and the movie's level field holds the lower end of
  // it.
  EXPECT_EQ(movieLevel, 2) << "the movie shows the last step up";
  EXPECT_EQ(seen, (std::vector<std::string>{"mov_mission_clear", "levelUpEvent"}));
  EXPECT_FALSE(healNotice);
}

TEST_F(DungeonPageTest, ALevelRiseHealsANarrowBarToFull) {
  startAt("A1_P2", 0, 0, 0.25);
  // Read before the level rises and compared afterwards, so the total of the main team's cards
  // must not change with the player's level.
  const double max = Me::my->totalHpOfOwnedCardsInMainTeam();
  // The full gauge is 400 wide, so a quarter of the hit points gives 100.
  EXPECT_EQ(clip->childAs<platform::MovieClip>("mylife.gauge")->width(), 100);
  TempStore::mission_exp = 40;
  press();
  ASSERT_TRUE(until([&] { return showing(game_dungeons::HEALED); }));
  // Gives the gauge time to grow to its full width; the tap after it answers the notice so that
  // the chain can reach its question.
  loop.advance(1600);
  EXPECT_EQ(TempStore::myHp, max);
  EXPECT_EQ(clip->childAs<platform::MovieClip>("mylife.gauge")->width(), 400);
  driver.tapAt(320, 480);
  ASSERT_TRUE(untilQuestion());
}

// The clear is still sent and the run still moves to the floor with index 1. What differs is that
// walking resumes without a button being tapped.
TEST_F(DungeonPageTest, AtTheColosseumAFloorClearAsksNothing) {
  startAt("A5_P4", 0, 0);
  ASSERT_EQ(place.label, "colosseo");
  EXPECT_EQ(clip->childAs<platform::TextField>("title")->text(), page->floorTitle());
  press();
  ASSERT_TRUE(until([&] { return page->takesSteps(); }));
  EXPECT_FALSE(showing(game_dungeons::CONTINUE_QUESTION));
  EXPECT_EQ(callsOf("story/clearMission").size(), 1u);
  EXPECT_EQ(TempStore::mission_num, 1);
  EXPECT_EQ(shell.calls.back(), "itemBoxOpen");
}

TEST_F(DungeonPageTest, TheLastFloorPlaysTheBossMovieAndMeetsTheBoss) {
  // A1_P3's boss also names an animation, which the stand-in's run has not
  // downloaded: the library's movie stands in for it.
  for (const char* placeSID : {"A1_P2", "A1_P3"}) {
    SCOPED_TRACE(placeSID);
    closePage();
    // The page change to the battle recorded for the first place would otherwise end the second
    // place's wait at once.
    shell.calls.clear();
    startAt(placeSID, 2, 0);
    ASSERT_FALSE(Me::my->isPointCleared(placeSID));
    press();
    bool movie = false;
    ASSERT_TRUE(until([&] {
      // Latched, since the movie need not be on the stage any more when the page change is
      // recorded.
      movie = movie || holdsSymbol(*clip, "boss_appear_mov");
      return shell.called(testsupport::pageChange(qwd::Pages::game_battle));
    }));
    EXPECT_TRUE(movie);
    EXPECT_TRUE(callsOf("story/clearMission").empty()) << "the boss floor is not cleared on this page";
    EXPECT_TRUE(shell.called("outUpMenu"));
  }
}

TEST_F(DungeonPageTest, TheBossMoviesWayOutLeavesThePlaceWithoutTheBoss) {
  startAt("A1_P2", 2, 0);
  auto movies = clip->childAs<platform::DisplayObjectContainer>("momc");
  press();
  ASSERT_TRUE(until([&] { return holdsSymbol(*movies, "boss_appear_mov"); }));
  // The newest child lies on top, so the last index is the boss movie that was just added.
  auto movie = std::dynamic_pointer_cast<platform::MovieClip>(movies->getChildAt(movies->numChildren() - 1));
  ASSERT_TRUE(movie);
  ASSERT_TRUE(movie->callFunction("outFunc")) << "the page hands the movie its way out";
  EXPECT_FALSE(holdsSymbol(*clip, "boss_appear_mov"));
  ASSERT_TRUE(until([&] { return shell.called(testsupport::pageChange(qwd::Pages::game_map)); }));
  // Leaving is not enough: the clock runs on well past the page change, so a watch on the movie
  // that was still active would have the time to open the battle.
  loop.advance(5000);
  EXPECT_FALSE(shell.called(testsupport::pageChange(qwd::Pages::game_battle))) << "the page stopped watching the movie";
  EXPECT_EQ(Me::my->position().placeSID, home);
  EXPECT_FALSE(TempStore::stock.isStocked());
}

TEST_F(DungeonPageTest, ABossMovieTheLibraryCannotPlayIsSkipped) {
  // The movie's name from the data makes no movie clip here.
  auto& lib = platform::Library::instance();
  // The symbol now yields a plain Sprite, so a cast to MovieClip fails as it would for a name that
  // is no movie.
  lib.bindFactory("boss_appear_mov", [](std::shared_ptr<const platform::Symbol> s) {
    return std::make_shared<platform::Sprite>(std::move(s));
  });
  // The library is shared by the whole process. A destructor puts the binding back even when a
  // failed ASSERT returns early, so later tests get their boss movie again.
  struct Restore {
    ~Restore() { platform::Library::instance().bind<platform::MovieClip>("boss_appear_mov"); }
  } restore;
  startAt("A1_P2", 2, 0);
  press();
  ASSERT_TRUE(until([&] { return shell.called(testsupport::pageChange(qwd::Pages::game_battle)); }))
      << "the boss is met all the same";
  EXPECT_FALSE(holdsSymbol(*clip, "boss_appear_mov"));
}

TEST_F(DungeonPageTest, AnEncounterFlashesAndOpensTheQuestBattle) {
  startAt("A1_P2", 0, 5);
  // Starts the encounter directly on the engine instead of waiting for a random one. No step is
  // spent, which is why 5 are still left at the end.
  page->engine()->meetEn();
  loop.advance(500);
  EXPECT_FALSE(shell.called(testsupport::pageChange(qwd::Pages::game_battle))) << "the flash takes a second";
  EXPECT_TRUE(showing(qwd::dungeonEventController::MEET_ENEMY));
  ASSERT_TRUE(until([&] { return shell.called(testsupport::pageChange(qwd::Pages::game_battle)); }));
  EXPECT_EQ(TempStore::mission_task, 5) << "the battle begins where the party stands";
}

TEST_F(DungeonPageTest, TheBackgroundsAreThoseOfTheRunsFloor) {
  startAt("A1_P2", 2, 5);
  // The two sources must disagree here, index 2 in the run and 0 in the record, or the test could
  // not tell which one the page reads.
  ASSERT_EQ(Me::my->getMissionNum("A1_P2"), 0) << "the player record holds another floor";
  auto floor3 = place.mission[2].getBackgrounds();
  ASSERT_TRUE(settle(floor3));
  ASSERT_TRUE(floor3.isFulfilled());
  ASSERT_FALSE(floor3.value().empty());
  const auto& layers = page->backLayers()->layers();
  ASSERT_EQ(layers.size(), qwd::dungeonBackLayers::kMinLayers);
  EXPECT_EQ(layers.back()->bitmapData()->pixels(), floor3.value()[0]->pixels());
}

// Loot lives in the run's stock until a clear is sent. Giving up sends none, so the 30 never reach
// the player's money.
TEST_F(DungeonPageTest, GivingUpDropsTheFloorsLootAndTakesTheWayBack) {
  startAt("A1_P2", 0, 5);
  TempStore::stock.addItem("money", 30);
  const double moneyBefore = Me::my->money;
  tapButton("prevBtn");
  ASSERT_TRUE(until([&] { return showing("本当にあきらめますか？"); }));
  tapButton("btn0");
  ASSERT_TRUE(until([&] { return shell.called(testsupport::pageChange(qwd::Pages::game_map)); }));
  EXPECT_TRUE(callsOf("story/clearMission").empty());
  EXPECT_EQ(Me::my->money, moneyBefore);
  EXPECT_FALSE(TempStore::stock.isStocked());
  EXPECT_EQ(Me::my->position().placeSID, home);
  EXPECT_TRUE(shell.called("inUnderMenuWithSoundReset"));
}

TEST_F(DungeonPageTest, RefusingToGiveUpGoesOnWalking) {
  startAt("A1_P2", 0, 5);
  tapButton("prevBtn");
  ASSERT_TRUE(until([&] { return showing("本当にあきらめますか？"); }));
  tapButton("btn1");
  loop.advance(100);
  // The button has to return to its resting label, and the press that follows shows that the page
  // accepts steps again: 5 become 4.
  EXPECT_EQ(clip->childAs<platform::MovieClip>("prevBtn")->currentLabel(), "out");
  press();
  loop.advance(50);
  EXPECT_EQ(TempStore::mission_task, 4) << "a step was taken";
}

TEST_F(DungeonPageTest, AWipedOutPartyIsDefeatedAndReturnsToTheEntrance) {
  startAt("A1_P2", 0, 5, 0);
  TempStore::stock.addItem("money", 30);
  // The page is told to resume with no hit points left, and it has to choose the defeat instead of
  // letting the party walk.
  page->restartGs();
  EXPECT_FALSE(page->takesSteps());
  EXPECT_EQ(clip->childAs<platform::TextField>("title")->text(), game_dungeons::WIPED_OUT);
  EXPECT_TRUE(holdsSymbol(*clip, "loseBattle"));
  ASSERT_TRUE(until([&] { return showing(game_dungeons::BACK_AT_ENTRANCE); }));
  driver.tapAt(320, 480);
  ASSERT_TRUE(until([&] { return shell.called(testsupport::pageChange(qwd::Pages::game_map)); }));
  EXPECT_TRUE(callsOf("story/clearMission").empty());
  EXPECT_FALSE(TempStore::stock.isStocked());
  EXPECT_EQ(Me::my->position().placeSID, home);
}

class WhistleTest : public DungeonPageTest {
 protected:
  void SetUp() override {
    DungeonPageTest::SetUp();
    // Two whistles, so that the offer has a quantity to show and using one does not empty the
    // stock. A failed ASSERT in SetUp keeps the test body from running.
    auto given = Me::my->acquireItems(platform::Record{{"wood_whistle", 2}});
    ASSERT_TRUE(settle(given));
    ASSERT_TRUE(given.isFulfilled()) << given.error().message();
  }
  // The last floor with no steps left: the boss movie, then the whistle check.
  bool toTheBoss() {
    startAt("A1_P2", 2, 0);
    press();
    // Ends at the offer or at the battle, whichever comes first, so a true result does not say
    // which; callers check for the window themselves.
    return until([&] {
      return holdsSymbol(*clip, "whistleWindow") || shell.called(testsupport::pageChange(qwd::Pages::game_battle));
    });
  }
};

TEST_F(WhistleTest, ClosingTheOfferMeetsTheBossWithoutUsingAWhistle) {
  ASSERT_TRUE(toTheBoss());
  ASSERT_TRUE(holdsSymbol(*clip, "whistleWindow"));
  EXPECT_TRUE(showing("2")) << "the whistle's quantity";
  tapButton("clbtn");
  ASSERT_TRUE(until([&] { return shell.called(testsupport::pageChange(qwd::Pages::game_battle)); }));
  EXPECT_TRUE(callsOf("item/consume_stuff").empty());
  EXPECT_FALSE(holdsSymbol(*clip, "whistleWindow"));
}

TEST_F(WhistleTest, AWhistleUsedAtTheOfferIsConsumedOnceAndTheBossIsMet) {
  ASSERT_TRUE(toTheBoss());
  // One failure makes two requests in all, and the retry has to finish the use without asking the
  // player again.
  server->faults().set(FaultSwitch::Kind::Empty5xx, "item/consume_stuff", 1);
  tapButton("item");
  ASSERT_TRUE(until([&] { return showing(game_dungeons::USE_WHISTLE); }));
  tapButton("btn0");
  ASSERT_TRUE(until([&] { return shell.retry != nullptr; }));
  auto retry = std::move(shell.retry);
  retry();
  // The wood whistle calls one of the stand-in's players; the boss waits
  // for the tap on the joining notice.
  ASSERT_TRUE(until([&] { return showing("が援軍に駆け付けた！"); }));
  EXPECT_FALSE(shell.called(testsupport::pageChange(qwd::Pages::game_battle)));
  ASSERT_TRUE(TempStore::currentPartner);
  EXPECT_EQ(TempStore::currentPartner->term, qwd::PartnerTerm::A_BATTLE);
  // The partner is already set at this point; the tap closes the joining notice, and the battle
  // must not open before it.
  driver.tapAt(320, 100);
  ASSERT_TRUE(until([&] { return shell.called(testsupport::pageChange(qwd::Pages::game_battle)); }));
  const auto sent = callsOf("item/consume_stuff");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent.back().payload["itemSID"], Value("wood_whistle"));
  EXPECT_EQ(sent.back().payload["quantityConsumed"], Value(1));
  EXPECT_TRUE(showing(game_dungeons::WHISTLE_CALLED));
  EXPECT_TRUE(TempStore::countersOfCurrentMission.numOfEachItemsUsed->empty()) << "not counted as a use";
}

TEST_F(WhistleTest, WithAPartnerTheOfferIsSkipped) {
  // Set before toTheBoss starts the run, so the partner has to survive the start. The whistles
  // from SetUp are still owned and cannot be the reason that no offer appears.
  TempStore::currentPartner = std::make_shared<qwd::Partner>("someone", qwd::PartnerTerm::A_BATTLE);
  ASSERT_TRUE(toTheBoss());
  EXPECT_FALSE(holdsSymbol(*clip, "whistleWindow"));
  EXPECT_TRUE(shell.called(testsupport::pageChange(qwd::Pages::game_battle)));
}

}  // namespace
