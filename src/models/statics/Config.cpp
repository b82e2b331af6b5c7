#include "models/statics/Config.h"

namespace qwd {

const Schema<Config>& Config::schema() {
  using F = Fields<Config>;
  static const Schema<Config> s(
      collectionName,
      {
          F::col("trapFindFirst", &Config::_trapFindFirst),
          F::col("trapFindDelta", &Config::_trapFindDelta),
          F::col("boxOpenFirst", &Config::_boxOpenFirst),
          F::col("boxOpenDelta", &Config::_boxOpenDelta),
          F::col("probOfExcellent", &Config::_probOfExcellent),
          F::col("effOfExcellent", &Config::_effOfExcellent),
          F::col("startOfBonusTime1", &Config::_startOfBonusTime1),
          F::col("endOfBonusTime1", &Config::_endOfBonusTime1),
          F::col("startOfBonusTime2", &Config::_startOfBonusTime2),
          F::col("endOfBonusTime2", &Config::_endOfBonusTime2),
          F::col("healingBasicPoint", &Config::_healingBasicPoint),
          F::col("enhealingBasicPoint", &Config::_enhealingBasicPoint),
          F::col("enHealingPercent", &Config::_enHealingPercent),
          F::col("enSpAttackPercent", &Config::_enSpAttackPercent),
          F::col("avoidPercent", &Config::_avoidPercent),
          F::col("enavoidPercent", &Config::_enavoidPercent),
          F::col("skillAtBase", &Config::_skillAtBase),
          F::col("skillAtPlusNum", &Config::_skillAtPlusNum),
          F::col("staminaFilledPerInterval", &Config::_staminaFilledPerInterval),
          F::col("millisecondsForUpdatingStamina", &Config::_millisecondsForUpdatingStamina),
          F::col("thresholdOfAgilityToBeFastThiefAttack", &Config::_thresholdOfAgilityToBeFastThiefAttack),
          F::col("effOfSameAttribute", &Config::_effOfSameAttribute),
          F::col("lastChapter", &Config::_lastChapter),
          F::derived("staticID", &Config::staticID),
      });
  return s;
}

namespace {
// The hour of an "hours:minutes" text; -1 when it has none.
int hourOf(std::string_view t) {
  size_t colon = t.find(':');
  double h = platform::textToNumber(t.substr(0, colon));
  return std::isnan(h) ? -1 : static_cast<int>(h);
}
}  // namespace

bool Config::isBonusWindow(const Text& start, const Text& end, int hour) {
  if (!start || !end || start->empty() || end->empty()) return false;
  int s = hourOf(*start), e = hourOf(*end);
  if (s < 0 || e < 0) return false;
  return s <= hour && hour < e;
}

bool Config::isBonusTime(int hour) {
  return isBonusWindow(startOfBonusTime1(), endOfBonusTime1(), hour) ||
         isBonusWindow(startOfBonusTime2(), endOfBonusTime2(), hour);
}

}  // namespace qwd
