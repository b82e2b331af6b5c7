/*
 * Decides which step of a siege's end comes next and which call the drop still needs. The plain
 * successor of a step comes from kSteps, and after() overrides it where a step can be skipped,
 * going by the facts, the drawn drop and the risen level. So drawDrop must run before after(Drop)
 * is asked, and experienced before after(Experience). The drop passes through drawn, granted and
 * marked, and dropCall derives the next call from these.
 */
#include "utils/siege/SiegeEnding.h"

#include <algorithm>
#include <cmath>

#include "models/statics/Lot.h"
#include "utils/random/RandomUniformedPercent.h"

namespace qwd {

namespace {

using Step = SiegeEnding::Step;

struct StepRow {
  Step step;
  const char* name;
  Step next;  // what follows when nothing is skipped
};
// Each Step needs a row here, because rowOf dereferences the search result without checking that
// one was found.
constexpr StepRow kSteps[] = {
    {Step::Thank, "thank", Step::Drop},
    {Step::Drop, "drop", Step::Stones},
    {Step::Stones, "stones", Step::Movie},
    {Step::Movie, "movie", Step::Experience},
    {Step::Experience, "experience", Step::LevelUp},
    {Step::LevelUp, "levelUp", Step::Tasks},
    {Step::Tasks, "tasks", Step::Requests},
    {Step::Requests, "requests", Step::Final},
    {Step::Final, "final", Step::Final},
    {Step::Defeat, "defeat", Step::Retreat},
    {Step::Retreat, "retreat", Step::Retreat},
};

const StepRow& rowOf(Step step) {
  return *std::find_if(std::begin(kSteps), std::end(kSteps), [step](const StepRow& r) { return r.step == step; });
}

}  // namespace

const char* SiegeEnding::name(Step step) { return rowOf(step).name; }

void SiegeEnding::enter(Step step) { steps_.emplace_back(name(step)); }

bool SiegeEnding::reached(Step step) const { return std::find(steps_.begin(), steps_.end(), name(step)) != steps_.end(); }

SiegeEnding::Step SiegeEnding::after(Step done) const {
  switch (done) {
    case Step::Drop:
      // Without a drop the stones are skipped too, and the end goes on to the movie or, for a
      // castle without one, to the experience.
      return drop_ ? Step::Stones : afterStones();
    case Step::Stones:
      return afterStones();
    case Step::Experience:
      return levelRose_ ? Step::LevelUp : Step::Tasks;
    case Step::Tasks:
      return facts_.strangers ? Step::Requests : Step::Final;
    default:
      return rowOf(done).next;
  }
}

bool SiegeEnding::thanksUsed(const platform::Value& detail) { return detail["status"] == platform::Value(kUsed); }

const SiegeEnding::Drop* SiegeEnding::drawDrop(const std::vector<CastleObject::Reward>& table, BattleRandom& random) {
  // A retry gets the stored draw, so it uses up no random number and cannot change the prize.
  if (drop_) return &*drop_;
  std::vector<double> weights;
  // One weight per row in table order lets the pick serve as the row's index; 12.7 percent weighs
  // 12 and 0.9 weighs 0.
  for (const auto& r : table) weights.push_back(std::trunc(r.percent));
  RandomUniformedPercent chooser(platform::Value(static_cast<double>(1 + std::floor(random.next() * 1e6))));
  const std::optional<int> pick = weights.empty() ? std::nullopt : chooser.get(weights);
  if (!pick) return nullptr;
  const CastleObject::Reward& row = table[static_cast<size_t>(*pick)];
  Drop d;
  d.card = row.name_id == "card";
  if (d.card) d.lot = row.lot ? row.lot->staticID.str() : std::string();
  else d.kind = row.name_id;
  d.name = row.item_name;
  d.quantity = row.quantity;
  drop_ = std::move(d);
  return &*drop_;
}

SiegeEnding::DropCall SiegeEnding::dropCall() const {
  if (!drop_ || marked_) return DropCall::Shown;
  // Once the prize is granted only the marking is left, so a failed marking does not repeat the
  // grant.
  if (granted_) return DropCall::MarkPlayed;
  return drop_->card ? DropCall::MakeOwned : DropCall::AcquireItem;
}

void SiegeEnding::cardMade(const std::string& cardSID, const std::string& title) {
  if (!drop_) return;
  granted_ = true;
  drop_->cardSID = cardSID;
  if (!title.empty()) drop_->name = title;
}

void SiegeEnding::itemGiven() {
  if (drop_) granted_ = true;
}

void SiegeEnding::dropMarked() {
  // A mark before the grant is ignored; otherwise dropCall would answer Shown with the prize still
  // owed.
  if (drop_ && granted_) marked_ = true;
}

}  // namespace qwd
