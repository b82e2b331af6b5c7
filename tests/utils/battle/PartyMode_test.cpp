/*
 * Follows party mode from the full bars that allow it to the last turn of its effect. The arming
 * test passes bar values to refresh() and alternates it with tap(), because the resulting look
 * depends on the earlier state as well as on the bars. The turn tests call start() and then tick()
 * on a BattleState, which carries the running mode and its counter between the calls. BattleRules
 * is handed that running mode by the test, so its factors can be compared with and without a mode.
 */
#include "utils/battle/PartyMode.h"

#include <gtest/gtest.h>

#include "utils/battle/BattleRules.h"

using qwd::BattleFighter;
using qwd::BattleRules;
using qwd::BattleState;
using qwd::PartyMode;
using Look = PartyMode::Look;
using Tick = PartyMode::Tick;

namespace {

// The name is copied from style before style is moved away; in the opposite order the name would
// be taken from a moved-from string.
BattleFighter card(std::string style, double attack = 100) {
  BattleFighter f;
  f.name = style;
  f.style = std::move(style);
  f.element = "fire";
  f.attack = attack;
  f.defence = 30;
  f.hp = 100;
  return f;
}

// The team is the same card repeated, so whichever member is in front has the wanted style. The
// enemy keeps the name "beast" but fights as a wizard, which the defence test relies on.
BattleState fight(size_t members, std::string style = "fighter") {
  std::vector<BattleFighter> team(members, card(style));
  BattleFighter enemy = card("beast");
  enemy.style = "wizard";
  return BattleState::create(team, {enemy}, 100, 100);
}

}  // namespace

TEST(PartyModeArming, EveryBarFullArmsAndEveryRefreshDisarms) {
  PartyMode::Arming arming;
  EXPECT_FALSE(arming.tap()) << "no listener before every bar was full";
  EXPECT_EQ(arming.refresh({170, 100}), Look::ButtonOn);
  // ch() holds the positions of the full bars: of 170 and 100 just the first is full, which gives
  // {0}.
  EXPECT_EQ(arming.ch(), std::vector<int>{0});
  EXPECT_FALSE(arming.tap());
  // Seven bars of a party of six and a reinforcement: all must be full.
  EXPECT_EQ(arming.refresh({170, 170, 170, 170, 170, 170, 169.5}), Look::ButtonOn);
  EXPECT_EQ(arming.refresh(std::vector<double>(7, 170)), Look::ButtonOffPanelOn);
  EXPECT_EQ(arming.ch().size(), 7u);
  ASSERT_TRUE(arming.tap());
  EXPECT_TRUE(arming.armed());
  EXPECT_EQ(arming.look(), Look::ButtonOnPanelSpAll);
  ASSERT_TRUE(arming.tap());
  EXPECT_FALSE(arming.armed()) << "a second tap disarms";
  ASSERT_TRUE(arming.tap());
  // The refresh at the end of the enemies' turn disarms again.
  EXPECT_EQ(arming.refresh(std::vector<double>(7, 170)), Look::ButtonOffPanelOn);
  EXPECT_FALSE(arming.armed());
  // Armed, then a refresh with drained bars: disarmed, the listener stays.
  ASSERT_TRUE(arming.tap());
  // The same drained bars give two different looks in a row. The first refresh finds the mode
  // armed and just disarms it, keeping the panel and the listener; the second finds it disarmed
  // and goes back to the plain button.
  EXPECT_EQ(arming.refresh(std::vector<double>(7, 0)), Look::ButtonOffPanelOn);
  EXPECT_FALSE(arming.armed());
  EXPECT_TRUE(arming.listening());
  EXPECT_EQ(arming.refresh(std::vector<double>(7, 0)), Look::ButtonOn);
  // A party of one: its one bar full is every bar full.
  PartyMode::Arming one;
  // A fresh object is needed, since the first one carries the state left by the earlier refreshes.
  EXPECT_EQ(one.refresh({170}), Look::ButtonOffPanelOn);
  EXPECT_TRUE(one.tap());
}

TEST(PartyModeTurns, APartyOfNLastsNTurnsWithNMinusOneTicksOfEffect) {
  struct Case {
    size_t members;
    std::string style;
    Tick effect;
  };
  for (const Case& c : {Case{1, "hunter", Tick::SupportFire}, Case{7, "hunter", Tick::SupportFire},
                        Case{1, "priest", Tick::Heal}, Case{7, "priest", Tick::Heal}, Case{3, "knight", Tick::Nothing},
                        Case{7, "wizard", Tick::Nothing}}) {
    SCOPED_TRACE(testing::Message() << c.members << " × " << c.style);
    BattleState st = fight(c.members, c.style);
    ASSERT_TRUE(PartyMode::start(st, st.front(), static_cast<int>(c.members)));
    int effects = 0, passiveTurns = 0;
    // The bound of 10 lies above the longest run of 7 turns, so a mode that never ended would fail
    // the counts below instead of hanging the test.
    for (int turn = 0; turn < 10; ++turn) {
      // The enemies' turn: the passive factors act while the counter runs.
      if (st.runningMode() == c.style) ++passiveTurns;
      // The passive turn is counted before the tick, since the tick may end the mode. With 3
      // members the ticks give effect, effect, Ended: 3 passive turns but 2 effects. With 1 member
      // the first tick already ends it, after one passive turn.
      const Tick t = PartyMode::tick(st);
      if (t == Tick::Ended) break;
      EXPECT_EQ(t, c.effect);
      ++effects;
    }
    EXPECT_EQ(passiveTurns, static_cast<int>(c.members));
    EXPECT_EQ(effects, static_cast<int>(c.members) - 1);
    EXPECT_EQ(st.spAllCounter, 0);
    EXPECT_EQ(st.runningMode(), "");
    // A tick without a running mode must leave the counter at 0 and not take it below.
    EXPECT_EQ(PartyMode::tick(st), Tick::Ended) << "no running mode";
    EXPECT_EQ(st.spAllCounter, 0);
  }
}

TEST(PartyModeTurns, TheRunningModeSetsTheFactorsOfTheRules) {
  BattleState st = fight(2);
  const BattleFighter enemy = st.enemies[0].fighter;  // a wizard
  BattleFighter brute = enemy;
  brute.style = "beast";
  // The baseline is taken before a mode starts; measured later it would already contain the
  // knight's factor of 1.2.
  const double plain = BattleRules::allDefenceParam(st.cards(), st.runningMode(), brute);
  BattleFighter knight = card("knight");
  ASSERT_TRUE(PartyMode::start(st, knight, 2));
  EXPECT_EQ(st.runningMode(), "knight");
  EXPECT_DOUBLE_EQ(BattleRules::allDefenceParam(st.cards(), st.runningMode(), brute), plain * 1.2);
  EXPECT_DOUBLE_EQ(BattleRules::allDefenceParam(st.cards(), st.runningMode(), enemy), plain) << "not against a wizard";
  // A new mode replaces the running one.
  ASSERT_TRUE(PartyMode::start(st, card("thief"), 2));
  EXPECT_DOUBLE_EQ(st.agilityFactor(), 1.2);
  EXPECT_EQ(st.partyModeCard.style, "thief");
  ASSERT_TRUE(PartyMode::start(st, card("fighter"), 2));
  EXPECT_DOUBLE_EQ(BattleRules::specialOnOne(100, false, st.front(), brute, st.runningMode()).attack, 120);
  // A style without a party mode is refused, and the refusal must leave the running fighter mode
  // as it was.
  EXPECT_FALSE(PartyMode::start(st, card("bard"), 2));
  EXPECT_EQ(st.partyMode, "fighter");
}

TEST(PartyModeTurns, TheBannerNamesTheTurnsAndTheJobsEffect) {
  // The expected vector stands in parentheses because the macro would otherwise split its braced
  // list at the commas.
  EXPECT_EQ(PartyMode::bannerLines("priest", 7),
            (std::vector<std::string>{"部隊モード 7ターン発動!", "緊急治療", "毎ターン30%(僧侶)のHP持続回復！"}));
  EXPECT_EQ(PartyMode::bannerLines("fighter", 1)[0], "部隊モード 1ターン発動!");
  EXPECT_TRUE(PartyMode::bannerLines("bard", 1).empty());
}
