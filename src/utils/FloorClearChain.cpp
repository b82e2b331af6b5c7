/*
 * Picks the stage that follows a finished one by finding its row in a table and letting the row's
 * test on the facts choose between two successors.
 */
#include "utils/FloorClearChain.h"

#include "utils/StepCycle.h"

namespace qwd {

namespace {
using Stage = FloorClearChain::Stage;
using Facts = FloorClearChain::Facts;

struct Row {
  Stage done;
  bool (*when)(const Facts&);  // null: always `then`
  Stage then;
  Stage otherwise;
};

// Heal is reached only through LevelUp: a signed-in level gain with a short bar goes Backgrounds,
// LevelUp, Heal, Loot, while a short bar alone goes from Backgrounds straight to Loot.
constexpr Row kRows[] = {
    {Stage::Clear, nullptr, Stage::Backgrounds, Stage::Backgrounds},
    {Stage::Backgrounds, [](const Facts& f) { return f.levelRose && f.signedIn; }, Stage::LevelUp, Stage::Loot},
    {Stage::LevelUp, [](const Facts& f) { return f.barWidth < StepCycle::kPartyBarWidth; }, Stage::Heal,
     Stage::Loot},
    {Stage::Heal, nullptr, Stage::Loot, Stage::Loot},
    {Stage::Loot, [](const Facts& f) { return f.runsTasks; }, Stage::Tasks, Stage::TeamReload},
    {Stage::Tasks, nullptr, Stage::TeamReload, Stage::TeamReload},
    {Stage::TeamReload, [](const Facts& f) { return f.asksToContinue; }, Stage::Question, Stage::Walk},
    {Stage::Question, nullptr, Stage::Walk, Stage::Walk},
    {Stage::Walk, nullptr, Stage::Walk, Stage::Walk},
};
}  // namespace

FloorClearChain::Stage FloorClearChain::next(Stage done, const Facts& facts) {
  for (const Row& row : kRows)
    if (row.done == done) return !row.when || row.when(facts) ? row.then : row.otherwise;
  // Reached only by a value without a row.
  return Stage::Walk;
}

}  // namespace qwd
