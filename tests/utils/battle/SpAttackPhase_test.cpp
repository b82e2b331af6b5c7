/*
 * Drives the timed gesture phase of a special attack without a real clock. A special starts with
 * press(), which empties the recorded damages; beginPhase() then opens a phase, tick() and
 * traced() compete to decide it, and end() tells whether the special is lost, takes effect or goes
 * on to a chain. The chain is a second beginPhase() without another press(), so both gestures'
 * damages add up. The enchant flag outlives a phase and even a press, which is why the order of
 * the calls matters in these tests. The thief's vital hit is a separate rule, tested with scripted
 * draws.
 */
#include "utils/battle/SpAttackPhase.h"

#include <gtest/gtest.h>

#include "utils/battle/ScriptedRandom.h"

using qwd::BattleFighter;
using qwd::SpAttackPhase;
using End = SpAttackPhase::End;
using Gesture = SpAttackPhase::Gesture;

namespace {

// A phase of a card with at_time 1000, traced after `ms` (or never when
// negative), with or without a co-attack.
struct PhaseRun {
  End end;
  bool enchant;
  int ticks;
};
// The loop plays the clock, with ticks at 1000 to 5000 ms, and delivers a trace before the first
// tick later than it. A trace at 2900 ms thus comes after two ticks and one at 3100 ms after
// three. The caller must have called press() first.
PhaseRun tracedAfter(SpAttackPhase& phase, int64_t ms, bool coattack, double damage = 100) {
  phase.beginPhase();
  bool timeUp = false;
  for (int64_t t = 1000; t <= 5000 && !timeUp; t += 1000) {
    if (ms >= 0 && ms < t) {
      phase.traced(damage);
      break;
    }
    timeUp = phase.tick();
  }
  // A braced list is evaluated from left to right, so end() runs before the flag and the tick
  // count are read.
  return {phase.end(coattack), phase.enchant(), phase.ticks()};
}

}  // namespace

TEST(SpAttackPhase, FiveTicksOfTheCardsTimeAndTheChainWithinThreeOfThem) {
  struct Case {
    int64_t tracedMs;  // -1: nothing traced
    bool coattack;
    End end;
    bool enchant;
  };
  // 2900 and 3100 ms lie on either side of the third tick, the limit for a chain. The last case is
  // just as quick but has no co-attack: it sets the flag and still ends in the effect.
  for (const Case c : {Case{2900, true, End::Chain, true}, Case{3100, true, End::Effect, false},
                       Case{100, true, End::Chain, true}, Case{4999, true, End::Effect, false},
                       Case{-1, true, End::Lost, false}, Case{2900, false, End::Effect, true}}) {
    SCOPED_TRACE(testing::Message() << "traced at " << c.tracedMs << " ms, co-attack " << c.coattack);
    SpAttackPhase phase;
    phase.press(1000);
    EXPECT_EQ(phase.tickMs(), 1000);
    const PhaseRun r = tracedAfter(phase, c.tracedMs, c.coattack);
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.enchant, c.enchant);
    if (c.tracedMs < 0) {
      EXPECT_EQ(r.ticks, SpAttackPhase::kTicks) << "5 × at_time";
    }
  }
}

TEST(SpAttackPhase, AChainFollowsAtMostOnceAndBothGesturesAddUp) {
  // skillAtPlusNum 0.2, skillAtBase 1: level 3 gives 1.6 × the attack.
  const double one = SpAttackPhase::gestureDamage(100, 3, 0.2, 1);
  EXPECT_DOUBLE_EQ(one, 160);
  SpAttackPhase phase;
  phase.press(1000);
  EXPECT_EQ(phase.gesture(true, false), Gesture::Own);
  // The test has to stop here if no chain follows, since the rest continues the same special.
  // There is no press() before the chain phase, as that would drop the first 160 from the sum.
  ASSERT_EQ(tracedAfter(phase, 500, true, one).end, End::Chain);
  EXPECT_EQ(phase.gesture(true, true), Gesture::Coattack) << "the co-attack's gesture wins over party mode";
  // The chain phase, traced quickly as well: no second chain.
  const PhaseRun chain = tracedAfter(phase, 500, true, one);
  EXPECT_EQ(chain.end, End::Effect);
  EXPECT_FALSE(chain.enchant);
  EXPECT_DOUBLE_EQ(phase.damageSum(), 320);
  // A chain phase that times out still lets the first gesture take effect.
  phase.press(1000);
  ASSERT_EQ(tracedAfter(phase, 500, true, one).end, End::Chain);
  // A timeout loses the special when no gesture is recorded; here the first one is, so the phase
  // ends in the effect with its 160 alone.
  EXPECT_EQ(tracedAfter(phase, -1, true).end, End::Effect);
  EXPECT_DOUBLE_EQ(phase.damageSum(), 160);
}

TEST(SpAttackPhase, AQuickGestureWithoutCoattackLeavesTheFlagForTheNextSpecial) {
  SpAttackPhase phase;
  phase.press(1000);
  EXPECT_EQ(tracedAfter(phase, 500, false).end, End::Effect);
  EXPECT_TRUE(phase.enchant());
  // The next special's quick gesture clears the flag instead of setting it.
  phase.press(1000);
  EXPECT_TRUE(phase.damages().empty());
  // Time and co-attack would allow a chain, but the flag left over from the last special is
  // switched off by this trace, so none follows.
  const PhaseRun next = tracedAfter(phase, 500, true);
  EXPECT_EQ(next.end, End::Effect);
  EXPECT_FALSE(next.enchant);
  EXPECT_EQ(phase.gesture(false, true), Gesture::Combined);
}

TEST(SpAttackPhase, OnePhaseDecidesOnce) {
  SpAttackPhase phase;
  phase.press(1000);
  phase.beginPhase();
  EXPECT_TRUE(phase.traced(10));
  EXPECT_FALSE(phase.traced(10)) << "a second match of the same grid";
  EXPECT_FALSE(phase.tick()) << "the timer after a trace";
  EXPECT_EQ(phase.damages().size(), 1u);
  // A new phase takes a trace or a timeout again and counts its ticks from 0: four leave it open
  // and the fifth ends it.
  phase.beginPhase();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(phase.tick());
  EXPECT_TRUE(phase.tick());
  EXPECT_FALSE(phase.traced(10)) << "a trace after the time is up";
}

TEST(SpAttackPhase, VitalHitsOnlyForAFasterThiefOutsideBossBattles) {
  const auto fighter = [](std::string style, double agility, std::string variety = "human") {
    BattleFighter f;
    f.style = std::move(style);
    f.agility = agility;
    f.variety = std::move(variety);
    return f;
  };
  struct Case {
    BattleFighter front, target;
    bool boss;
    std::vector<double> draws;
    bool hit;
  };
  // The chance a must be strictly greater than the draw times 100, so 0.19 hits and 0.20 does not.
  // The slower thief still uses up a draw, while a boss battle, an undead target or another job is
  // refused before drawing.
  const Case cases[] = {
      {fighter("thief", 60), fighter("beast", 20), false, {0.19}, true},   // a = 20 > 19
      {fighter("thief", 60), fighter("beast", 20), false, {0.20}, false},  // a = 20, r = 20
      {fighter("thief", 20), fighter("beast", 60), false, {0.0}, false},   // a < 0
      {fighter("thief", 60), fighter("beast", 20), true, {}, false},       // boss: no draw
      {fighter("thief", 60), fighter("x", 20, "undead"), false, {}, false},
      {fighter("fighter", 60), fighter("beast", 20), false, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.front.style << " " << c.front.agility << " on " << c.target.agility
                                    << " boss " << c.boss);
    // With an empty script a draw throws, which catches a rule that draws too early; comparing
    // used() with the script's length catches one that draws too little.
    ScriptedRandom random(c.draws);
    EXPECT_EQ(SpAttackPhase::vitalHit(c.front, c.target, c.boss, random), c.hit);
    EXPECT_EQ(random.used(), c.draws.size());
  }
}

TEST(SpAttackPhase, AStrokeMatchedBeforeTheTimeIsUpCountsWhenItsReportComesAfterIt) {
  struct Case {
    const char* name;
    bool pendingAtTheFifthTick;
    bool timeUp;
    End end;
  };
  for (const Case c : {Case{"matched, its report on the way", true, false, End::Effect},
                       Case{"nothing matched", false, true, End::Lost}}) {
    SCOPED_TRACE(c.name);
    SpAttackPhase phase;
    phase.press(1000);
    phase.beginPhase();
    for (int t = 1; t < SpAttackPhase::kTicks; ++t) ASSERT_FALSE(phase.tick(false));
    // With a matched stroke pending, the fifth tick does not report the time as up and leaves the
    // phase open for the trace that follows. With nothing pending it closes the phase, and the
    // same trace is refused.
    EXPECT_EQ(phase.tick(c.pendingAtTheFifthTick), c.timeUp);
    // The report 0.5 s after the release arrives after the fifth tick.
    EXPECT_EQ(phase.traced(160), !c.timeUp);
    EXPECT_EQ(phase.end(true), c.end);
    EXPECT_FALSE(phase.enchant()) << "five ticks are past: no chain";
  }
}
