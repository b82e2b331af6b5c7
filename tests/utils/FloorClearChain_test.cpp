// The stages a cleared floor walks, from the clear to the question or the
// walk on, for each set of facts.
#include "utils/FloorClearChain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qwd::FloorClearChain;
using Stage = FloorClearChain::Stage;
using Facts = FloorClearChain::Facts;

// Every stage from the clear on, up to and with the first Question or Walk.
std::vector<Stage> walk(const Facts& facts) {
  std::vector<Stage> stages{Stage::Clear};
  // The size limit stops a chain that never reaches an end stage; it then shows up as a list
  // mismatch instead of a hang. The longest expected list has eight stages, well below twenty.
  while (stages.back() != Stage::Question && stages.back() != Stage::Walk && stages.size() < 20)
    stages.push_back(FloorClearChain::next(stages.back(), facts));
  return stages;
}

TEST(FloorClearChainTest, TheStagesWalkedForEachSetOfFacts) {
  struct Case {
    const char* name;
    Facts facts;
    std::vector<Stage> stages;
  };
  // The facts are positional: level rise, signed in, bar width, tasks run, asks to continue.
  // Widths 399 and 400 sit on either side of the full bar, so the first case heals and the second
  // does not. Healing also needs the level-up stage: the widths of 10 lead to no heal where that
  // stage is left out.
  const std::vector<Case> cases = {
      {"a level rise heals a narrow bar",
       {true, true, 399, true, true},
       {Stage::Clear, Stage::Backgrounds, Stage::LevelUp, Stage::Heal, Stage::Loot, Stage::Tasks, Stage::TeamReload,
        Stage::Question}},
      {"a level rise with a full bar heals nothing",
       {true, true, 400, true, true},
       {Stage::Clear, Stage::Backgrounds, Stage::LevelUp, Stage::Loot, Stage::Tasks, Stage::TeamReload,
        Stage::Question}},
      {"no level rise: no movie and no heal, however narrow the bar",
       {false, true, 10, true, true},
       {Stage::Clear, Stage::Backgrounds, Stage::Loot, Stage::Tasks, Stage::TeamReload, Stage::Question}},
      {"nobody signed in: no level-up movie",
       {true, false, 10, true, true},
       {Stage::Clear, Stage::Backgrounds, Stage::Loot, Stage::Tasks, Stage::TeamReload, Stage::Question}},
      {"the colosseum runs no tasks and asks nothing",
       {false, true, 400, false, false},
       {Stage::Clear, Stage::Backgrounds, Stage::Loot, Stage::TeamReload, Stage::Walk}},
      {"without a task runner the tasks are skipped",
       {true, true, 100, false, true},
       {Stage::Clear, Stage::Backgrounds, Stage::LevelUp, Stage::Heal, Stage::Loot, Stage::TeamReload,
        Stage::Question}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing whole lists catches a wrong order or an extra stage as well as a missing one.
    EXPECT_EQ(walk(c.facts), c.stages);
  }
}

// The asksToContinue fact matters before the question, not after it. Walk leads to itself, so
// calling next once too often does no harm.
TEST(FloorClearChainTest, YesToTheQuestionWalksOnAndTheWalkIsTheLast) {
  for (bool asks : {false, true}) {
    Facts facts;
    facts.asksToContinue = asks;
    EXPECT_EQ(FloorClearChain::next(Stage::Question, facts), Stage::Walk);
    EXPECT_EQ(FloorClearChain::next(Stage::Walk, facts), Stage::Walk);
  }
}

}  // namespace
