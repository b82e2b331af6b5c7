// The quest battle page in the real client on the manual clock, offline:
// opened through the page changer with a quest's run state, driven by taps
// and holds on the tap area with the stage driver.
#include "view/under/game/game_battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "BattlePageFixture.h"
#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "models/statics/Fortune.h"
#include "support/DisplaySearch.h"
#include "utils/battle/StatusRules.h"
#include "utils/spAttackPanel.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::game_battle;
using qwd::TempStore;

class GameBattleTest : public testbattle::BattlePageFixture {
 protected:
  void SetUp() override {
    BattlePageFixture::SetUp();
    startOfflineQuest();
  }

  // Runs the clock through the enemies' turn until the player's turn takes
  // presses again (or the fight is won or the page left).
  bool nextPlayersTurn(int64_t maxMs = 20000) {
    const auto over = [&] { return !battle() || battle()->state().won(); };
    advanceUntil([&] { return over() || !battle()->playersTurn(); }, maxMs);
    return advanceUntil([&] { return over() || (battle()->playersTurn() && battle()->takesPresses()); }, maxMs);
  }
  std::string text(const std::string& path) const {
    return game->setup->contents()->childAs<platform::TextField>(path)->text();
  }
  void guardsByPressingTwice(const std::string& job);
};

TEST_F(GameBattleTest, TapsWinTheFightAndReturnToTheExplorationPage) {
  open("party-A1-5");  // one raven of 105 HP
  const auto& st = battle()->state();
  ASSERT_EQ(st.enemies.size(), 1u);
  EXPECT_EQ(st.enemies[0].fighter.name, "ブラックレイヴン");
  ASSERT_TRUE(battle()->fortuneOfDrop());
  EXPECT_EQ(battle()->fortuneOfDrop()->staticID.str(), "fortune-A1-battle");
  EXPECT_EQ(text("title"), "味方の攻撃ターン!");
  EXPECT_EQ(st.partyHp, TempStore::myHp);
  for (int turn = 0; turn < 40 && page() == "gameBattlePage"; ++turn) {
    const double hpBefore = battle()->state().enemies[0].hp;
    driver.tapAt(kTapX, kTapY);
    EXPECT_TRUE(battle()->playersTurn());
    advanceUntil([&] { return !battle() || !battle()->playersTurn() || battle()->state().won(); }, 10000);
    if (!battle()) break;
    EXPECT_LE(battle()->state().enemies[0].hp, hpBefore);
    if (battle()->state().won()) break;
    ASSERT_TRUE(nextPlayersTurn());
    if (page() != "gameBattlePage") break;
  }
  ASSERT_TRUE(reach("gameDungeonsPage")) << "a won battle goes back to the exploration page";
  EXPECT_GT(TempStore::myHp, 0);
}

TEST_F(GameBattleTest, AHoldPlaysEveryTurnByItself) {
  open("party-A1-4");  // four enemies: the fight lasts three turns
  const auto enemiesHp = [&] {
    double sum = 0;
    for (const auto& e : battle()->state().enemies) sum += e.hp;
    return sum;
  };
  const double before = enemiesHp();
  driver.pressAt(kTapX, kTapY);
  // Three turns pass without another press.
  int playerTurns = 0;
  bool wasPlayers = true;
  for (int64_t t = 0; t < 30000 && battle() && playerTurns < 3; t += 10) {
    driver.advance(10);
    if (!battle()) break;
    const bool players = battle()->playersTurn();
    if (players && !wasPlayers) ++playerTurns;
    wasPlayers = players;
  }
  ASSERT_TRUE(battle());
  ASSERT_FALSE(battle()->state().won());
  EXPECT_EQ(playerTurns, 3);
  EXPECT_LT(enemiesHp(), before);
  driver.release();
}

TEST_F(GameBattleTest, AKillMovesTheSurvivorToSlotZero) {
  open("party-A1-2");
  // Tap until one of the two has fallen.
  for (int step = 0; step < 1200 && battle() && battle()->state().living().size() == 2; ++step) {
    if (battle()->playersTurn() && battle()->takesPresses()) driver.tapAt(kTapX, kTapY);
    driver.advance(100);
  }
  ASSERT_TRUE(battle());
  ASSERT_EQ(battle()->state().living().size(), 1u);
  // The survivors have moved when the enemies' turn begins (0.5 s).
  ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn(); }, 2000));
  const int survivor = battle()->state().living()[0];
  auto clip = game->setup->contents()->child("monsterMc.enemy" + std::to_string(survivor));
  EXPECT_NEAR(clip->x(), 70, 1);
  EXPECT_NEAR(clip->y(), 140, 1);
  EXPECT_NEAR(clip->scaleX(), 1, 0.01);
  EXPECT_EQ(battle()->target(), 0);
}

// A knight or a priest in front guards by pressing twice; only the knight's
// guard counts towards its mastery.
TEST_F(GameBattleTest, AKnightOrAPriestInFrontGuardsByPressingTwice) {
  for (const char* job : {"knight", "priest"}) {
    SCOPED_TRACE(job);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(guardsByPressingTwice(job));
  }
}
void GameBattleTest::guardsByPressingTwice(const std::string& job) {
  ASSERT_NO_FATAL_FAILURE(leadTheTeamWith(job));
  open("party-A1-4");  // four enemies: the fight lasts
  ASSERT_EQ(battle()->state().front().style, job);
  EXPECT_EQ(text("defnum"), "1");
  driver.tapAt(kTapX, kTapY);  // the attack
  ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn(); }, 10000));
  sounds.clear();
  driver.tapAt(kTapX, kTapY);  // the guard
  driver.tapAt(kTapX, kTapY);  // and its clip, when the card has one
  driver.advance(600);  // the guard window's end
  const auto names = sounds.names();
  EXPECT_NE(std::find(names.begin(), names.end(), "battle_defence_sheild_se"), names.end());
  const auto& counts = battle()->state().countersForThisBattle;
  EXPECT_EQ(counts.count("stepUp/knight") ? counts.at("stepUp/knight") : 0, job == "knight" ? 1 : 0);
}

TEST_F(GameBattleTest, AHunterInFrontChoosesItsTarget) {
  ASSERT_NO_FATAL_FAILURE(leadTheTeamWith("hunter"));
  open("party-A1-4");
  bool offered = false;
  for (size_t turn = 0; turn <= battle()->state().team.size() && battle() && !offered; ++turn) {
    driver.tapAt(kTapX, kTapY);
    ASSERT_TRUE(nextPlayersTurn());
    offered = battle() && game->setup->contents()->findChild("thumLayer.hunterPointLayer") != nullptr;
  }
  ASSERT_TRUE(offered) << "the hunter in front offers its targets";
  ASSERT_EQ(battle()->state().front().style, "hunter");
  ASSERT_GE(battle()->state().living().size(), 2u);
  auto zone = game->setup->contents()->child("thumLayer.hunterPointLayer.m1");
  const platform::Rect r = zone->getBounds(stage.get());
  driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  driver.advance(50);
  EXPECT_EQ(battle()->target(), 1);
  EXPECT_EQ(game->setup->contents()->findChild("thumLayer.hunterPointLayer"), nullptr);
  EXPECT_TRUE(battle()->playersTurn());
}

TEST_F(GameBattleTest, ThePartysPoisonTicksAfterTheEnemiesTurn) {
  TempStore::poison = qwd::BattleAilment{1, 30};
  open("party-A1-4");  // four enemies: the fight outlasts a turn
  EXPECT_TRUE(game->setup->contents()->child("poison")->visible());
  const double step = qwd::StatusRules::partyStep(1, battle()->state().cards());
  driver.tapAt(kTapX, kTapY);
  ASSERT_TRUE(nextPlayersTurn());
  ASSERT_TRUE(battle());
  ASSERT_FALSE(battle()->state().won());
  EXPECT_EQ(TempStore::poison.value_or(qwd::BattleAilment{}).time, 30 - step);
  EXPECT_EQ(battle()->state().partyPoison.time, 30 - step);
}

// A poisoned target ticks after the player's attack on it even when the
// attack does nothing: an immunity of the target, or its dodge.
TEST_F(GameBattleTest, APoisonedTargetTicksAfterADodgeOrAnImmunity) {
  struct Case {
    const char* name;
    const char* title;
    void (*arrange)(qwd::BattleState&);
  };
  const Case cases[] = {
      {"dodge", "攻撃を回避された!!", [](qwd::BattleState& st) { st.enemies[0].fighter.agility = 1e6; }},
      {"same element", "同属の精霊には無効!!",
       [](qwd::BattleState& st) {
         st.team[0].card.style = "wizard";
         st.team[0].card.element = st.enemies[0].fighter.element;
         st.enemies[0].fighter.variety = "element";
       }},
      {"earth on a flyer", "飛行系に土属性魔法は無効!!",
       [](qwd::BattleState& st) {
         st.team[0].card.style = "wizard";
         st.team[0].card.element = "earth";
         st.enemies[0].fighter.style = "fly";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(leadTheTeamWith("knight"));
    open("party-A1-4");  // four enemies: the fight outlasts a turn
    auto& st = battle()->stateForTests();
    ASSERT_EQ(battle()->target(), 0);
    c.arrange(st);
    st.enemies[0].poison = {1, 30};
    const double hpBefore = st.enemies[0].hp;
    const double tick = std::floor(st.enemies[0].fighter.hp / 20);
    driver.tapAt(kTapX, kTapY);
    EXPECT_TRUE(advanceUntil([&] { return text("title") == c.title; }, 5000));
    ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn(); }, 10000));
    EXPECT_NEAR(battle()->state().enemies[0].hp, hpBefore - tick, 0.5);
    EXPECT_LT(battle()->state().enemies[0].poison.time, 30);
    EXPECT_TRUE(game->setup->contents()->child("monsterMc.enemy0.pmark")->visible());
  }
}

// A paralysed front card counts no guard: every press of the guard window
// sets the count back to 1, so a knight pressing twice takes the blow.
TEST_F(GameBattleTest, AParalysedFrontCardCannotRaiseItsGuard) {
  ASSERT_NO_FATAL_FAILURE(leadTheTeamWith("knight"));
  open("party-A1-4");
  driver.tapAt(kTapX, kTapY);  // the attack
  battle()->stateForTests().team[0].paralysis = {1, 10};
  ASSERT_TRUE(advanceUntil([&] { return !battle()->playersTurn(); }, 10000));
  sounds.clear();
  EXPECT_EQ(battle()->acountForTests(), 1);
  driver.tapAt(kTapX, kTapY);
  EXPECT_EQ(battle()->acountForTests(), 1);
  driver.tapAt(kTapX, kTapY);
  EXPECT_EQ(battle()->acountForTests(), 1);
  EXPECT_EQ(text("defnum"), "1") << "no guard clip";
  driver.advance(600);  // the guard window's end
  const auto names = sounds.names();
  EXPECT_EQ(std::find(names.begin(), names.end(), "battle_defence_sheild_se"), names.end());
  EXPECT_EQ(battle()->state().countersForThisBattle.count("stepUp/knight"), 0u);
}

// The defeat's dialog, once tapped, leads to the area map (a revive offered
// is declined).
TEST_F(GameBattleTest, AWipedOutPartyLeavesForTheAreaMap) {
  TempStore::myHp = 1;  // any blow that lands ends it
  open("party-A1-4");
  const auto tapOn = [&](const std::shared_ptr<platform::DisplayObject>& o) {
    const platform::Rect r = o->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  };
  for (int step = 0; step < 2000 && battle(); ++step) {
    if (auto box = testsupport::dialogBox(*game->setup->contents())) {
      driver.advance(1500);
      if (auto no = box->findChild("btn1"); no && no->visible()) {
        tapOn(no);
      } else if (box->parent()) {
        tapOn(box);
      }
    } else if (battle()->playersTurn() && battle()->takesPresses()) {
      driver.tapAt(kTapX, kTapY);
    }
    driver.advance(50);
  }
  ASSERT_TRUE(reach("gameMapPage"));
  EXPECT_LT(TempStore::myHp, 1);
}

// Each end of the fight that fades the battle items: the signs, the shown
// SP panel and the counters are gone in 1 s; the thumbnails fade 0.1 s
// apart from the front card on and are then removed and released. Giving
// up leaves the page mid-fade (the quest's end is quick offline): the next
// visit of the reused page clip shows every item whole again.
TEST_F(GameBattleTest, TheBattleItemsFadeAtEachEnd) {
  enum class End { Quit, Flight, Win };
  struct Case {
    const char* name;
    End end;
    const char* leavesFor;
  };
  const Case cases[] = {
      {"giving up", End::Quit, "gameMapPage"},
      {"the flight, the SP panel shown", End::Flight, "gameDungeonsPage"},
      {"the win", End::Win, "gameDungeonsPage"},
  };
  const char* counters[] = {"attnum", "defnum", "shCounter", "atCounter"};
  const auto onLayer = [](const platform::DisplayObjectContainer& layer, std::string_view symbol) {
    for (const auto& o : layer.children())
      if (o->symbol() && o->symbol()->name == symbol) return o;
    return std::shared_ptr<platform::DisplayObject>();
  };
  const auto tapOn = [&](const std::shared_ptr<platform::DisplayObject>& o) {
    const platform::Rect r = o->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qwd::questStart::setRunState(game->facade()->currentPlaceObject(), *qwd::Me::my);
    ASSERT_NO_FATAL_FAILURE(open("party-A1-5"));
    const auto clip = game->setup->contents();
    const auto layer = clip->childAs<platform::DisplayObjectContainer>("thumLayer");
    for (const char* name : counters) EXPECT_EQ(clip->child(name)->alpha(), 1) << name;
    const auto thumbs = battle()->thumbnails();
    ASSERT_GE(thumbs.size(), 2u);
    for (const auto& t : thumbs) {
      ASSERT_TRUE(t);
      EXPECT_EQ(t->alpha(), 1);
      EXPECT_EQ(t->parent(), layer.get());
    }
    const std::vector<std::shared_ptr<platform::DisplayObject>> signs{onLayer(*layer, "battleAtBtn"),
                                                                      onLayer(*layer, "battleDefBtn")};
    for (const auto& sign : signs) ASSERT_TRUE(sign);
    std::shared_ptr<platform::DisplayObject> panel;
    // The thumbnails by their place in the row as it stands, the front card first.
    std::vector<std::shared_ptr<platform::MovieClip>> row;
    const auto rowNow = [&] {
      row.clear();
      for (const auto& m : battle()->state().team) row.push_back(thumbs[m.num]);
    };
    rowNow();

    switch (c.end) {
      case End::Quit: {
        tapOn(clip->child("prevBtn"));
        driver.advance(50);
        ASSERT_TRUE(advanceUntil([&] { return testsupport::dialogBox(*clip) != nullptr; }, 3000));
        driver.advance(1500);
        tapOn(testsupport::dialogBox(*clip)->findChild("btn0"));
        break;
      }
      case End::Flight:
        ASSERT_TRUE(battle()->itemEffect(qwd::ItemEffectCall{"SpPotionUsed", nullptr, nullptr}));
        driver.advance(2500);
        ASSERT_TRUE(battle()->spPanel() && battle()->spPanel()->shown());
        panel = battle()->spPanel()->panel();
        ASSERT_TRUE(battle()->itemEffect(qwd::ItemEffectCall{"Escape", nullptr, nullptr}));
        break;
      case End::Win:
        for (int step = 0; step < 4000 && battle() && !battle()->state().won(); ++step) {
          if (battle()->playersTurn() && battle()->takesPresses()) driver.tapAt(kTapX, kTapY);
          driver.advance(50);
        }
        ASSERT_TRUE(battle() && battle()->state().won());
        rowNow();  // the row has turned with each enemies' turn
        break;
    }
    // The fade has begun within the last frame.
    ASSERT_TRUE(advanceUntil([&] { return clip->child("atCounter")->alpha() < 1; }, 5000));

    if (c.end == End::Quit) {
      ASSERT_TRUE(reach(c.leavesFor));
      EXPECT_LT(signs[0]->alpha(), 1);
      EXPECT_GT(signs[0]->alpha(), 0) << "the page was left mid-fade";
      for (const char* name : counters) EXPECT_EQ(clip->child(name)->alpha(), 1) << name << " whole for the next visit";
      for (const auto& t : row) EXPECT_EQ(t->parent(), nullptr);
      for (const auto& sign : signs) EXPECT_EQ(sign->parent(), nullptr);
      continue;
    }
    driver.advance(1000);
    for (const char* name : counters) EXPECT_EQ(clip->child(name)->alpha(), 0) << name;
    for (const auto& sign : signs) EXPECT_EQ(sign->alpha(), 0);
    if (panel) {
      EXPECT_EQ(panel->alpha(), 0);
      EXPECT_FALSE(battle()->spPanel()->buttonOn()) << "a fading panel takes no press";
    }
    EXPECT_EQ(row.front()->parent(), nullptr) << "the front card's thumbnail is gone after 1 s";
    EXPECT_EQ(row.back()->parent(), layer.get()) << "the last one still fades";
    EXPECT_GT(row.back()->alpha(), 0);
    driver.advance(100 * static_cast<int64_t>(row.size() - 1) + 50);
    for (const auto& t : row) EXPECT_EQ(t->parent(), nullptr);
    for (const auto& t : battle()->thumbnails()) EXPECT_FALSE(t) << "released";

    for (int64_t t = 0; t < 60000 && !(page() == c.leavesFor && game->changeLock()); t += 100) {
      if (auto box = testsupport::dialogBox(*clip); box && box->parent()) tapOn(box);
      driver.advance(100);
    }
    ASSERT_TRUE(reach(c.leavesFor));
  }
}

TEST_F(GameBattleTest, AnUnknownEnemyPartyIsRefusedWithADialog) {
  open("no-such-party", false);
  ASSERT_TRUE(advanceUntil([&] { return hasText(*game->menu_layer, "battle set-up: no enemy party \"no-such-party\""); }, 5000));
  driver.tapAt(320, 380);
  EXPECT_TRUE(reach("gameDungeonsPage"));
}

}  // namespace
