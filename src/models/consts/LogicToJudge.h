/*
 * Names the task logics as string ids and sorts them by the moment at which they can be judged.
 * The two lists below the full one share no id: 11 are judged at any time and 5 when a mission is
 * cleared. That makes 16 of the 17, because communication stands in neither list.
 */
#pragma once

#include <array>
#include <string_view>

namespace qwd {

// The ids of the logics by which a task is judged fulfilled; each constant
// bears the name of its value.
struct LogicToJudge {
  // These are C strings, so == between two of them compares addresses; compare through
  // std::string_view or std::string to match the text.
  static constexpr const char* event = "event";
  static constexpr const char* communication = "communication";
  static constexpr const char* employmentCounter = "employmentCounter";
  static constexpr const char* promotionStatus = "promotionStatus";
  static constexpr const char* trainingStatus = "trainingStatus";
  static constexpr const char* trainingConsumingCounter = "trainingConsumingCounter";
  static constexpr const char* stepUp = "stepUp";
  static constexpr const char* known = "known";
  static constexpr const char* conquer = "conquer";
  static constexpr const char* clearMission = "clearMission";
  static constexpr const char* defeat = "defeat";
  static constexpr const char* weakPoint = "weakPoint";
  static constexpr const char* useItem = "useItem";
  static constexpr const char* nonUseItem = "nonUseItem";
  static constexpr const char* useSkill = "useSkill";
  static constexpr const char* workoutForCombo = "workoutForCombo";
  static constexpr const char* workoutForScore = "workoutForScore";

  // The size is written out by hand. A new id needs a larger number here: one entry too many does
  // not compile, while one too few leaves an empty view at the end.
  static constexpr std::array<std::string_view, 17> all = {
      event,  communication, employmentCounter, promotionStatus, trainingStatus, trainingConsumingCounter,
      stepUp, known,         conquer,           clearMission,    defeat,         weakPoint,
      useItem, nonUseItem,   useSkill,          workoutForCombo, workoutForScore};
  // Judged at any time (task sheet, strategy list).
  static constexpr std::array<std::string_view, 11> enableToJudgeStatically = {
      event, employmentCounter, promotionStatus, trainingStatus, trainingConsumingCounter, stepUp,
      known, defeat,            conquer,         workoutForCombo, workoutForScore};
  // Judged when a mission is cleared.
  static constexpr std::array<std::string_view, 5> enableToJudgeOnlyWhenClearedMission = {
      clearMission, weakPoint, useItem, nonUseItem, useSkill};
};

}  // namespace qwd
