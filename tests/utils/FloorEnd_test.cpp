/*
 * Checks the decisions taken when a floor of a quest place runs out of steps. A helper builds a
 * place from a label and a list of step counts, and FloorEnd answers from those: the next floor or
 * the boss, the tasks and question, and the bar's icon. One test joins it with StepCycle, feeding
 * the step count that a walked step leaves into the boss check.
 */
#include "utils/FloorEnd.h"

#include <gtest/gtest.h>

#include "platform/core/SeededRandom.h"
#include "utils/StepCycle.h"

using qwd::FloorEnd;
using qwd::PlaceObject;
using Way = FloorEnd::Way;
using Boss = FloorEnd::Boss;

namespace {

// The number of tasks sets the number of floors, so the last index is one less than the list's
// length.
PlaceObject questPlace(const std::string& label, std::vector<double> tasks) {
  PlaceObject place;
  place.form = PlaceObject::Form::Quest;
  place.label = label;
  for (double task : tasks) {
    PlaceObject::Floor floor;
    floor.task = task;
    place.mission.push_back(floor);
  }
  return place;
}

TEST(FloorEndDecide, Table) {
  const auto place = questPlace("dungeon", {5, 7, 9});
  const FloorEnd end(place);
  struct Case {
    double floor;
    bool cleared;
    Way way;
    double newFloor, stepsLeft;
  };
  // Floors count from zero. Clearing floor 0 moves to floor 1 and loads its 7 steps. On the last
  // floor the number stays and no steps are loaded, while the cleared flag picks the movie or the
  // whistle check. Floor 5 lies past the end and is handled like the last one.
  for (Case c : {Case{0, false, Way::ClearFloor, 1, 7}, Case{1, true, Way::ClearFloor, 2, 9},
                 Case{2, false, Way::BossMovie, 2, 0}, Case{2, true, Way::WhistleCheck, 2, 0},
                 Case{5, false, Way::BossMovie, 5, 0}}) {
    SCOPED_TRACE(testing::Message() << c.floor << (c.cleared ? " cleared" : ""));
    const auto decision = end.decide(c.floor, c.cleared);
    EXPECT_EQ(decision.way, c.way);
    EXPECT_EQ(decision.floor, c.newFloor);
    EXPECT_EQ(decision.stepsLeft, c.stepsLeft);
  }
}

TEST(FloorEndWhistle, OfferOnlyWithAWhistleAndNoPartner) {
  EXPECT_EQ(FloorEnd::whistleCheck(true, false), Boss::WhistleOffer);
  EXPECT_EQ(FloorEnd::whistleCheck(true, true), Boss::BossEncounter);
  EXPECT_EQ(FloorEnd::whistleCheck(false, false), Boss::BossEncounter);
}

TEST(FloorEndBoss, AnEncounterOnTheStepThatEmptiesTheLastFloorIsTheBossFight) {
  auto place = questPlace("road", {4, 1});
  // With both weights at 100 the draw is certain to be an encounter, so the chooser seeds below
  // cannot change the outcome.
  place.hit_percent = 100;
  place.monster_hit_num = 100;
  const FloorEnd end(place);
  const qwd::StepCycle cycle(place);
  platform::SeededRandom random(5);
  qwd::RandomUniformedPercent meet(platform::Value(1)), event(platform::Value(2)), item(platform::Value(3));

  qwd::StepCycle::Party party;
  party.spArray = {0};
  party.hp = party.hpMax = 100;
  party.barWidth = 400;
  // One step is left of one on floor 1, the last floor, so this step brings the count to 0.
  const auto result = cycle.step(party, 0, 1, 1, random);
  ASSERT_TRUE(result.walked);
  ASSERT_EQ(cycle.draw(meet, event, item), qwd::StepCycle::Event::Encounter);
  // Both conditions are needed: the last floor and no steps left. The two checks below break one
  // condition at a time.
  EXPECT_TRUE(end.isBossFight(1, result.stepsLeft));
  EXPECT_FALSE(end.isBossFight(0, 0));
  EXPECT_FALSE(end.isBossFight(1, 1));
}

TEST(FloorEndChain, ColosseumAsksNothingAndRunsNoTasks) {
  struct Case {
    const char* label;
    bool asks, bar;
  };
  for (Case c : {Case{"dungeon", true, true}, Case{"road", true, true}, Case{"colosseo", false, false}}) {
    SCOPED_TRACE(c.label);
    const auto place = questPlace(c.label, {1, 1});
    const FloorEnd end(place);
    // The asks column serves the question and the tasks alike, since the two go together for these
    // labels.
    EXPECT_EQ(end.asksToContinue(), c.asks);
    EXPECT_EQ(end.runsTasks(), c.asks);
    EXPECT_EQ(end.hasFloorBar(), c.bar);
  }
}

TEST(FloorEndBar, TheIconAndTheStepsOfEachFloor) {
  struct Case {
    const char* label;
    int floor;
    std::string_view icon;
    double steps;
  };
  // The last floor swaps the place's own icon for the boss icon, whatever the label.
  for (Case c : {Case{"dungeon", 0, "dungeon", 5}, Case{"dungeon", 1, "dungeon", 7}, Case{"dungeon", 2, "boss", 9},
                 Case{"road", 0, "road", 5}, Case{"road", 2, "boss", 9},
                 // Past the last floor there are no steps; below the first counts as the first.
                 Case{"road", 3, "boss", 0}, Case{"dungeon", -1, "dungeon", 5}}) {
    SCOPED_TRACE(testing::Message() << c.label << " floor " << c.floor);
    const auto place = questPlace(c.label, {5, 7, 9});
    const FloorEnd end(place);
    EXPECT_EQ(end.barIcon(c.floor), c.icon);
    EXPECT_EQ(end.stepsOf(c.floor), c.steps);
  }
}

}  // namespace
