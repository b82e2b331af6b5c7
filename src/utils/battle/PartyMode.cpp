/*
 * Arms, starts and counts down party mode. Arming works on the SP bar widths alone, while start
 * and tick work on BattleState, where spAllCounter above 0 means that a mode is running. The job
 * table decides which styles have a mode.
 */
#include "utils/battle/PartyMode.h"

#include "models/consts/BattleVariables.h"
#include "utils/battle/BattleRules.h"

namespace qwd {

namespace {

const BattleVariables::SpTitle* rowOf(std::string_view style) {
  for (const auto& row : BattleVariables::spAllTitles())
    if (row.style == style) return &row;
  return nullptr;
}

}  // namespace

PartyMode::Look PartyMode::Arming::refresh(const std::vector<double>& widths) {
  ch_.clear();
  for (size_t i = 0; i < widths.size(); ++i)
    if (widths[i] >= BattleRules::kSpFull) ch_.push_back(static_cast<int>(i));
  // An empty party is not full. Widths of 170, 170 and 80 put 0 and 1 in ch_ but do not start the
  // listening.
  const bool allFull = !widths.empty() && ch_.size() == widths.size();
  if (allFull) {
    listening_ = true;
    armed_ = false;
    return Look::ButtonOffPanelOn;
  }
  if (armed_) {
    armed_ = false;
    return Look::ButtonOffPanelOn;
  }
  return Look::ButtonOn;
}

bool PartyMode::Arming::tap() {
  if (!listening_) return false;
  armed_ = !armed_;
  return true;
}

std::vector<std::string> PartyMode::bannerLines(std::string_view style, int turns) {
  const auto* row = rowOf(style);
  if (!row) return {};
  return {"部隊モード " + std::to_string(turns) + "ターン発動!", row->title, row->title2};
}

bool PartyMode::start(BattleState& state, const BattleFighter& starter, int turns) {
  const auto* row = rowOf(starter.style);
  // Both refusals come before the first write, so a mode already running survives a failed start.
  if (!row || turns <= 0) return false;
  state.partyMode = row->style;
  state.spAllEffect = row->effect;
  state.spAllCounter = turns;
  state.partyModeCard = starter;
  return true;
}

PartyMode::Tick PartyMode::tick(BattleState& state) {
  if (state.spAllCounter <= 0) return Tick::Ended;
  // The last turn brings no effect: a start with 3 turns gives two ticks with the job's effect and
  // then Ended, and a start with 1 gives none.
  if (--state.spAllCounter == 0) return Tick::Ended;
  if (state.partyMode == "hunter") return Tick::SupportFire;
  if (state.partyMode == "priest") return Tick::Heal;
  return Tick::Nothing;
}

}  // namespace qwd
