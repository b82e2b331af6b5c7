/*
 * Checks what one step through a quest place does. StepCycle::step takes a party, the
 * regeneration, the steps left and the floor's total, and returns the new state in a result: skill
 * points, bar, poison, marker and pick-up. StepCycle::draw then picks the event of the step from
 * the place's weights. Certain outcomes are checked with tables, random ones with fixed seeds and
 * many repetitions. The helpers build a place with three floors of ten steps and a party whose
 * numbers are easy to follow.
 */
#include "utils/StepCycle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using qwd::PlaceObject;
using qwd::RandomUniformedPercent;
using qwd::StepCycle;
using Event = StepCycle::Event;
using PoisonTick = StepCycle::PoisonTick;

namespace {

// The weights default to 0, which makes draw return Nothing, so a test sets just the ones it
// needs.
PlaceObject questPlace(const std::string& label, double hit = 0, double monster = 0, double box = 0,
                       double happening = 0) {
  PlaceObject place;
  place.form = PlaceObject::Form::Quest;
  place.label = label;
  place.hit_percent = hit;
  place.monster_hit_num = monster;
  place.box_hit_num = box;
  place.happening_hit_num = happening;
  place.mission.resize(3);
  for (auto& floor : place.mission) floor.task = 10;
  return place;
}

StepCycle::Party party(double barWidth = 400, double hp = 1000) {
  StepCycle::Party p;
  // The values lie around the cost of 5: below it, equal to it, just above it and at 0.
  p.spArray = {170, 3, 0, 5, 6, 100, 0};
  p.hp = hp;
  p.hpMax = 1000;
  // A full bar is 400 pixels for 1000 hit points, so one pixel stands for 2.5 points.
  p.barWidth = barWidth;
  return p;
}

// The seeds are fixed, so two fresh instances give the same sequence of draws.
struct Choosers {
  RandomUniformedPercent meet{platform::Value(11)}, event{platform::Value(12)}, item{platform::Value(13)};
};

TEST(StepCycleSp, EachValueFallsBy5AndStopsAt0) {
  // A value of 3 stops at 0 instead of going to -2, while 6 leaves 1.
  EXPECT_EQ(StepCycle::spAfterStep({170, 3, 0, 5, 6, 100, 0}), (std::vector<double>{165, 0, 0, 0, 1, 95, 0}));
}

TEST(StepCyclePriest, RegenerationByStars) {
  struct Case {
    const char* style;
    const char* stars;
    double px;
  };
  // The amount rises in bands: 4 for one or two stars, 5 for three or four, 6 for five and 8 from
  // six on. Eleven stars still give 8. Another style gets nothing, even with six stars.
  for (Case c : {Case{"priest", "", 0}, Case{"priest", "★", 4}, Case{"priest", "★★", 4}, Case{"priest", "★★★", 5},
                 Case{"priest", "★★★★", 5}, Case{"priest", "★★★★★", 6}, Case{"priest", "★★★★★★", 8},
                 Case{"priest", "★★★★★★★★★★★", 8}, Case{"knight", "★★★★★★", 0}}) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.stars);
    EXPECT_EQ(StepCycle::priestRegeneration(c.style, c.stars), c.px);
  }
}

TEST(StepCycleStep, RegenerationGrowsANarrowBarCappedAtFullAndLeavesAFullOneAlone) {
  const auto place = questPlace("dungeon");
  const StepCycle cycle(place);
  platform::SeededRandom random(1);
  struct Case {
    double width, regeneration, newWidth, newHp;
    bool regenerated;
  };
  // Hit points follow the new width: 200 + 8 = 208 pixels gives 208 * 2.5 = 520. In the second
  // case 398 + 8 is capped at 400, which is 1000 points. The regenerated flag stays false when the
  // bar was full already or the amount is 0.
  for (Case c : {Case{200, 8, 208, 520, true}, Case{398, 8, 400, 1000, true}, Case{400, 8, 400, 1000, false},
                 Case{200, 0, 200, 500, false}}) {
    SCOPED_TRACE(testing::Message() << c.width << " +" << c.regeneration);
    const auto result = cycle.step(party(c.width, c.width * 2.5), c.regeneration, 5, 10, random);
    EXPECT_EQ(result.barWidth, c.newWidth);
    EXPECT_DOUBLE_EQ(result.hp, c.newHp);
    EXPECT_EQ(result.regenerated, c.regenerated);
  }
}

TEST(StepCycleStep, PoisonTicksWhileTimeIsLeftAndIsClearedWithoutDamageAt0) {
  const auto place = questPlace("road");
  const StepCycle cycle(place);
  platform::SeededRandom random(1);
  auto p = party();
  EXPECT_EQ(cycle.step(p, 0, 5, 10, random).poisonTick, PoisonTick::None);
  // The first number is the kind, which comes back in the result; the second is the time left.
  p.poison = StepCycle::Poison{2, 3};
  const auto ticking = cycle.step(p, 0, 5, 10, random);
  EXPECT_EQ(ticking.poisonTick, PoisonTick::Damage);
  EXPECT_EQ(ticking.poisonKind, 2);
  // With no time left the poison is cleared and this step deals no damage.
  p.poison = StepCycle::Poison{3, 0};
  EXPECT_EQ(cycle.step(p, 0, 5, 10, random).poisonTick, PoisonTick::Clear);
}

TEST(StepCycleStep, StepsLeftCountDownAndAPressWithNoneLeftStillDoesTheRest) {
  const auto place = questPlace("dungeon");
  const StepCycle cycle(place);
  platform::SeededRandom random(1);
  auto p = party(200, 500);
  p.poison = StepCycle::Poison{1, 2};

  const auto walked = cycle.step(p, 4, 4, 10, random);
  EXPECT_TRUE(walked.walked);
  EXPECT_EQ(walked.stepsLeft, 3);
  // Three steps left of ten means seven were walked, at 46 pixels each: 322. A finished floor puts
  // the marker at 460.
  EXPECT_DOUBLE_EQ(walked.markerX, 46 * 7);

  // The same party is passed again, and step has not changed it: the bar reaches 204, not 208, and
  // the first skill value 165, not 160. A caller has to copy the result back to carry the state
  // on.
  const auto complete = cycle.step(p, 4, 0, 10, random);
  EXPECT_FALSE(complete.walked);
  EXPECT_EQ(complete.stepsLeft, 0);
  EXPECT_DOUBLE_EQ(complete.markerX, 460);
  EXPECT_EQ(complete.spArray, (std::vector<double>{165, 0, 0, 0, 1, 95, 0}));
  EXPECT_EQ(complete.barWidth, 204);
  EXPECT_EQ(complete.poisonTick, PoisonTick::Damage);
}

// A total of 0 must not be used as a divisor; the marker stays at the start.
TEST(StepCycleStep, MarkerOfAFloorWithoutStepsIs0) { EXPECT_EQ(StepCycle::markerFor(0, 0), 0); }

TEST(StepCyclePickUp, NothingFoundTextsByPlace) {
  for (const char* label : {"dungeon", "road", "colosseo"}) {
    SCOPED_TRACE(label);
    const auto place = questPlace(label);  // get_cp and get_money 0
    platform::SeededRandom random(3);
    const auto found = StepCycle(place).step(party(), 0, 5, 10, random).pickUp;
    EXPECT_EQ(found.amount, 0);
    // A dungeon yields crystal and the other two labels money. Finding nothing is reported in
    // words outside the dungeon, while the dungeon leaves the text empty.
    EXPECT_EQ(found.stockKey, std::string(label) == "dungeon" ? "crystal" : "money");
    EXPECT_EQ(found.text, std::string(label) == "dungeon" ? "" : "周りにはなにもなかった...。");
  }
}

TEST(StepCyclePickUp, OneShardIsFoundHalfOfTheTime) {
  auto place = questPlace("dungeon");
  place.get_cp = 1;
  const StepCycle cycle(place);
  platform::SeededRandom random(7);
  std::map<double, int> counts;
  for (int i = 0; i < 4000; ++i) {
    const auto found = cycle.step(party(), 0, 5, 10, random).pickUp;
    ++counts[found.amount];
    EXPECT_EQ(found.text, found.amount > 0 ? "水晶片を1個拾った!" : "");
  }
  // Exactly two different amounts may occur, 0 and 1. With 4000 steps the share of ones has a
  // standard deviation of about 0.008, so the tolerance of 0.03 leaves ample room.
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_NEAR(counts[1] / 4000.0, 0.5, 0.03);
}

TEST(StepCyclePickUp, MoneyOnARoadStaysWithinItsRangeAndNamesTheAmount) {
  auto place = questPlace("road");
  place.get_money = 100;
  const StepCycle cycle(place);
  platform::SeededRandom random(9);
  for (int i = 0; i < 500; ++i) {
    const auto found = cycle.step(party(), 0, 5, 10, random).pickUp;
    ASSERT_GE(found.amount, 0);
    ASSERT_LE(found.amount, 100);
    // Amounts are whole numbers, so the text can print them as an int without losing anything.
    ASSERT_EQ(found.amount, std::floor(found.amount));
    if (found.amount > 0) {
      EXPECT_EQ(found.text, "セレタを" + std::to_string(int(found.amount)) + "拾った!");
    }
  }
}

TEST(StepCycleDraw, CertainWeightsTable) {
  struct Case {
    const char* label;
    double hit, monster, box, happening;
    Event expected;
  };
  // A hit weight of 0 gives Nothing whatever the other weights are. The box weight means a box in
  // a dungeon, a traveller on a road and nothing in the colosseum. When no weight claims the event
  // it is a trap. In the last case the weights 150 and -50 still give a box.
  for (Case c : {Case{"dungeon", 0, 100, 100, 0, Event::Nothing}, Case{"dungeon", 100, 100, 0, 0, Event::Encounter},
                 Case{"dungeon", 100, 0, 100, 0, Event::Box}, Case{"road", 100, 0, 100, 0, Event::Traveller},
                 Case{"colosseo", 100, 0, 100, 0, Event::Nothing}, Case{"road", 100, 0, 0, 100, Event::Walker},
                 Case{"dungeon", 100, 0, 0, 0, Event::Trap}, Case{"dungeon", 100, 0, 150, -50, Event::Box}}) {
    SCOPED_TRACE(testing::Message() << c.label << " " << c.hit << "/" << c.monster << "/" << c.box << "/"
                                    << c.happening);
    const auto place = questPlace(c.label, c.hit, c.monster, c.box, c.happening);
    const StepCycle cycle(place);
    Choosers choosers;
    // Repeated draws show that the outcome is certain and not a lucky first pick.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(cycle.draw(choosers.meet, choosers.event, choosers.item), c.expected);
  }
}

TEST(StepCycleDraw, ChancesOfOneStepFollowTheWeights) {
  // h 50, m 40, b 30, u 20: nothing 0.5, encounter 0.2, box 0.09, walker
  // 0.06, trap 0.15.
  const auto place = questPlace("dungeon", 50, 40, 30, 20);
  // A step meets something with 0.5. Of that, 0.4 is an encounter: 0.5 * 0.4 = 0.2. The remaining
  // 0.3 is split by the other weights: box 0.3 * 0.3 = 0.09, walker 0.3 * 0.2 = 0.06, and the trap
  // takes the unclaimed half, 0.15.
  const StepCycle cycle(place);
  Choosers choosers;
  std::map<Event, int> counts;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) ++counts[cycle.draw(choosers.meet, choosers.event, choosers.item)];
  EXPECT_NEAR(counts[Event::Nothing] / double(kDraws), 0.5, 0.02);
  EXPECT_NEAR(counts[Event::Encounter] / double(kDraws), 0.2, 0.02);
  EXPECT_NEAR(counts[Event::Box] / double(kDraws), 0.09, 0.015);
  EXPECT_NEAR(counts[Event::Walker] / double(kDraws), 0.06, 0.015);
  EXPECT_NEAR(counts[Event::Trap] / double(kDraws), 0.15, 0.015);
}

TEST(StepCycleDraw, SameSeedsGiveTheSameEvents) {
  const auto place = questPlace("road", 60, 30, 40, 30);
  const StepCycle cycle(place);
  Choosers a, b;
  for (int i = 0; i < 200; ++i) {
    // Each side draws from its own generators, so both advance together; sharing them would
    // compare different draws.
    ASSERT_EQ(cycle.draw(a.meet, a.event, a.item), cycle.draw(b.meet, b.event, b.item));
  }
}

TEST(StepCycleTitle, FloorTitles) {
  struct Case {
    const char* label;
    double floor, count;
    const char* title;
  };
  // The floor index counts from zero, so the number shown is one higher. Colosseum titles depend
  // on the distance from the end: of four rounds, index 2 is the semi-final and 3 the final, and a
  // single round is the final at once. A city has no floor title.
  for (Case c : {Case{"dungeon", 0, 3, "地下1F"}, Case{"dungeon", 2, 3, "地下3F"}, Case{"road", 1, 3, "経路2"},
                 Case{"colosseo", 0, 4, "トーナメント1回戦"}, Case{"colosseo", 1, 4, "トーナメント2回戦"},
                 Case{"colosseo", 2, 4, "準決勝!!"}, Case{"colosseo", 3, 4, "決勝戦!!"},
                 Case{"colosseo", 0, 1, "決勝戦!!"}, Case{"city", 0, 1, ""}}) {
    SCOPED_TRACE(testing::Message() << c.label << " " << c.floor << "/" << c.count);
    EXPECT_EQ(StepCycle::floorTitle(c.label, c.floor, c.count), c.title);
  }
}

}  // namespace
