/*
 * Checks how a battle's state is created and how it answers questions about itself.
 * BattleState::create validates the parties, numbers the team and fixes the leader; rotate then
 * changes the order of the cards while those numbers and the leader stay. The party mode is stored
 * apart from its counter, and both decide together whether it has an effect.
 */
#include "utils/battle/BattleState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Error.h"

using qwd::BattleFighter;
using qwd::BattleState;

namespace {

BattleFighter named(std::string name, std::string element = "fire", double hp = 100) {
  BattleFighter f;
  f.name = std::move(name);
  f.style = "knight";
  f.element = std::move(element);
  f.hp = hp;
  return f;
}

// The refusal is an exception, not a returned state. A team may have one to seven cards, and
// elements are checked on both sides. Rows break one condition at a time, so that the message can
// be tied to it.
TEST(BattleStateCreate, RefusesWhatCannotFight) {
  const std::vector<BattleFighter> one = {named("a")};
  const std::vector<BattleFighter> eight(8, named("a"));
  struct Case {
    const char* what;
    std::vector<BattleFighter> team, enemies;
    double maxHp;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {"no team", {}, one, 100, "a team of 0 cards"},
           {"eight cards", eight, one, 100, "a team of 8 cards"},
           {"no enemies", one, {}, 100, "enemy party is empty"},
           {"card element", {named("a", "ice")}, one, 100, "card \"a\" has an unknown element \"ice\""},
           {"enemy element", one, {named("slime", "")}, 100, "enemy \"slime\" has an unknown element"},
           {"no HP", one, one, 0, "maximum HP"},
       }) {
    SCOPED_TRACE(c.what);
    try {
      BattleState::create(c.team, c.enemies, 100, c.maxHp);
      // Reached when create returns normally; without it a missing exception would pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const platform::Error& e) {
      // Matching a part of the message leaves the wording around it free to change.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Seven is the largest team accepted. The party HP of 900 is cut to the maximum of 700, and poison
// carried in is kept as type 2 with 30 left.
TEST(BattleStateCreate, LeaderNumbersAndFullEnemies) {
  const std::vector<BattleFighter> seven(7, named("m"));
  auto state = BattleState::create(seven, {named("e1", "wind", 80), named("e2", "dark", 50)}, 900, 700, {2, 30});
  EXPECT_EQ(state.leader, seven[0]);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(state.team[i].num, i);
  EXPECT_EQ(state.enemies[0].hp, 80);
  EXPECT_EQ(state.enemies[1].hp, 50);
  EXPECT_EQ(state.partyHp, 700);  // never above the maximum
  EXPECT_EQ(state.partyPoison, (qwd::BattleAilment{2, 30}));
  EXPECT_EQ(state.living(), (std::vector<int>{0, 1}));
  EXPECT_FALSE(state.won());
  EXPECT_FALSE(state.lost());
}

// After one turn the order is b, c, a. Three turns bring three cards back to the start, and attNum
// returns to 0 with them. The leader does not follow the front, so leader bonuses do not change
// with the turn.
TEST(BattleStateRotate, FrontGoesToTheBackAndTheLeaderStays) {
  auto state = BattleState::create({named("a"), named("b"), named("c")}, {named("e")}, 10, 10);
  state.rotate();
  EXPECT_EQ(state.front().name, "b");
  EXPECT_EQ(state.team.back().card.name, "a");
  EXPECT_EQ(state.attNum, 1);
  state.rotate();
  state.rotate();
  EXPECT_EQ(state.front().name, "a");
  EXPECT_EQ(state.attNum, 0);
  EXPECT_EQ(state.leader.name, "a");
}

// Setting partyMode and spAllEffect alone does nothing while spAllCounter is 0. The effect reaches
// agility in the thief mode but not in the fighter mode, even with the counter running.
TEST(BattleStatePartyMode, RunsOnlyWhileItsCounterDoes) {
  auto state = BattleState::create({named("a")}, {named("e")}, 10, 10);
  state.partyMode = "thief";
  state.spAllEffect = 1.2;
  EXPECT_EQ(state.runningMode(), "");
  EXPECT_EQ(state.agilityFactor(), 1);
  state.spAllCounter = 2;
  EXPECT_EQ(state.runningMode(), "thief");
  EXPECT_EQ(state.agilityFactor(), 1.2);
  state.partyMode = "fighter";
  EXPECT_EQ(state.agilityFactor(), 1);
}

}  // namespace
