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
#include "models/statics/Config.h"
#include "models/statics/Enemy.h"
#include "models/statics/StoryEvent.h"
#include "models/statics/Fortune.h"
#include "models/consts/BattleVariables.h"
#include "platform/core/EventLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/LayoutCheck.h"
#include "utils/battle/StatusRules.h"
#include "view/under/game/BattleEndFixture.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/battleExits.h"
#include "view/under/game/battleVictory.h"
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
    game->autoPageChange(qwd::Pages::game_city_battle);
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
  // The centre of the hunter's marker `i` as the page places its layer.
  platform::Point markerCentre(int i) {
    auto layer = game->setup->contents()->childAs<platform::DisplayObjectContainer>("thumLayer");
    auto probe = platform::Library::instance().createAs<platform::MovieClip>("hunterPointLayer");
    probe->setPosition(0, 250);
    layer->addChild(probe);
    const platform::Rect r = probe->child("m" + std::to_string(i))->getBounds(stage.get());
    probe->removeFromParent();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // A fight at Bodoit with `stones` magic stones, whose next blow wipes the
  // party out, run until the page shows `text`.
  void toTheWipeOut(double stones, const char* text) {
    ASSERT_NO_FATAL_FAILURE(atBodoit());
    ASSERT_NO_FATAL_FAILURE(stonesLeft(stones));
    ASSERT_NO_FATAL_FAILURE(openStory());
    TempStore::myHp = 1;
    ASSERT_TRUE(tapUntil(text));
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
  // Each card's picture composed in its clip (back, mark, character and
  // frame), its SP bar laid on top once the picture has loaded.
  for (const auto& thumb : battle()->thumbnails()) {
    ASSERT_TRUE(thumb);
    const auto& layers = thumb->children();
    ASSERT_FALSE(layers.empty());
    auto bar = std::dynamic_pointer_cast<platform::MovieClip>(layers.back());
    ASSERT_TRUE(bar && bar->symbol());
    EXPECT_EQ(bar->symbol()->name, "spSingleBar");
    EXPECT_GE(std::count_if(layers.begin(), layers.end(),
                            [](const auto& o) { return std::dynamic_pointer_cast<platform::Bitmap>(o) != nullptr; }),
              4);
  }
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

// The set-up is one chain: the enemies met are reported (a failed report is
// retried before anything else runs), then the background loads, then the
// clips are placed, and the fight starts 1500 ms after the background.
TEST_P(StoryBattleTest, TheSetUpReportsTheEnemiesThenLoadsTheBackgroundThenStartsTheFight) {
  ASSERT_NO_FATAL_FAILURE(atBodoit());
  if (online()) server->faults().set(devserver::FaultSwitch::Kind::NG, "users/addKnownEnemies", 1);
  TempStore::setParamsForNextPage(
      Record{{"battleToGo", kRecord}, {"eventToFinishAfterBattle", kEvent}, {"sceneNameToGoBack", "basecamp"}});
  game->autoPageChange(qwd::Pages::game_city_battle);
  ASSERT_TRUE(battle()) << "the page opens at once";
  auto back = game->setup->contents()->childAs<platform::DisplayObjectContainer>("back");
  ASSERT_EQ(back->numChildren(), 0u);
  if (online()) {
    ASSERT_TRUE(loop.runUntil(
        [&] {
          driver.advance(50);
          return hasText(*game->menu_layer, kRetryText);
        },
        20000))
        << "the failed report";
    int steps = 0;
    loop.runUntil([&] { return ++steps > 40 || (driver.advance(50), false); }, 5000);
    EXPECT_EQ(back->numChildren(), 0u) << "no background before the report has succeeded";
    EXPECT_TRUE(battle()->thumbnails().empty()) << "no clips either";
    driver.tapAt(320, 380);
  }
  const auto now = [] { return platform::EventLoop::current().nowMs(); };
  int64_t backAt = -1, clipsAt = -1;
  ASSERT_TRUE(loop.runUntil(
      [&] {
        driver.advance(10);
        if (backAt < 0 && back->numChildren() > 0) backAt = now();
        if (clipsAt < 0 && !battle()->thumbnails().empty()) clipsAt = now();
        return battle()->takesPresses();
      },
      20000))
      << "retry shown " << hasText(*game->menu_layer, kRetryText) << ", met posts " << callsOf("users/addKnownEnemies")
      << ", background " << backAt << ", clips " << clipsAt;
  const int64_t turnAt = now();
  ASSERT_GE(backAt, 0);
  ASSERT_GE(clipsAt, 0);
  EXPECT_LE(backAt, clipsAt) << "the background before the clips";
  EXPECT_GE(turnAt - backAt, 1500) << "the fight starts 1500 ms after the background";
  if (online()) {
    EXPECT_EQ(callsOf("users/addKnownEnemies"), 2u) << "the retry sent it again";
  }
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
  // The enemies' layer fades toward 20 px below the enemy last aimed at (the
  // last one stood in the first slot); then the drop is drawn.
  driver.advance(2100);
  EXPECT_DOUBLE_EQ(game->setup->contents()->child("monsterMc")->y(), qwd::BattleVariables::thumEnTArray[0].y + 20);
  ASSERT_TRUE(battle()->victory());
  const std::optional<qwd::ItemObject> drop = battle()->victory()->itemGotten();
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
  // Exactly this battle's drop: not the earlier run's 50 money.
  platform::Record items;
  if (drop && !drop->isCard()) items.set(drop->name_id, Value(drop->quantity));
  EXPECT_EQ(posted->payload["items"].toJson(), Value(items).toJson());
  const size_t cards = drop && drop->isCard() ? static_cast<size_t>(drop->quantity) : 0;
  EXPECT_EQ(posted->payload["cards"].size(), cards);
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
  ASSERT_NO_FATAL_FAILURE(toTheWipeOut(0, battleExits::WIPED_OUT));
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

// A throw presses once and stays armed until an attack of the party has
// used it: in a running tap window it counts one more tap and that attack
// throws; in the enemies' turn it is a press of that turn and the party's
// next attack throws.
TEST_P(StoryBattleTest, AThrowPressesOnceAndArmsThePartysNextAttack) {
  struct Case {
    const char* name;
    bool enemiesTurn;
  };
  for (const Case c : {Case{"in a running tap window", false}, Case{"in the enemies' turn", true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(atBodoit());
    ASSERT_NO_FATAL_FAILURE(leadTheTeamWith("thief"));  // three or four taps a window
    ASSERT_NO_FATAL_FAILURE(openStory());
    const qwd::ItemThrow stone{"battleMotionMc", 80, "", std::nullopt, false};
    driver.tapAt(kTapX, kTapY);
    if (c.enemiesTurn) {
      ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn(); }, 10000));
    }
    ASSERT_TRUE(battle()->takesPresses()) << (c.enemiesTurn ? "the guard window" : "the tap window");
    const int pressed = battle()->acountForTests();
    ASSERT_TRUE(battle()->itemEffect(qwd::ItemEffectCall{"ItemAttack", nullptr, &stone}));
    EXPECT_EQ(battle()->acountForTests(), pressed + 1) << "one press of the turn";
    EXPECT_TRUE(battle()->throwArmed());
    const auto over = [&] { return battle()->state().won() || !battle()->playersTurn(); };
    if (!c.enemiesTurn) {
      EXPECT_NE(text("title").find("の武器攻撃!"), std::string::npos) << "the tap is the throw's";
      ASSERT_TRUE(advanceUntil(over, 10000));
      EXPECT_FALSE(battle()->throwArmed()) << "the attack has used it";
      continue;
    }
    EXPECT_FALSE(battle()->playersTurn()) << "the press starts no attack of the party";
    ASSERT_TRUE(nextPlayersTurn());
    ASSERT_FALSE(battle()->state().won());
    EXPECT_TRUE(battle()->throwArmed()) << "armed for the party's next attack";
    driver.tapAt(kTapX, kTapY);
    EXPECT_NE(text("title").find("の武器攻撃!"), std::string::npos) << "the next attack throws";
    ASSERT_TRUE(advanceUntil(over, 10000));
    EXPECT_FALSE(battle()->throwArmed());
  }
}

// The hunter's targets are chosen once the party's turn has opened, after
// the party's poison tick: a press where a marker will stand, made during
// the tick, starts no enemy action inside the party's turn.
TEST_P(StoryBattleTest, AHuntersMarkersWaitForThePoisonTickAndTheTurnsOpening) {
  ASSERT_NO_FATAL_FAILURE(atBodoit());  // the run's poison carries over
  ASSERT_NO_FATAL_FAILURE(putInTheTeam("hunter", 1));
  ASSERT_NO_FATAL_FAILURE(openStory());
  ASSERT_GE(battle()->state().team.size(), 2u);
  ASSERT_EQ(battle()->state().team[1].card.style, "hunter") << "the hunter acts second";
  const platform::Point marker = markerCentre(0);
  driver.tapAt(kTapX, kTapY);
  ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn(); }, 10000));
  ASSERT_TRUE(advanceUntil([&] { return battle()->state().won() || text("title") == "毒によるダメージ!"; }, 10000))
      << "the party's poison tick is titled";
  ASSERT_FALSE(battle()->state().won());
  EXPECT_EQ(battle()->state().front().style, "hunter");
  EXPECT_FALSE(visibleNamed(*game->setup->contents(), "hunterPointLayer")) << "no marker during the tick";
  driver.tapAt(marker.x, marker.y);
  ASSERT_TRUE(advanceUntil([&] { return battle()->playersTurn() && battle()->takesPresses(); }, 5000));
  ASSERT_TRUE(visibleNamed(*game->setup->contents(), "hunterPointLayer")) << "the turn is open: the hunter chooses";
  const double hp = TempStore::myHp;
  driver.advance(2000);
  EXPECT_TRUE(battle()->playersTurn()) << "no enemy acts in the party's turn";
  EXPECT_EQ(TempStore::myHp, hp);
  auto markers = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
      visibleNamed(*game->setup->contents(), "hunterPointLayer"));
  ASSERT_TRUE(markers) << "the choice is still offered";
  tapCentre(markers->child("m0"));
  driver.advance(50);
  EXPECT_TRUE(battle()->playersTurn());
  EXPECT_NE(text("title").find("の攻撃!"), std::string::npos) << "the marker opens the hunter's tap window";
}

// An SP item checks the SP panel once its flash has ended, whenever it came;
// the button takes presses only in the party's turn before its first tap,
// and the next turn's opening turns it on.
TEST_P(StoryBattleTest, AnSpItemAfterTheFirstTapBringsThePanelWithItsButtonOff) {
  ASSERT_NO_FATAL_FAILURE(atBodoit());
  ASSERT_NO_FATAL_FAILURE(openStory());
  driver.tapAt(kTapX, kTapY);
  ASSERT_TRUE(use("NostrumUsed"));
  driver.advance(2100);
  ASSERT_FALSE(battle()->state().won());
  ASSERT_TRUE(battle()->spPanel() && battle()->spPanel()->shown()) << "the check after the flash";
  EXPECT_FALSE(battle()->spPanel()->buttonOn());
  EXPECT_EQ(battle()->spPanel()->panel()->childAs<platform::MovieClip>("attBtn")->currentFrameLabel(), "off");
  ASSERT_TRUE(nextPlayersTurn());
  ASSERT_FALSE(battle()->state().won());
  EXPECT_TRUE(battle()->spPanel()->buttonOn()) << "every bar is full: the next front card's too";
}

// A blow that lands plays the hit flash from its label "start"; the flash
// then rests again.
TEST_P(StoryBattleTest, ABlowThatLandsPlaysTheHitFlashFromItsStart) {
  ASSERT_NO_FATAL_FAILURE(atBodoit());
  ASSERT_NO_FATAL_FAILURE(openStory());
  auto flash = game->setup->contents()->childAs<platform::MovieClip>("damageMc");
  int played = 0;
  auto watch = flash->attachFrameScript("start", [&] { played += flash->isPlaying(); });
  for (int turn = 0; turn < 10 && played == 0 && !battle()->state().won(); ++turn) {
    driver.tapAt(kTapX, kTapY);
    ASSERT_TRUE(nextPlayersTurn());
  }
  EXPECT_GT(played, 0) << "within ten enemies' turns a blow lands";
  driver.advance(500);
  EXPECT_FALSE(flash->isPlaying()) << "the flash rests after its last frame";
}

// A revive at the wipe-out: one stone spent, the bar full, the poison gone,
// and the next card acts.
TEST_P(StoryBattleTest, AReviveSpendsOneStoneAndTheNextCardActs) {
  ASSERT_NO_FATAL_FAILURE(toTheWipeOut(1, battleExits::REVIVE_QUESTION));
  const int front = battle()->state().team[0].num;
  ASSERT_TRUE(answer(battleExits::REVIVE_QUESTION, "btn0"));
  ASSERT_TRUE(loop.runUntil(
      [&] {
        driver.advance(10);
        return battle() && battle()->playersTurn() && battle()->takesPresses();
      },
      20000))
      << "a party's turn follows; on " << page() << ", credits " << qwd::Me::my->credits() << ", overlays " << overlays();
  EXPECT_EQ(qwd::Me::my->credits(), 0);
  EXPECT_EQ(TempStore::myHp, battle()->state().partyMaxHp);
  EXPECT_EQ(game->setup->contents()->child("mylife.gauge")->width(), 400);
  EXPECT_FALSE(TempStore::poison) << "the wipe-out ended the poison";
  EXPECT_FALSE(game->setup->contents()->child("poison")->visible());
  EXPECT_NE(battle()->state().team[0].num, front) << "the next card acts";
  EXPECT_EQ(page(), "gameCityBattlePage");
  EXPECT_EQ(callsOf("credit/consume"), online() ? 1u : 0u);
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
  game->autoPageChange(qwd::Pages::game_basecamp);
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

// The rules in which the two battles differ, each through its page: a row
// per battle with what that battle's page does. Offline; the fights are the
// quest's four enemies of party-A1-4 and the story's record at Bodoit. Where
// the draws would hide the rule, the case sets the fighters' numbers so that
// the rule alone decides (a defence no blow gets through deals 1, a strong
// blow 2).
class BattleVariantRulesTest : public testbattle::BattleEndFixture {
 protected:
  void TearDown() override {
    if (strongPercent_) qwd::Config::instances().front()->_enSpAttackPercent = *strongPercent_;
    strongPercent_.reset();
    BattleEndFixture::TearDown();
  }
  // A new offline player fighting the story's record (at Bodoit) or the
  // quest's four enemies, with `job` in the team's slot `slot` when given.
  void fight(bool story, const char* job = nullptr, int slot = 0) {
    ASSERT_NO_FATAL_FAILURE(startQuest(false));
    if (story) settle(qwd::Me::my->setCurrentPosition(0, 4));
    if (job) {
      ASSERT_NO_FATAL_FAILURE(putInTheTeam(job, slot));
    }
    if (!story) {
      ASSERT_NO_FATAL_FAILURE(open("party-A1-4", false));
    } else {
      TempStore::setParamsForNextPage(Record{{"battleToGo", kRecord}, {"sceneNameToGoBack", "basecamp"}});
      game->autoPageChange(qwd::Pages::game_city_battle);
      ASSERT_TRUE(reach("gameCityBattlePage"));
    }
    ASSERT_TRUE(advanceUntil([&] { return battle() && battle()->takesPresses(); }, 20000)) << "the first turn";
    ASSERT_EQ(battle()->variant().road == qwd::BattleVariant::Road::Story, story);
  }
  // Every drawn action of an enemy that cannot heal a companion is the strong attack.
  void strongAlways() {
    auto& config = *qwd::Config::instances().front();
    if (!strongPercent_) strongPercent_ = config._enSpAttackPercent;
    config._enSpAttackPercent = 100;
  }
  std::string title() const { return game->setup->contents()->childAs<platform::TextField>("title")->text(); }
  double gauge(int enemy) const {
    return game->setup->contents()
        ->childAs<platform::DisplayObjectContainer>("monsterMc")
        ->findChild("enemy" + std::to_string(enemy) + ".enlife.gauge")
        ->width();
  }
  std::optional<double> strongPercent_;
};

TEST_F(BattleVariantRulesTest, AHealersStrongDrawDoublesItsBlowOnlyInTheQuest) {
  struct Case {
    bool story;
    double hpLost;
  };
  for (const Case c : {Case{false, 2}, Case{true, 1}}) {
    SCOPED_TRACE(c.story ? "story" : "quest");
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(fight(c.story, "thief"));  // no block factor on the front card
    strongAlways();
    auto& st = battle()->stateForTests();
    ASSERT_GE(st.enemies.size(), 3u);
    // The first attacker heals; no companion is below half, and the living
    // hold less than half of the party's whole HP (a fallen giant counts).
    st.enemies[0].fighter.heals = true;
    st.enemies[0].fighter.agility = 1e6;  // neither side dodges the other...
    st.enemies[0].fighter.defence = 1e6;  // ...and the party's tap takes nothing off
    st.enemies[0].fighter.paralysis = 0;
    st.enemies.back().defeated = true;
    st.enemies.back().fighter.hp = st.enemies.back().hp = 1e7;
    for (auto& m : st.team) m.card.defence = 1e7;
    st.team[0].card.agility = 0;
    driver.tapAt(kTapX, kTapY);
    ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn(); }, 10000));
    const double hp = TempStore::myHp;
    ASSERT_TRUE(advanceUntil([&] { return TempStore::myHp < hp || battle()->playersTurn(); }, 5000));
    driver.advance(1600);  // the bar's fall
    EXPECT_EQ(hp - TempStore::myHp, c.hpLost);
    EXPECT_EQ(title().find("の強力な攻撃!"), std::string::npos) << "a healer's blow shows as a normal one";
  }
}

TEST_F(BattleVariantRulesTest, InAutoModeAThiefsTurnOpensWithItsBattlesPressesAndTheAutoSignWhereItStands) {
  struct Case {
    bool story;
    int presses;
    bool rightEdge;  // else centred at y 162
  };
  for (const Case c : {Case{false, 1, false}, Case{true, 2, true}}) {
    SCOPED_TRACE(c.story ? "story" : "quest");
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(fight(c.story, "thief", 1));  // the thief acts second
    driver.pressAt(kTapX, kTapY);  // held: auto mode
    ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn(); }, 10000));
    ASSERT_TRUE(advanceUntil([&] { return battle()->state().won() || battle()->playersTurn(); }, 20000));
    ASSERT_FALSE(battle()->state().won());
    ASSERT_EQ(battle()->state().front().style, "thief");
    EXPECT_EQ(battle()->acountForTests(), c.presses) << "the automatic presses at the turn's opening";
    auto sign = visibleNamed(*game->setup->contents()->childAs<platform::DisplayObjectContainer>("thumLayer"), "autoSign");
    ASSERT_TRUE(sign) << "the auto sign shows";
    if (c.rightEdge) {
      EXPECT_DOUBLE_EQ(sign->x(), 640 - (sign->width() + 15));
      EXPECT_DOUBLE_EQ(sign->y(), 140);
    } else {
      EXPECT_DOUBLE_EQ(sign->x(), (640 - sign->width()) / 2);
      EXPECT_DOUBLE_EQ(sign->y(), 162);
    }
    driver.release();
  }
}

TEST_F(BattleVariantRulesTest, TheAttackingEnemySwellsAsItsBattleSwellsIt) {
  struct Case {
    bool story;
    double swell;  // the scale the clip swells toward, over its own
  };
  for (const Case c : {Case{false, 1.5}, Case{true, 1.1}}) {
    SCOPED_TRACE(c.story ? "story" : "quest");
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(fight(c.story));
    auto enemy = game->setup->contents()->childAs<platform::DisplayObjectContainer>("monsterMc")->findChild("enemy0");
    ASSERT_TRUE(enemy);
    const double own = enemy->scaleX();
    driver.tapAt(kTapX, kTapY);
    ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn(); }, 10000));
    ASSERT_FALSE(battle()->state().won());
    double most = own;
    for (int t = 0; t < 60; ++t) {
      driver.advance(10);
      most = std::max(most, enemy->scaleX());
    }
    // The curve runs through the swell's half-way point and turns back short of it.
    EXPECT_GT(most / own, 1 + (c.swell - 1) / 2) << "it swells toward " << c.swell;
    EXPECT_LT(most / own, c.swell);
    EXPECT_NEAR(enemy->scaleX(), own, 1e-9) << "and back";
  }
}

TEST_F(BattleVariantRulesTest, AnEarthWizardsSpecialOnAllHitsAFlyerOnlyInTheStory) {
  struct Case {
    bool story;
    bool flyerHit;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.story ? "story" : "quest");
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(fight(c.story, "wizard"));
    auto& st = battle()->stateForTests();
    st.team[0].card.element = "earth";
    // The first target walks, the second flies; neither is an elemental spirit.
    for (auto& e : st.enemies) {
      e.fighter.variety = "beast";
      e.fighter.style = "normal";
    }
    st.enemies[1].fighter.style = "fly";
    const double walker = st.enemies[0].hp, flyer = st.enemies[1].hp;
    ASSERT_NO_FATAL_FAILURE(openGesturePhase());
    ASSERT_NO_FATAL_FAILURE(traceShownGesture());
    ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn() || battle()->state().won(); }, 30000));
    EXPECT_LT(battle()->state().enemies[0].hp, walker) << "the special strikes every enemy";
    if (c.flyerHit) {
      EXPECT_LT(battle()->state().enemies[1].hp, flyer);
    } else {
      EXPECT_EQ(battle()->state().enemies[1].hp, flyer) << "earth magic leaves the flyer untouched";
    }
  }
}

TEST_F(BattleVariantRulesTest, ACriticalThrowIsDoubledOnlyInTheStory) {
  struct Case {
    bool story;
    double barLost;  // px of the target's 200
  };
  for (const Case c : {Case{false, 1}, Case{true, 2}}) {
    SCOPED_TRACE(c.story ? "story" : "quest");
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(fight(c.story));
    auto& st = battle()->stateForTests();
    // Always critical (the front card far faster), never dodged, a blow of 1.
    st.team[0].card.style = "knight";
    st.team[0].card.agility = 1e4;
    auto& target = st.enemies[0];
    target.fighter.agility = 0;
    target.fighter.style = "normal";
    target.fighter.defence = 1e6;
    target.fighter.hp = target.hp = 200;
    const qwd::ItemThrow stone{"battleMotionMc", 80, "", std::nullopt, false};
    ASSERT_TRUE(battle()->itemEffect(qwd::ItemEffectCall{"ItemAttack", nullptr, &stone}));
    ASSERT_TRUE(advanceUntil([&] { return title() == qwd::battlePage::CRITICAL; }, 5000)) << "the critical's title";
    ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn() || battle()->state().won(); }, 10000));
    EXPECT_EQ(200 - gauge(0), c.barLost);
  }
}

// The hunter's support fire of party mode: a kill counts as a weak-point
// kill by the element of the card that started party mode, whoever stands
// in front; in both battles.
TEST_F(BattleVariantRulesTest, ASupportFireKillCountsByThePartyModeCardsElement) {
  for (const bool story : {false, true}) {
    SCOPED_TRACE(story ? "story" : "quest");
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(fight(story, "hunter"));
    ASSERT_NO_FATAL_FAILURE(armPartyModeAndPress());
    // Traced after three ticks: no chain; party mode starts.
    ASSERT_TRUE(advanceUntil([&] { return battle()->spPanel()->phase().ticks() >= 3; }, 10000));
    ASSERT_NO_FATAL_FAILURE(traceShownGesture());
    ASSERT_TRUE(advanceUntil([&] { return battle()->state().spAllCounter > 0; }, 5000));
    ASSERT_EQ(battle()->state().runningMode(), "hunter");
    // The first enemy all but fallen, of an element the starter's beats and
    // the front card's does not.
    auto& st = battle()->stateForTests();
    st.partyModeCard.element = "fire";
    st.team[0].card.element = "water";
    const int first = st.living().front();
    st.enemies[first].fighter.element = "wind";
    st.enemies[first].fighter.heals = false;
    for (auto& e : st.enemies) e.fighter.heals = false;  // nobody heals it back
    st.enemies[first].hp = st.enemies[first].fighter.hp * 1.5 / 200;
    game->setup->contents()
        ->childAs<platform::DisplayObjectContainer>("monsterMc")
        ->findChild("enemy" + std::to_string(first) + ".enlife.gauge")
        ->setWidth(1.5);
    auto& weak = *TempStore::countersOfCurrentMission.numOfEachAttributesDefeated;
    const int before = weak.count("wind") ? weak.at("wind") : 0;
    ASSERT_TRUE(advanceUntil([&] { return battle()->state().enemies[first].defeated; }, 30000))
        << "the support fire at the end of the enemies' turn kills it";
    EXPECT_EQ(weak.count("wind") ? weak.at("wind") : 0, before + 1);
  }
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
