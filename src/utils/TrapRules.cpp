/*
 * Works out a trap encounter from two tables, one of traps and one of firing outcomes. `partyOf`
 * reduces the team to a few best attribute values, and the chance functions work from those, most
 * of them with the trap's rank. `disarm` settles its numbers once; `disarmText` and
 * `disarmSucceeds` then read the same result, so one `Disarm` must serve both. Draws are taken
 * from the caller's source in a fixed order, so adding or moving one changes what later draws
 * decide.
 */
#include "utils/TrapRules.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Value.h"
#include "utils/battle/StatusRules.h"
#include "utils/countText.h"
#include "utils/lifeGaugeMath.h"

namespace qwd {

namespace {

constexpr TrapRules::Spot kCentred{true, 0, 0};
constexpr TrapRules::Spot at(double x, double y) { return {false, x, y}; }

// Rows are found by their type, not by their position, and the first match wins, so each type must
// stay unique.
constexpr TrapRules::Trap kTraps[] = {
    {1, "火矢", 30, "trapOut1", kCentred, "battle_attack_arrow_se", "zangeki1", 0},
    {2, "丸太", 80, "trapOut2", at(100, 100), "trap_swing_se", "trap_damage_se", 0},
    {3, "刺扉", 150, "trapOut3", at(0, 100), "trap_swing_se", "zangeki1", 0},
    {4, "仕込槍", 250, "trapOut4", at(45, 180), "trap_spiner_se", "zangeki1", 0},
    {5, "岩", 500, "trapOut5", at(0, 50), "trap_stone_se", "trap_damage_se", 0},
    {6, "毒矢", 30, "trapOut6", kCentred, "battle_attack_arrow_se", "zangeki1", 1},
    {7, "毒ガス", 150, "trapOut7", at(0, 300), "trap_poisongas_se", "", 2},
    {8, "シュート", 300, "trapOut8", at(0, 0), "trap_hallout_se", "trap_damage_se", 0},
    {9, "警報", 0, "trapOut9", kCentred, "trap_bell_se", "", 0},
    {10, "テレポーター", 0, "trapOut10", at(0, 0), "trap_teleporter_se", "", 0},
    {11, "振子斧", 200, "", kCentred, "", "zangeki1", 0},
};

// What a fired trap does, by the kind of event and the type; `type` 0 in a
// row of a holder event stands for any type of the trap table not listed.
struct FiringRow {
  bool holder;
  int type;
  TrapRules::Effect effect;
  std::string_view text;
};
constexpr int kAnyOther = -1;
// `fire` takes the first row that fits, so the `kAnyOther` row of each kind must stay behind the
// specific ones. Type 0 among the floor rows stands for a disarmed trap.
constexpr FiringRow kFiring[] = {
    {true, TrapRules::kTeleporter, TrapRules::Effect::Teleporter, "テレポーター!!<br>どこかに飛ばされた!!"},
    {true, TrapRules::kAlarm, TrapRules::Effect::Punishment, "警報が鳴り出した!!<br>敵が現れた!!"},
    {true, TrapRules::kTravellerAttacks, TrapRules::Effect::Punishment, "旅人が攻撃してきた!!"},
    {true, TrapRules::kSoldierAttacks, TrapRules::Effect::Punishment, "兵士が攻撃してきた!!"},
    {true, kAnyOther, TrapRules::Effect::HolderDamage, "仲間は罠を見破れなかった!!<br>ダメージを受けた!"},
    {false, 0, TrapRules::Effect::Cleared, "仲間が罠を解除した!!"},
    {false, TrapRules::kChute, TrapRules::Effect::Chute, "罠が発動した!!<br>下の階に落下した!"},
    {false, TrapRules::kTeleporter, TrapRules::Effect::Teleporter, "テレポーター!!<br>どこかに飛ばされた!!"},
    {false, kAnyOther, TrapRules::Effect::FloorDamage, "罠が発動した!!<br>ダメージを受けた!"},
};

bool roll(double chance, BattleRandom& random) { return StatusRules::roll(chance, random); }

// Clamped before the cast, because converting a double outside the target type's range is
// undefined.
uint32_t capped(double rate) { return static_cast<uint32_t>(std::clamp(std::floor(rate), 0.0, 100.0)); }
}  // namespace

const TrapRules::Trap* TrapRules::trap(int type) {
  for (const Trap& row : kTraps)
    if (row.type == type) return &row;
  return nullptr;
}

TrapRules::Party TrapRules::partyOf(const StepRules::Team& team) {
  using A = StepRules::Attribute;
  Party p;
  p.thiefLuck = StepRules::findStyleParam(team, "thief", A::Luck);
  p.hunterLuck = StepRules::findStyleParam(team, "hunter", A::Luck);
  p.intelligence = StepRules::checkParam(team, A::Intelligence, {"thief", "hunter"});
  p.agility = StepRules::checkParam(team, A::Agility, {"thief", "hunter"});
  p.luck = StepRules::checkParam(team, A::Luck, {"thief", "hunter"});
  p.anyLuck = StepRules::checkParam(team, A::Luck, {"fighter", "knight", "priest", "wizard", "thief", "hunter"});
  p.hasHunter = StepRules::hasJob(team, "hunter");
  return p;
}

std::optional<size_t> TrapRules::drawTrap(const std::vector<PlaceObject::TrapRecord>& traps, bool lastFloor,
                                          BattleRandom& random) {
  if (traps.empty()) return std::nullopt;
  // `n` must be at least 1, since `n - 1` would wrap at 0; both uses come after an empty check.
  // With n = 3 a draw of 0.7 gives index 2.
  const auto uniform = [&](size_t n) { return std::min(n - 1, static_cast<size_t>(random.next() * n)); };
  const size_t first = uniform(traps.size());
  if (!lastFloor || traps[first].typeNumber != kChute) return first;
  // Holds indexes into `traps`, so the result still points into the caller's list: types 8, 1, 8,
  // 5 leave indexes 1 and 3.
  std::vector<size_t> others;
  for (size_t i = 0; i < traps.size(); ++i)
    if (traps[i].typeNumber != kChute) others.push_back(i);
  if (others.empty()) return std::nullopt;
  return others[uniform(others.size())];
}

bool TrapRules::playable(double type, double rank) {
  // The whole-number test keeps the cast from turning 8.5 into a valid 8.
  return std::floor(type) == type && trap(static_cast<int>(type)) != nullptr && rank >= 1;
}

double TrapRules::findChance(const Party& party, double first, double delta) {
  return first + party.thiefLuck * delta;
}

bool TrapRules::finds(const Party& party, double first, double delta, BattleRandom& random) {
  if (party.hunterLuck > 0) return true;
  return party.thiefLuck > 0 && roll(findChance(party, first, delta), random);
}

TrapRules::Disarm TrapRules::disarm(const Party& party, int rank, BattleRandom& random) {
  Disarm d;
  const double r = std::max(1, rank);
  // i / rank / 50 × 100, kept exact as 2i / rank.
  d.knowledge = static_cast<uint32_t>(std::floor(2 * party.intelligence / r));
  const double skill = std::floor(party.intelligence + party.agility);
  d.trueRate = capped(skill / r);
  if (roll(d.knowledge, random)) {
    d.shownRate = d.trueRate;
  } else {
    // The guess never exceeds the real rank, so the dialog errs on the hopeful side. With skill
    // 120 at rank 4 the true rate is 30; a draw of 0.3 guesses rank 2 and shows 60.
    d.guessedRank = std::min<uint32_t>(static_cast<uint32_t>(r), 1 + static_cast<uint32_t>(random.next() * r));
    d.shownRate = std::max(d.trueRate, capped(skill / d.guessedRank));
  }
  // The last threshold that fits wins, so they must stay in descending order. Knowledge 30 is
  // below 50 and 35 but not 20, which gives index 2.
  for (size_t i = 0; i < kConfidenceThresholds.size(); ++i)
    if (d.knowledge < kConfidenceThresholds[i]) d.confidence = i + 1;
  return d;
}

std::string TrapRules::disarmText(const Trap& trap, double level, const Disarm& d, bool retry) {
  std::string guess = std::string(trap.name) + "(lv." + countText(level, Rounding::None) + ")";
  // The mark depends on the knowledge value alone, not on whether the knowledge roll succeeded.
  if (d.confidence != 0) guess += "？";
  return std::string(retry ? "罠は解除されていません…。" : "仲間が前方に罠を発見しました！") +
         "<br>推測:<font color='#FF0000'>" + guess + "<br>自信:" + std::string(kConfidenceLabels[d.confidence]) +
         "</font>" + "<br>解除成功率:<font color='#FF0000'>" + countText(d.shownRate, Rounding::None) +
         "%</font><br>罠の解除を試みますか?";
}

// Rolls against the true rate, which can be lower than the one the player was shown.
bool TrapRules::disarmSucceeds(const Disarm& d, BattleRandom& random) { return roll(d.trueRate, random); }

double TrapRules::retryChance(const Party& party, double first, double delta) { return first + party.luck * delta; }

uint32_t TrapRules::pendulumRate(const Party& party, int rank) {
  // Only agility is divided by the rank. Luck 20 and agility 90 at rank 3 give 50, a zone of 150
  // px, so a press passes while |sin| is below 0.5.
  return capped(party.luck + party.agility / std::max(1, rank));
}

double TrapRules::barWidth(double degrees) {
  constexpr double kPi = 3.14159265358979323846;
  return std::abs(std::sin(degrees * kPi / 180)) * kGaugeWidth;
}

TrapRules::Firing TrapRules::fire(int type, bool holder) {
  // Types 30 and 50 are not in the trap table and match only their own holder rows. This flag
  // keeps other unknown types from reaching the `kAnyOther` rows, so they end as `Nothing`.
  const bool known = trap(type) != nullptr;
  for (const FiringRow& row : kFiring) {
    if (row.holder != holder) continue;
    // A chute has no holder row of its own, so type 8 gives `HolderDamage` for a holder and
    // `Chute` on the floor.
    if (row.type == type || (row.type == kAnyOther && known)) return {row.effect, std::string(row.text)};
  }
  return {};
}

double TrapRules::damage(int type, double level) {
  const Trap* row = trap(type);
  return row ? row->baseDamage * level : 0;
}

std::optional<BattleAilment> TrapRules::poisonOf(int type) {
  const Trap* row = trap(type);
  if (!row || row->poisonType == 0) return std::nullopt;
  return BattleAilment{row->poisonType, StatusRules::kPartyPoisonTime};
}

double TrapRules::teleportChance(const Party& party, int rank) {
  // The inner floor makes the chance move in steps of 2: luck 70 at rank 4 gives 17, then 34, not
  // 35. The result is not capped at 100.
  return std::floor(std::floor(party.anyLuck / std::max(1, rank)) * 2);
}

size_t TrapRules::teleportFloor(size_t floorCount, BattleRandom& random) {
  // Without this, `floorCount - 1` would wrap around for a dungeon with no floors.
  if (floorCount == 0) return 0;
  return std::min(floorCount - 1, static_cast<size_t>(random.next() * floorCount));
}

double TrapRules::poisonTick(double wholeHp, int type, double hpLeft, double jitterDraw) {
  // Type 2 takes twice as much as type 1: with 600 whole HP the base is 20 instead of 10, before
  // the jitter.
  const double d = lifeGaugeMath::jitter(wholeHp / 60 * type, jitterDraw);
  // The lower bound is applied last, so with less than 1 HP left the tick is 0 and not a negative
  // amount that would heal.
  return std::max(0.0, std::min(d, hpLeft - 1));
}

// `floor` counts from 0, so the first floor reads "地下1F".
std::string TrapRules::dungeonTitle(double floor) { return "地下" + countText(floor + 1, Rounding::None) + "F"; }

}  // namespace qwd
