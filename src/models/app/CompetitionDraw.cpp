/*
 * Sorts the gestures into one pool per rarity, then answers each call by going from turn counter
 * to stage, from stage weights to a rarity, and from that rarity's pool to one gesture.
 */
#include "models/app/CompetitionDraw.h"

#include <cmath>

#include "platform/core/Error.h"

namespace qwd {

CompetitionDraw::CompetitionDraw(const std::vector<std::shared_ptr<GestureObject>>& gestures)
    : generator_(platform::SeededRandom::randomSeed()) {
  bool any = false;
  for (const auto& g : gestures)
    for (size_t i = 0; i < kRarities.size(); ++i)
      if (g->rarity == kRarities[i]) {
        byRarity_[i].push_back(g);
        any = true;
      }
  if (!any) throw platform::Error(NO_GESTURES);
}

// Counter 25 has passed the first draws 1, 11 and 21, so it gives stage 2; a counter below 1 stays
// at stage 0.
size_t CompetitionDraw::stageOf(int counter) {
  size_t stage = 0;
  for (size_t i = 0; i < kStages.size(); ++i)
    if (counter >= kStages[i].firstDraw) stage = i;
  return stage;
}

const std::vector<std::shared_ptr<GestureObject>>& CompetitionDraw::gesturesNear(size_t rarityIndex) const {
  // For index 2 this looks at 2, 1, 0, and the loop below then at 3.
  for (size_t i = rarityIndex + 1; i-- > 0;)
    if (!byRarity_[i].empty()) return byRarity_[i];
  for (size_t i = rarityIndex + 1; i < byRarity_.size(); ++i)
    if (!byRarity_[i].empty()) return byRarity_[i];
  return byRarity_[rarityIndex];  // unreachable: the constructor saw one
}

std::shared_ptr<GestureObject> CompetitionDraw::operator()(bool undo) {
  // Only the counter goes back; the chooser and the generator keep their state, so the repeated
  // turn may give another gesture.
  if (undo) {
    --counter_;
    return nullptr;
  }
  const size_t stage = stageOf(counter_);
  // The empty `previousStage_` differs from every stage, so the first draw also loads the weights.
  if (previousStage_ != stage) {
    const auto& w = kStages[stage].weights;
    chooser_.init(std::vector<double>(w.begin(), w.end()));
  }
  const size_t rarity = static_cast<size_t>(chooser_.get().value_or(0));
  const auto& pool = gesturesNear(rarity < kRarities.size() ? rarity : 0);
  size_t pick = static_cast<size_t>(std::floor(generator_.next() * static_cast<double>(pool.size())));
  // Keeps the index inside the pool should the product reach its size.
  if (pick >= pool.size()) pick = pool.size() - 1;
  auto gesture = pool[pick];
  gesture->canBeTransparent = kStages[stage].mayHide;
  previousStage_ = stage;
  ++counter_;
  return gesture;
}

}  // namespace qwd
