#pragma once

#include <string>

#include "models/BaseModel.h"

namespace qwd {

// The game's tunable constants: one row of the collection "config". Each
// column is kept in a field named with a leading underscore and read through
// the static getter of the column's name, which gives the first row's value
// (0 for an empty cell, NaN for a missing or non-numeric one, null text for
// a missing text). The getters are read only after the pipeline has run;
// before that (no row at all) they give NaN or null.
class Config : public BaseModel<Config> {
 public:
  static constexpr const char* collectionName = "config";
  static const Schema<Config>& schema();

  // The constant empty key: the dictionary holds one entry.
  Text staticID = std::string();
  double _trapFindFirst = kNaN;
  double _trapFindDelta = kNaN;
  double _boxOpenFirst = kNaN;
  double _boxOpenDelta = kNaN;
  double _probOfExcellent = kNaN;
  double _effOfExcellent = kNaN;
  Text _startOfBonusTime1;
  Text _endOfBonusTime1;
  Text _startOfBonusTime2;
  Text _endOfBonusTime2;
  double _healingBasicPoint = kNaN;
  double _enhealingBasicPoint = kNaN;
  double _enHealingPercent = kNaN;
  double _enSpAttackPercent = kNaN;
  double _avoidPercent = kNaN;
  double _enavoidPercent = kNaN;
  double _skillAtBase = kNaN;
  double _skillAtPlusNum = kNaN;
  double _staminaFilledPerInterval = kNaN;
  double _millisecondsForUpdatingStamina = kNaN;
  double _thresholdOfAgilityToBeFastThiefAttack = kNaN;
  double _effOfSameAttribute = kNaN;
  double _lastChapter = kNaN;

  void afterColumns() { staticID = std::string(); }

  static double trapFindFirst() { return num(&Config::_trapFindFirst); }
  static double trapFindDelta() { return num(&Config::_trapFindDelta); }
  static double boxOpenFirst() { return num(&Config::_boxOpenFirst); }
  static double boxOpenDelta() { return num(&Config::_boxOpenDelta); }
  static double probOfExcellent() { return num(&Config::_probOfExcellent); }
  static double effOfExcellent() { return num(&Config::_effOfExcellent); }
  static Text startOfBonusTime1() { return text(&Config::_startOfBonusTime1); }
  static Text endOfBonusTime1() { return text(&Config::_endOfBonusTime1); }
  static Text startOfBonusTime2() { return text(&Config::_startOfBonusTime2); }
  static Text endOfBonusTime2() { return text(&Config::_endOfBonusTime2); }
  static double healingBasicPoint() { return num(&Config::_healingBasicPoint); }
  static double enhealingBasicPoint() { return num(&Config::_enhealingBasicPoint); }
  static double enHealingPercent() { return num(&Config::_enHealingPercent); }
  static double enSpAttackPercent() { return num(&Config::_enSpAttackPercent); }
  static double avoidPercent() { return num(&Config::_avoidPercent); }
  static double enavoidPercent() { return num(&Config::_enavoidPercent); }
  static double skillAtBase() { return num(&Config::_skillAtBase); }
  static double skillAtPlusNum() { return num(&Config::_skillAtPlusNum); }
  static double staminaFilledPerInterval() { return num(&Config::_staminaFilledPerInterval); }
  static double millisecondsForUpdatingStamina() { return num(&Config::_millisecondsForUpdatingStamina); }
  static double thresholdOfAgilityToBeFastThiefAttack() {
    return num(&Config::_thresholdOfAgilityToBeFastThiefAttack);
  }
  static double effOfSameAttribute() { return num(&Config::_effOfSameAttribute); }
  static double lastChapter() { return num(&Config::_lastChapter); }

  // Whether a window of the bonus hours is in force at local hour `hour`:
  // both texts non-empty and start hour <= hour < end hour (minutes are not
  // compared).
  static bool isBonusWindow(const Text& start, const Text& end, int hour);
  // Whether either window is in force at local hour `hour`.
  static bool isBonusTime(int hour);

 private:
  static double num(double Config::*field) {
    const auto& rows = instances();
    return rows.empty() ? kNaN : (*rows.front()).*field;
  }
  static Text text(Text Config::*field) {
    const auto& rows = instances();
    return rows.empty() ? Text() : (*rows.front()).*field;
  }
};

}  // namespace qwd
