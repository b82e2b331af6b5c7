#include "utils/battle/BattleTurn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/battle/ScriptedRandom.h"

using qwd::BattleFighter;
using qwd::BattleState;
using qwd::BattleTurn;
using EnemyAction = qwd::BattleRules::EnemyAction;
using Guard = qwd::BattleRules::Guard;

namespace {

BattleFighter card(std::string style, double agility = 10) {
  BattleFighter f;
  f.name = style;
  f.style = std::move(style);
  f.element = "fire";
  f.attack = 50;
  f.defence = 10;
  f.agility = agility;
  f.hp = 100;
  f.stars = 1;
  return f;
}

BattleFighter enemy(double hp = 100) {
  BattleFighter f = card("normal");
  f.element = "wind";
  f.hp = hp;
  return f;
}

BattleState fight(std::vector<std::string> jobs, int enemies = 2) {
  std::vector<BattleFighter> team;
  for (auto& job : jobs) team.push_back(card(job));
  return BattleState::create(std::move(team), std::vector<BattleFighter>(enemies, enemy()), 300, 300);
}

// The presses of one window: the taps counted and the guard raised.
struct Pressed {
  std::vector<bool> taps;
  std::vector<int> left;
  std::vector<bool> guards;
  std::vector<bool> taken;
};

Pressed pressWindow(BattleTurn& turn, const BattleState& state, int presses, double at, bool guards) {
  Pressed out;
  for (int i = 0; i < presses; ++i) {
    const auto p = turn.press(state, false, i > 0, at, guards);
    EXPECT_EQ(p.opensWindow, i == 0 && p.taken);
    out.taken.push_back(p.taken);
    out.taps.push_back(p.tap);
    out.left.push_back(p.tapsLeft);
    out.guards.push_back(p.guard);
  }
  return out;
}

}  // namespace

TEST(BattleTurn, APressBeforeTheFightOrWhilePressesAreNotTakenOnlyBlocksTheQuitButton) {
  auto state = fight({"fighter"});
  BattleTurn turn;
  auto p = turn.press(state, false, false, 1, false);
  EXPECT_TRUE(p.blocksQuit);
  EXPECT_FALSE(p.taken);

  turn.begin();
  EXPECT_TRUE(turn.amode());
  EXPECT_TRUE(turn.press(state, false, false, 1, false).taken);
  turn.stop();
  p = turn.press(state, false, true, 1, false);
  EXPECT_TRUE(p.blocksQuit);
  EXPECT_FALSE(p.taken);
  EXPECT_EQ(turn.acount(), 1) << "a press not taken counts nothing";

  // A gesture phase or a flight ignores presses altogether.
  turn.takePresses();
  p = turn.press(state, true, false, 1, false);
  EXPECT_FALSE(p.blocksQuit);
  EXPECT_FALSE(p.taken);
}

TEST(BattleTurn, TheTapWindowCountsTheFrontCardsTapsOnly) {
  struct Case {
    const char* job;
    double at;
    int presses;
    std::vector<bool> taps;
    std::vector<int> left;
  };
  const Case cases[] = {
      {"fighter", 1, 3, {true, false, false}, {0, 0, 0}},
      {"thief", 4, 5, {true, true, true, true, false}, {3, 2, 1, 0, 0}},
      {"thief", 3, 4, {true, true, true, false}, {2, 1, 0, 0}},
      {"hunter", 0, 2, {true, false}, {0, 0}},  // a card without its count taps once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.job << " at " << c.at);
    auto state = fight({c.job});
    BattleTurn turn;
    turn.begin();
    const auto out = pressWindow(turn, state, c.presses, c.at, false);
    EXPECT_EQ(out.taps, c.taps);
    EXPECT_EQ(out.left, c.left);
    EXPECT_EQ(turn.acount(), std::min<int>(c.presses, std::max(1, static_cast<int>(c.at))));
    // The next window counts from 0 again.
    EXPECT_TRUE(turn.press(state, false, false, c.at, false).tap);
    EXPECT_EQ(turn.acount(), 1);
  }
}

TEST(BattleTurn, AGuardRisesOnAHeldPressOrTheThirdPressOfTheWindow) {
  struct Case {
    bool held;
    bool guardMotion;
    bool paralysed;
    int presses;
    std::vector<bool> guards;
    std::vector<bool> taken;
    int counted;
  };
  const Case cases[] = {
      // Automatic presses without the tap area held: the third raises it.
      {false, true, false, 4, {false, false, true, false}, {true, true, true, false}, 3},
      // A real press holds the tap area: the first raises it.
      {true, true, false, 2, {true, false}, {true, false}, 1},
      // No guard motion: the presses count, no guard shows.
      {true, false, false, 3, {false, false, false}, {true, true, true}, 3},
      // A paralysed front card counts one press and raises nothing.
      {true, true, true, 3, {false, false, false}, {true, true, true}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "held " << c.held << " motion " << c.guardMotion << " paralysed "
                                    << c.paralysed);
    auto state = fight({"knight"});
    if (c.paralysed) state.team[0].paralysis = {1, 30};
    BattleTurn turn;
    turn.begin();
    turn.startEnemiesTurn();
    if (c.held) turn.hold();
    const auto out = pressWindow(turn, state, c.presses, 1, c.guardMotion);
    EXPECT_EQ(out.guards, c.guards);
    EXPECT_EQ(out.taken, c.taken);
    EXPECT_EQ(turn.acount(), c.counted);
    EXPECT_FALSE(turn.amode());
  }
}

TEST(BattleTurn, TheGuardAtTheWindowsEndIsAKnightsOrAPriestsThatPressed) {
  struct Case {
    const char* job;
    bool held;
    int presses;
    Guard guard;
  };
  const Case cases[] = {{"knight", false, 1, Guard::None},  {"knight", false, 2, Guard::Knight},
                        {"priest", true, 1, Guard::Priest},  {"fighter", true, 3, Guard::None}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.job << " held " << c.held << " presses " << c.presses);
    auto state = fight({c.job});
    BattleTurn turn;
    turn.begin();
    turn.startEnemiesTurn();
    if (c.held) turn.hold();
    pressWindow(turn, state, c.presses, 1, false);
    EXPECT_EQ(turn.guard(state), c.guard);
  }
}

TEST(BattleTurn, TheDrawnActionIsKeptUntilTakenAndAHealerStrikesHardOnlyWhereItMay) {
  auto state = fight({"fighter"}, 2);
  state.enemies[0].fighter.heals = true;
  state.enemies[0].hp = 10;  // below half: a heal candidate
  state.enemies[1].hp = 10;
  BattleTurn turn;
  // A candidate: one draw for the heal, below 40 heals.
  ScriptedRandom heal{0.3};
  EXPECT_EQ(turn.drawEnemyAction(state, false, 40, 40, heal), EnemyAction::Heal);
  EXPECT_EQ(turn.takeEnemyAction(), EnemyAction::Heal);
  EXPECT_EQ(turn.takeEnemyAction(), EnemyAction::Attack) << "taken once";

  // No candidate and less than half of the party's HP left: the strong attack.
  state.enemies[0].hp = 60;
  state.enemies[1].hp = 60;
  state.enemies[1].defeated = true;
  for (bool hard : {false, true}) {
    ScriptedRandom strong{0.1};
    EXPECT_EQ(turn.drawEnemyAction(state, hard, 40, 40, strong), hard ? EnemyAction::Strong : EnemyAction::Attack)
        << "a healer, strikes hard " << hard;
  }
  // The next attacker passes the defeated.
  turn.monsterAtNumberCheck(state);
  EXPECT_EQ(turn.attacker(), 0);
  state.enemies[1].defeated = false;
  turn.monsterAtNumberCheck(state);
  EXPECT_EQ(turn.attacker(), 1);
}

TEST(BattleTurn, ThePartysTurnOpensWithAParalysisTickAndAutoModesPresses) {
  struct Case {
    const char* front;
    double paralysisTime;
    bool held;
    bool paralysed;
    bool amode;
    int presses;
  };
  const Case cases[] = {
      {"fighter", 0, false, false, true, 0},
      {"fighter", 0, true, false, true, 1},
      {"thief", 0, true, false, true, 2},     // a thief gets the variant's presses
      {"thief", 2, true, false, true, 2},     // the tick frees it: 2 − 3
      {"fighter", 30, true, true, false, 1},  // still paralysed: the enemies' turn, its press
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.front << " paralysis " << c.paralysisTime << " held " << c.held);
    auto state = fight({c.front, "knight"});
    if (c.paralysisTime > 0) state.team[0].paralysis = {1, c.paralysisTime};
    BattleTurn turn;
    turn.begin();
    turn.startEnemiesTurn();
    turn.stop();
    if (c.held) turn.hold();
    const auto opening = turn.openPartyTurn(state, 2);
    EXPECT_EQ(opening.paralysed, c.paralysed);
    EXPECT_EQ(opening.autoPresses, c.presses);
    EXPECT_EQ(turn.amode(), c.amode);
    EXPECT_TRUE(turn.touch());
  }
  // With one press per turn for a thief.
  auto state = fight({"thief"});
  BattleTurn turn;
  turn.hold();
  EXPECT_EQ(turn.openPartyTurn(state, 1).autoPresses, 1);
}

TEST(BattleTurn, AHunterChoosesItsTargetUnlessTheTapAreaIsHeld) {
  auto state = fight({"hunter", "fighter"}, 3);
  BattleTurn turn;
  turn.begin();
  turn.selectMonster(2);
  EXPECT_EQ(turn.target(), 2);
  EXPECT_TRUE(turn.hunterAttack(state, 3));
  EXPECT_EQ(turn.target(), 0) << "the target is back at the first enemy";
  EXPECT_FALSE(turn.hunterAttack(state, 0)) << "nobody left to choose";
  turn.hold();
  EXPECT_FALSE(turn.hunterAttack(state, 3));
  turn.release();
  state.rotate();
  EXPECT_FALSE(turn.hunterAttack(state, 3)) << "a fighter in front";

  turn.stop();
  turn.selectMonster(1);
  EXPECT_TRUE(turn.touch());
  EXPECT_EQ(turn.target(), 1);
}

TEST(BattleTurn, TheTurnsEndsAndWhatDependsOnThem) {
  auto state = fight({"fighter"});
  BattleTurn turn;
  turn.begin();
  // A special can start in the party's turn before its window and gesture phase.
  EXPECT_TRUE(turn.specialCanStart(false, false));
  EXPECT_FALSE(turn.specialCanStart(true, false));
  EXPECT_FALSE(turn.specialCanStart(false, true));
  // A refused flight before any tap passes the turn to the enemies.
  EXPECT_FALSE(turn.refusedFlightEndsTurn(true));
  EXPECT_TRUE(turn.refusedFlightEndsTurn(false));
  turn.startEnemiesTurn();
  EXPECT_FALSE(turn.specialCanStart(false, false));
  EXPECT_FALSE(turn.refusedFlightEndsTurn(false)) << "the enemies' turn goes on";

  // A wipe-out ends the party's poison and takes no more presses.
  state.partyPoison = {2, 20};
  state.partyHp = 1;
  EXPECT_FALSE(turn.wipedOut(state));
  EXPECT_TRUE(turn.touch());
  state.partyHp = 0.5;
  EXPECT_TRUE(turn.wipedOut(state));
  EXPECT_FALSE(turn.touch());
  EXPECT_FALSE(state.partyPoison.running());
}
