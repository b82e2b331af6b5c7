// The quest battle's specials, party mode and item effects in the real
// client on the manual clock, offline: the battle opened through the page
// changer, the item box's effect calls made as the item box makes them, the
// gestures traced over the real grid with the stage driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BattlePageFixture.h"
#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "utils/gameGesture.h"
#include "utils/spAllMode.h"
#include "utils/spAttackPanel.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::game_battle;
using qwd::ItemEffectCall;
using qwd::TempStore;

// Adds to the battle fixture an opening that waits for the first turn, and views of the HP and SP
// bars in a form the tests can compare.
class GameBattleSpecialTest : public testbattle::BattlePageFixture {
 protected:
  void SetUp() override {
    BattlePageFixture::SetUp();
    startOfflineQuest();
    // A failed assertion in the helper only returns from the helper, so without this check the
    // set-up would go on to read a player who may not exist.
    if (HasFatalFailure()) return;
    maxHp = qwd::Me::my->totalHpOfOwnedCardsInMainTeam();
  }

  // Opens the battle against `party` and runs the clock until its first turn.
  void open(const std::string& party) {
    ASSERT_NO_FATAL_FAILURE(BattlePageFixture::open(party, false));
    // The battle object can exist before it accepts input. Tests that tap or use items right after
    // opening rely on this wait.
    ASSERT_TRUE(advanceUntil([&] { return battle() && battle()->takesPresses(); }, 20000));
  }
  double hpBar() const { return game->setup->contents()->child("mylife.gauge")->width(); }
  // The team vector is in row order, which turns as the fight goes on. Writing each value at m.num
  // puts it back in set-up order, the order TempStore::spArray uses.
  std::vector<double> spByNum() const {
    std::vector<double> out(battle()->state().team.size());
    for (const auto& m : battle()->state().team) out[m.num] = m.sp;
    return out;
  }

  double maxHp = 0;
};

// The party-mode button answers a press before it can be used.
TEST_F(GameBattleSpecialTest, APressOnThePartyModeButtonBeforeItIsReadySaysWhatItWaitsFor) {
  open("party-A1-4");
  // The button may not exist yet or may exist without listening. Either way the tap must be
  // answered with the explanation in the title.
  ASSERT_FALSE(battle()->partyModeButton() && battle()->partyModeButton()->listening());
  tapCentre(game->setup->contents()->child("sp_all"));
  EXPECT_EQ(game->setup->contents()->childAs<platform::TextField>("title")->text(),
            "全員のSPゲージが満タンになると部隊モードが使えます");
}

// The bar is 400 px when full and an SP gauge holds 170. The half elixir adds 200 px of HP, 100 to
// 300, and half a gauge of SP, 85, to each member. The half nostrum shows the cap: 100 + 85 would
// be 185 but stops at 170. The half SP potion fills only the front member, 20 + 85 = 105.
TEST_F(GameBattleSpecialTest, EachItemAsARow) {
  struct Case {
    const char* method;
    double hpBefore;  // px of 400
    std::vector<double> spBefore;
    double hpAfter;
    std::vector<double> spAfter;  // by the member's set-up index; front first
  };
  const Case cases[] = {
      {"PotionHalfUsed", 300, {0, 0, 0}, 400, {0, 0, 0}},  // 400, not 500
      {"PotionUsed", 100, {0, 0, 0}, 400, {0, 0, 0}},
      {"NostrumHalfUsed", 400, {100, 170, 0}, 400, {170, 170, 85}},
      {"SpPotionHalfUsed", 400, {20, 0, 0}, 400, {105, 0, 0}},
      {"ElixirHalfUsed", 100, {0, 100, 0}, 300, {85, 170, 85}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Rebuilds the whole fixture so no battle state carries over from the previous row. The run
    // state has to be written after this and before open, because the battle starts from it.
    TearDown();
    SetUp();
    // Turns bar pixels into hit points: 300 of 400 px is three quarters of the maximum.
    TempStore::myHp = maxHp * c.hpBefore / 400;
    TempStore::spArray = c.spBefore;
    open("party-A1-4");
    const size_t n = battle()->state().team.size();
    ASSERT_GE(n, 3u);
    ASSERT_TRUE(use(c.method));
    // The bar's width is animated, so it is read only after the item's effect has run out.
    driver.advance(2100);
    EXPECT_NEAR(hpBar(), c.hpAfter, 1);
    if (c.hpAfter == 400) {
      EXPECT_NEAR(TempStore::myHp, maxHp, 1e-6) << "the party's HP is its maximum";
    }
    const auto sp = spByNum();
    // Only the listed members are compared, and a team may be larger. The size check above keeps
    // these indexes in range.
    for (size_t i = 0; i < c.spAfter.size(); ++i) {
      EXPECT_DOUBLE_EQ(sp[i], c.spAfter[i]) << "bar " << i;
      EXPECT_DOUBLE_EQ(TempStore::spArray[i], c.spAfter[i]);
    }
  }
}

TEST_F(GameBattleSpecialTest, CuresAndUnknownMethods) {
  TempStore::poison = qwd::BattleAilment{1, 30};
  open("party-A1-4");
  EXPECT_TRUE(game->setup->contents()->child("poison")->visible());
  ASSERT_TRUE(use("PoisonClear"));
  // A cure has to clear three places together: the run state carried between pages, the battle's
  // own ailment and the icon on the screen.
  EXPECT_FALSE(TempStore::poison);
  EXPECT_FALSE(battle()->state().partyPoison.running());
  EXPECT_FALSE(game->setup->contents()->child("poison")->visible());
  // Nobody is paralysed here. A known cure still reports success with nothing to heal, while an
  // unknown method name reports false.
  EXPECT_TRUE(use("ParalysisClear"));
  EXPECT_FALSE(use("StoneUsedTwice"));
  EXPECT_FALSE(battle()->itemEffect(ItemEffectCall{"ItemAttack", nullptr, nullptr})) << "a throw needs its record";
  EXPECT_EQ(battle()->findJobTopBattler(), battle()->state().front().style);
}

TEST_F(GameBattleSpecialTest, AThrowWhoseTapsLandMoreThanOnceShowsTheHitCount) {
  open("party-A1-4");  // four enemies: the fight lasts
  const qwd::ItemThrow stone{"battleMotionMc", 1, "", std::nullopt, false};
  // Looks for the hit counter among the direct children by its symbol name and returns its text,
  // or an empty string while none is shown.
  const auto hitShown = [&]() -> std::string {
    for (const auto& o : game->setup->contents()->children()) {
      auto clip = std::dynamic_pointer_cast<platform::MovieClip>(o);
      if (clip && clip->symbol() && clip->symbol()->name == "hitMc") return clip->childAs<platform::TextField>("num")->text();
    }
    return "";
  };
  std::string shown;
  int throws = 0;
  // Only a thief's throw is tried, and the front card changes from turn to turn, so the other
  // fronts simply attack until a thief comes up. The limit of 40 turns ends the test if that never
  // happens.
  for (int turn = 0; turn < 40 && shown.empty() && battle() && !battle()->state().won(); ++turn) {
    if (battle()->state().front().style == "thief") {
      // The throw's first tap opens the window; two more count for a thief.
      ASSERT_TRUE(battle()->itemEffect(ItemEffectCall{"ItemAttack", nullptr, &stone}));
      ++throws;
      for (int tap = 0; tap < 2; ++tap) {
        driver.advance(100);
        driver.tapAt(kTapX, kTapY);
      }
      // The counter is on screen only for a while, so it is polled in short steps; one long
      // advance could pass over it.
      for (int64_t t = 0; t < 3000 && shown.empty(); t += 50) {
        driver.advance(50);
        shown = hitShown();
      }
    } else {
      driver.tapAt(kTapX, kTapY);
    }
    if (!shown.empty()) break;
    // Two waits are needed. It is still the player's turn right after the tap, so waiting only for
    // a player's turn could succeed at once, before the enemies have acted.
    ASSERT_TRUE(advanceUntil([&] { return !battle() || battle()->state().won() || !battle()->playersTurn(); }, 20000));
    ASSERT_TRUE(advanceUntil(
        [&] { return !battle() || battle()->state().won() || (battle()->playersTurn() && battle()->takesPresses()); },
        20000));
  }
  // Tells a team that never brought its thief forward apart from throws that showed no count.
  ASSERT_GT(throws, 0) << "the offline team brings its thief to the front";
  EXPECT_TRUE(shown == "2hit" || shown == "3hit") << "after " << throws << " throws: '" << shown << "'";
}

TEST_F(GameBattleSpecialTest, TheFlightLeavesAnOrdinaryBattleAndIsRefusedAtTheBoss) {
  struct Case {
    bool boss;
    const char* text;
  };
  for (const Case c : {Case{false, game_battle::ESCAPED}, Case{true, game_battle::NO_ESCAPE}}) {
    SCOPED_TRACE(c.text);
    TearDown();
    SetUp();
    if (c.boss) {
      // The boss waits in the last mission, and the index counts from 0: with three missions it is
      // 2. This must be set before the battle opens.
      TempStore::mission_num = static_cast<int>(game->facade()->currentPlaceObject().mission.size()) - 1;
      TempStore::mission_task = 0;
    }
    open("party-A1-4");
    ASSERT_TRUE(use("Escape"));
    ASSERT_TRUE(advanceUntil([&] { return hasText(*game->setup->contents(), c.text); }, 3000));
    // The message stays until it is tapped; only then does the flight leave the page or the
    // refusal hand the turn over.
    driver.tapAt(320, 480);
    if (!c.boss) {
      EXPECT_TRUE(reach("gameDungeonsPage")) << "the flight goes back to the exploration page";
      continue;
    }
    ASSERT_TRUE(advanceUntil([&] { return battle() && !battle()->playersTurn(); }, 3000))
        << "the enemies' turn follows the refusal";
    EXPECT_EQ(page(), "gameBattlePage");
  }
}

TEST_F(GameBattleSpecialTest, ATracedSpecialHitsTheFirstEnemyAndCountsTheSpecial) {
  open("party-A1-4");
  const double before = battle()->state().enemies[0].hp;
  openGesturePhase();
  // The gauge is already empty before anything is traced, so the SP is lost even if the gesture
  // fails.
  EXPECT_EQ(TempStore::spArray[battle()->state().team[0].num], 0) << "the SP is spent at the press";
  // A press on the tap area during the phase does nothing.
  driver.tapAt(kTapX, kTapY);
  traceShownGesture();
  ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn() || battle()->state().won(); }, 15000));
  EXPECT_LT(battle()->state().enemies[0].hp, before);
  // Maps each special's ID to its number of uses. Summing all entries checks that exactly one was
  // counted without naming which one.
  const auto& done = *TempStore::countersOfCurrentMission.numOfEachAttacksDone;
  double specials = 0;
  for (const auto& [sid, n] : done) specials += n;
  EXPECT_EQ(specials, 1);
  EXPECT_FALSE(battle()->spPanel()->shown());
}

TEST_F(GameBattleSpecialTest, NothingTracedLosesTheSpAndTheTurn) {
  open("party-A1-4");
  const double before = battle()->state().enemies[0].hp;
  openGesturePhase();
  // Nothing is traced, so the gesture phase runs out by itself. The turn still passes, with no
  // damage and no special counted.
  ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn(); }, 15000));
  EXPECT_EQ(battle()->state().enemies[0].hp, before);
  EXPECT_TRUE(TempStore::countersOfCurrentMission.numOfEachAttacksDone->empty());
}

// The same armed press has two outcomes, decided by how fast the gesture is traced. A slow trace
// starts party mode, while a quick one sets off the chain movie and the special then counts as a
// single one.
TEST_F(GameBattleSpecialTest, ArmedPartyModeStartsOnASlowGestureAndAChainGivesItUp) {
  for (const bool quick : {false, true}) {
    SCOPED_TRACE(quick ? "traced quickly: the chain" : "traced after three ticks");
    TearDown();
    SetUp();
    // Fills every gauge to its maximum of 170, which party mode needs before its button can be
    // used.
    TempStore::spArray = std::vector<double>(7, 170);
    open("party-A1-4");
    const size_t n = battle()->state().team.size();
    ASSERT_NO_FATAL_FAILURE(armPartyModeAndPress());
    for (const auto& m : battle()->state().team) EXPECT_EQ(m.sp, 0) << "party mode spends every bar";
    ASSERT_FALSE(battle()->spPanel()->shownGesture().empty()) << "the combined attack's gesture";
    if (!quick) {
      // Lets three ticks of the gesture phase pass before tracing, which is what makes this run
      // the slow one.
      ASSERT_TRUE(advanceUntil([&] { return battle()->spPanel()->phase().ticks() >= 3; }, 10000));
    }
    traceShownGesture();
    if (quick) {
      ASSERT_TRUE(advanceUntil([&] { return battle()->spPanel()->chainMoviePlaying(); }, 3000))
          << "the offline front card leads a co-attack";
      // A press on the tap area while the movie plays starts no attack.
      const auto title = [&] { return game->setup->contents()->childAs<platform::TextField>("title")->text(); };
      // An attack would change the title, so an unchanged title shows that the tap was ignored
      // during the movie.
      const std::string before = title();
      driver.tapAt(kTapX, kTapY);
      driver.advance(50);
      EXPECT_EQ(title(), before);
      ASSERT_TRUE(advanceUntil([&] { return !battle()->spPanel()->chainMoviePlaying(); }, 5000));
      EXPECT_FALSE(battle()->partyModeButton()->spAllUsed()) << "the new panel's refresh disarms";
      ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn(); }, 15000));
      EXPECT_EQ(battle()->state().spAllCounter, 0) << "the special took effect as a single one";
      continue;
    }
    ASSERT_TRUE(advanceUntil([&] { return battle()->state().spAllCounter > 0; }, 5000));
    // The counter starts at the team's size and loses one after each enemies' turn: a team of
    // three would start at 3 and stand at 2 when the player's turn returns.
    EXPECT_EQ(battle()->state().spAllCounter, static_cast<int>(n));
    EXPECT_EQ(battle()->state().runningMode(), battle()->state().front().style);
    EXPECT_TRUE(game->setup->contents()->findChild("momc.all_sp_icon"));
    // The banner goes; the enemies' turn follows and the counter falls at its end.
    ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn(); }, 15000));
    ASSERT_TRUE(advanceUntil([&] { return !battle() || battle()->playersTurn(); }, 20000));
    ASSERT_TRUE(battle());
    ASSERT_FALSE(battle()->state().won()) << "four enemies outlast the party's attack";
    EXPECT_EQ(battle()->state().spAllCounter, static_cast<int>(n) - 1);
  }
}

}  // namespace
