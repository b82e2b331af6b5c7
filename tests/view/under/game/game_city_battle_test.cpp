// The story battle in the real client on the manual clock, offline and
// against the game-server stand-in: opened as the event player of Bodoit's
// base camp opens it, fought by taps, specials and items, and left by a win,
// a defeat and a quit.
#include "view/under/game/game_city_battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "models/statics/Battle.h"
#include "models/statics/Enemy.h"
#include "models/statics/StoryEvent.h"
#include "models/statics/Fortune.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/LayoutCheck.h"
#include "utils/battle/StatusRules.h"
#include "view/under/game/BattleEndFixture.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/battleExits.h"
#include "view/under/game/game_basecamp.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::battleExits;
using qwd::TempStore;

constexpr const char* kEvent = "A1_P5_B_beletto_01";
constexpr const char* kRecord = "battle-A1_P5-beletto";

class StoryBattleTest : public testbattle::BattleEndFixture, public testing::WithParamInterface<bool> {
 protected:
  bool online() const { return GetParam(); }

  // A new player at Bodoit (A1_P5) with what an earlier quest left in the
  // run state: a lowered HP, full SP bars, a poison, loot and experience.
  void atBodoit() {
    ASSERT_NO_FATAL_FAILURE(startQuest(online()));
    settle(qwd::Me::my->setCurrentPosition(0, 4));
    TempStore::myHp = 5;
    TempStore::spArray = std::vector<double>(7, 170);
    TempStore::poison = qwd::BattleAilment{2, 9};
    TempStore::stock.countUp("money", 50);
    TempStore::mission_exp = 30;
  }
  // Opens the story battle as the event player does and waits for the first turn.
  void openStory(const std::string& scene = "basecamp") {
    TempStore::setParamsForNextPage(
        Record{{"battleToGo", kRecord}, {"eventToFinishAfterBattle", kEvent}, {"sceneNameToGoBack", scene}});
    game->autoPageChange(17, "normal", "game");
    ASSERT_TRUE(reach("gameCityBattlePage"));
    ASSERT_TRUE(advanceUntil([&] { return battle() && battle()->takesPresses(); }, 20000)) << "the first turn";
  }
  std::string text(const std::string& path) const {
    return game->setup->contents()->childAs<platform::TextField>(path)->text();
  }
  int frameOf(const std::string& path) const {
    return game->setup->contents()->childAs<platform::MovieClip>(path)->currentFrame();
  }
  // Runs the clock until the player's next turn takes presses (or the fight ends).
  bool nextPlayersTurn() {
    const auto over = [&] { return !battle() || battle()->state().won() || TempStore::myHp < 1; };
    advanceUntil([&] { return over() || !battle()->playersTurn(); }, 20000);
    return advanceUntil([&] { return over() || (battle()->playersTurn() && battle()->takesPresses()); }, 20000);
  }
  // Taps (and a hunter's first target marker) until no enemy is left; the
  // party's HP is kept above half, so that the fight is won.
  void winByTaps() {
    for (int step = 0; step < 4000 && battle() && !battle()->state().won(); ++step) {
      if (TempStore::myHp < battle()->state().partyMaxHp / 2) TempStore::myHp = battle()->state().partyMaxHp;
      if (auto markers = visibleNamed(*game->setup->contents(), "hunterPointLayer")) {
        tapCentre(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(markers)->child("m0"));
      } else if (battle()->playersTurn() && battle()->takesPresses()) {
        driver.tapAt(kTapX, kTapY);
      }
      driver.advance(50);
    }
  }
};

TEST_P(StoryBattleTest, TheFightStartsFullWithEmptyBarsTheCarriedPoisonAndTheRecordsFirstParty) {
  ASSERT_NO_FATAL_FAILURE(atBodoit());
  const size_t from = callCount();
  ASSERT_NO_FATAL_FAILURE(openStory());
  const auto& st = battle()->state();
  EXPECT_EQ(st.partyHp, st.partyMaxHp) << "always at full HP";
  EXPECT_EQ(TempStore::myHp, st.partyMaxHp);
  for (const auto& m : st.team) EXPECT_EQ(m.sp, 0) << "member " << m.num;
  for (size_t i = 0; i < st.team.size(); ++i) EXPECT_EQ(TempStore::spArray[i], 0);
  EXPECT_EQ(st.partyPoison.type, 2) << "the run's poison is carried";
  EXPECT_EQ(st.partyPoison.time, 9);
  EXPECT_TRUE(game->setup->contents()->child("poison")->visible());
  EXPECT_EQ(frameOf("poison.type"), 2);
  EXPECT_EQ(frameOf("poison.strong"), 4);
  // The first party of the record: a raven, a slime and a rat.
  const std::vector<std::string> party{"blackRavenLv2", "slimeLv2", "giantRatLv2"};
  ASSERT_EQ(st.enemies.size(), party.size());
  for (size_t i = 0; i < party.size(); ++i) EXPECT_EQ(st.enemies[i].fighter.name, qwd::Enemy::fromDic(party[i])->name.str());
  ASSERT_TRUE(battle()->fortuneOfDrop());
  EXPECT_EQ(battle()->fortuneOfDrop()->staticID.str(), "fortune-A1-battle");
  EXPECT_EQ(text("prevBtn.title"), "戦闘を離脱する");
  EXPECT_EQ(text("title"), "味方の攻撃ターン!");
  EXPECT_EQ(text("stagename"), "ボドイット");
  EXPECT_EQ(battle()->field(), "city-battle");
  const auto plays = sounds.plays();
  EXPECT_TRUE(std::any_of(plays.begin(), plays.end(), [](const auto& p) { return p.name == "bgm_battle_boss"; }))
      << "the boss music, whatever the record says";
  auto back = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(game->setup->contents()->child("back"));
  EXPECT_EQ(back->numChildren(), 1) << "the record's first picture";
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*game->setup->contents(), "story battle"));
  if (online()) {
    const auto calls = server->calls();
    const auto met = std::find_if(calls.begin() + static_cast<long>(from), calls.end(),
                                  [](const auto& c) { return c.path == "users/addKnownEnemies"; });
    ASSERT_NE(met, calls.end());
    EXPECT_EQ(met->payload["enemySIDs"].size(), 3u);
  }

  // A tap window, the enemies' turn, and the carried poison's tick at the
  // next turn's start.
  const double step = qwd::StatusRules::partyStep(2, battle()->state().cards());
  driver.tapAt(kTapX, kTapY);
  ASSERT_TRUE(nextPlayersTurn());
  ASSERT_TRUE(battle() && !battle()->state().won());
  EXPECT_EQ(battle()->state().partyPoison.time, std::max(0.0, 9 - step)) << "one tick of the poison";
  EXPECT_LT(TempStore::myHp, battle()->state().partyMaxHp) << "the blow and the poison's damage";

  // A special attack: the front card's bar filled, its gesture traced.
  const auto left = [&] {
    double hp = 0;
    for (const auto& e : battle()->state().enemies) hp += e.hp;
    return hp;
  };
  const double before = left();
  ASSERT_NO_FATAL_FAILURE(openGesturePhase());
  ASSERT_NO_FATAL_FAILURE(traceShownGesture());
  // A quick trace may lead a co-attack's chain and its second phase first.
  ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn() || battle()->state().won(); }, 30000));
  EXPECT_LT(left(), before) << "the special strikes";
  EXPECT_FALSE(battle()->spPanel()->shown());
}

TEST_P(StoryBattleTest, AWinReportsOnlyThisBattleFinishesTheEventAndReturnsToTheScene) {
  ASSERT_NO_FATAL_FAILURE(atBodoit());
  ASSERT_FALSE(qwd::Me::my->hasEventPlayed(kEvent));
  ASSERT_NO_FATAL_FAILURE(openStory());
  double exp = 0;
  for (const char* sid : {"blackRavenLv2", "slimeLv2", "giantRatLv2"}) exp += qwd::Enemy::fromDic(sid)->expToGet;
  const size_t from = callCount();
  winByTaps();
  ASSERT_TRUE(battle() && battle()->state().won()) << page() << " hp " << TempStore::myHp;
  ASSERT_TRUE(leaveFor("gameBasecampPage")) << "back to the base camp the battle was started from";
  EXPECT_TRUE(qwd::Me::my->hasEventPlayed(kEvent)) << "the story event is finished";
  EXPECT_FALSE(TempStore::stock.isStocked());
  EXPECT_EQ(TempStore::mission_exp, 0);
  if (!online()) return;
  const auto paths = pathsSince(from);
  const auto win = std::find(paths.begin(), paths.end(), "battle/win");
  ASSERT_NE(win, paths.end());
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "battle/win"), 1);
  EXPECT_NE(std::find(paths.begin(), win, "users/addToCounter"), win) << "the counters before the report";
  EXPECT_NE(std::find(win, paths.end(), "story/finishEvent"), paths.end()) << "the event is finished after it";
  const auto calls = server->calls();
  const auto posted = std::find_if(calls.begin() + static_cast<long>(from), calls.end(),
                                   [](const auto& c) { return c.path == "battle/win"; });
  EXPECT_EQ(posted->payload["placeSID"].textOr(""), "A1_P5");
  EXPECT_EQ(posted->payload["expAcquired"].numberOr(-1), exp) << "this battle's experience, not the run's 30 more";
  EXPECT_NE(posted->payload["items"]["money"].numberOr(0), 50) << "the earlier run's loot is not reported";
}

TEST_P(StoryBattleTest, ALostReplyOfTheWinIsRetriedAndGrantedOnce) {
  if (!online()) GTEST_SKIP() << "a lost reply needs a server";
  ASSERT_NO_FATAL_FAILURE(atBodoit());
  ASSERT_NO_FATAL_FAILURE(openStory());
  server->faults().set(devserver::FaultSwitch::Kind::DropAfterApply, "battle/win", 1);
  winByTaps();
  int retries = 0;
  ASSERT_TRUE(leaveFor("gameBasecampPage", &retries));
  EXPECT_EQ(retries, 1);
  std::vector<devserver::AccountStore::Call> wins;
  for (const auto& c : server->calls())
    if (c.path == "battle/win") wins.push_back(c);
  ASSERT_EQ(wins.size(), 2u);
  EXPECT_EQ(wins[1].outcome, "replayed") << "granted once";
  EXPECT_EQ(wins[0].payload.toJson(), wins[1].payload.toJson()) << "the retry repeats its request exactly";
  EXPECT_EQ(callsOf("story/finishEvent"), 1u);
  EXPECT_TRUE(qwd::Me::my->hasEventPlayed(kEvent));
}

TEST_P(StoryBattleTest, ADefeatGoesToTheMapWithTheEventUnfinishedAndTheRunUntouched) {
  ASSERT_NO_FATAL_FAILURE(atBodoit());
  ASSERT_NO_FATAL_FAILURE(stonesLeft(0));
  ASSERT_NO_FATAL_FAILURE(openStory());
  TempStore::myHp = 1;  // the next blow wipes the party out
  ASSERT_TRUE(tapUntil(battleExits::WIPED_OUT));
  ASSERT_TRUE(leaveFor("gameMapPage"));
  EXPECT_FALSE(qwd::Me::my->hasEventPlayed(kEvent));
  EXPECT_TRUE(TempStore::stock.isStocked()) << "the run loot is left as it was";
  EXPECT_EQ(TempStore::mission_exp, 30);
  EXPECT_EQ(callsOf("battle/win"), 0u);
  EXPECT_EQ(callsOf("users/addToCounter"), 0u) << "the battle's counts stay unsent";
  EXPECT_EQ(callsOf("story/finishEvent"), 0u);
}

TEST_P(StoryBattleTest, QuittingReturnsToTheSceneWithTheEventUnfinished) {
  ASSERT_NO_FATAL_FAILURE(atBodoit());
  ASSERT_NO_FATAL_FAILURE(openStory("city"));
  const auto quit = game->setup->contents()->child("prevBtn");
  ASSERT_TRUE(quit->mouseEnabled());
  tapCentre(quit);
  driver.advance(50);
  ASSERT_TRUE(answer("本当にあきらめますか?", "btn1")) << "No: the same turn";
  EXPECT_TRUE(battle()->playersTurn());
  tapCentre(quit);
  driver.advance(50);
  ASSERT_TRUE(answer("本当にあきらめますか?", "btn0"));
  ASSERT_TRUE(leaveFor("gameCityPage")) << "back to the town gate";
  EXPECT_FALSE(qwd::Me::my->hasEventPlayed(kEvent));
  EXPECT_EQ(TempStore::mission_exp, 30);
  EXPECT_EQ(callsOf("battle/win"), 0u);
  EXPECT_EQ(callsOf("story/finishEvent"), 0u);
}

TEST_P(StoryBattleTest, QuittingDuringASpecialEndsItsPhase) {
  ASSERT_NO_FATAL_FAILURE(atBodoit());
  ASSERT_NO_FATAL_FAILURE(openStory());
  EXPECT_EQ(battle()->findJobTopBattler(), battle()->state().front().style);
  // No Escape here: the flight item is spent without effect.
  EXPECT_FALSE(use("Escape"));
  ASSERT_TRUE(use("SpPotionUsed"));
  driver.advance(2500);  // the flash, then the panel slides in
  ASSERT_TRUE(battle()->spPanel() && battle()->spPanel()->buttonOn());
  tapCentre(battle()->spPanel()->panel()->child("attBtn"));
  driver.advance(20);
  ASSERT_TRUE(battle()->spPanel()->inPhase()) << "the special has begun; the panel slides over the screen";
  const auto quit = game->setup->contents()->child("prevBtn");
  ASSERT_TRUE(quit->mouseEnabled()) << "the SP button does not block the quit button";
  const platform::Rect r = quit->getBounds(stage.get());
  driver.tapAt(r.x + 10, r.y + r.height / 2);  // left of the sliding panel
  driver.advance(50);
  ASSERT_TRUE(answer("本当にあきらめますか?", "btn0"));
  ASSERT_TRUE(leaveFor("gameBasecampPage"));
  EXPECT_FALSE(qwd::Me::my->hasEventPlayed(kEvent));
  // The special's phase timer, slides and movie ended with the page: the
  // clock runs past the phase's end without any of them acting.
  driver.advance(10000);
  EXPECT_EQ(page(), "gameBasecampPage");
}

TEST_P(StoryBattleTest, AThrowOutsideThePartysTurnWaitsForIt) {
  ASSERT_NO_FATAL_FAILURE(atBodoit());
  ASSERT_NO_FATAL_FAILURE(openStory());
  driver.tapAt(kTapX, kTapY);
  ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn(); }, 10000));
  const qwd::ItemThrow stone{"battleMotionMc", 80, "", std::nullopt, false};
  ASSERT_TRUE(battle()->itemEffect(qwd::ItemEffectCall{"ItemAttack", nullptr, &stone}));
  EXPECT_TRUE(battle()->throwWaiting());
  ASSERT_TRUE(advanceUntil([&] { return !battle()->throwWaiting(); }, 20000)) << "thrown at the next turn";
  EXPECT_TRUE(battle()->playersTurn());
  EXPECT_NE(text("title").find("の武器攻撃!"), std::string::npos) << "the throw's first tap at the turn's opening";
}

TEST_P(StoryBattleTest, BeletosTalkAtTheBaseCampStartsTheFightAndAWinFinishesIt) {
  ASSERT_NO_FATAL_FAILURE(startQuest(online()));
  // Bodoit's story: the radio and strategy events played, the western hills
  // (A1_P4) cleared; then Beletto waits at Bodoit's base camp.
  for (const char* played : {"A1_P1_Bar_radios_01", "A1_P1_B_strategy_tutorial"})
    settle(qwd::Me::my->finishEvent(*qwd::StoryEvent::fromDic(played)));
  settle(qwd::Me::my->winBattle("A1_P4", Record{}, {}, 0));
  settle(qwd::Me::my->setCurrentPosition(0, 4));
  ASSERT_TRUE(qwd::Me::my->hasEventMeetsConditions(kEvent));
  const double stamina = qwd::Me::my->stamina;
  game->autoPageChange(3, "normal", "game");
  ASSERT_TRUE(reach("gameBasecampPage"));
  auto* camp = dynamic_cast<qwd::game_basecamp*>(game->setup->clc());
  ASSERT_TRUE(camp);
  ASSERT_TRUE(advanceUntil([&] { return camp->events() && camp->events()->talker(); }, 20000)) << "Beletto waits";
  tapCentre(camp->events()->talker());
  // The talk's lines, then the stamina question: yes.
  for (int64_t t = 0; t < 60000 && page() != "gameCityBattlePage"; t += 100) {
    const std::vector<std::shared_ptr<platform::DisplayObjectContainer>> roots{game->setup->contents(), game->menu_layer};
    for (const auto& root : roots) {
      auto box = root ? boxIn(*root) : nullptr;
      if (!box) continue;
      if (contains(*box, "戦闘を始めますか?") && box->findChild("btn0")) tapCentre(box->child("btn0"));
      else driver.tapAt(320, 480);
      break;
    }
    play(100);
  }
  ASSERT_TRUE(reach("gameCityBattlePage")) << "the story battle opens; on " << page();
  EXPECT_EQ(battle()->battleToGo(), kRecord);
  EXPECT_EQ(battle()->eventToFinishAfterBattle(), kEvent);
  EXPECT_EQ(battle()->sceneNameToGoBack(), "basecamp");
  EXPECT_EQ(qwd::Me::my->stamina, stamina - qwd::Battle::fromDic(kRecord)->staminaNeeded) << "the battle's stamina";
  ASSERT_TRUE(advanceUntil([&] { return battle() && battle()->takesPresses(); }, 20000));
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*game->setup->contents(), "story battle from the base camp"));
  winByTaps();
  ASSERT_TRUE(leaveFor("gameBasecampPage"));
  EXPECT_TRUE(qwd::Me::my->hasEventPlayed(kEvent));
}

TEST(StoryBattleScene, EachSceneReturnsToItsPage) {
  struct Case {
    const char* scene;
    qwd::PageAddress page;
  };
  namespace Pages = qwd::Pages;
  for (Case c : {Case{"city", Pages::game_city}, Case{"bar", Pages::game_bar}, Case{"basecamp", Pages::game_basecamp},
                 Case{"guild", Pages::my_game}, Case{"training", Pages::my_game}, Case{"", Pages::my_game}}) {
    SCOPED_TRACE(c.scene);
    EXPECT_TRUE(battleExits::scenePage(c.scene) == c.page) << battleExits::scenePage(c.scene).name;
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, StoryBattleTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "StandIn" : "Offline"; });

}  // namespace
