#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/BaseModel.h"

namespace qwd {

class Attack;
class Card;
class Enemy;
class Item;
class ItemType;
class Job;
class Lot;
class Place;
class StoryEvent;

// A goal of the player (collection "tasks"): when it is offered, which logic
// judges it, what it is about and what it pays. `todaysInstances` lists the
// tasks on offer now.
class Task : public BaseModel<Task> {
 public:
  static constexpr const char* collectionName = "tasks";
  static const Schema<Task>& schema();

  // The rotation rules; each value equals its key.
  struct Rules {
    static constexpr const char* normal = "normal";
    static constexpr const char* rotateAndResetWeekly = "rotateAndResetWeekly";
    static constexpr const char* rotateAndResetDaily = "rotateAndResetDaily";
    static constexpr const char* resetDaily = "resetDaily";
  };
  static constexpr Rules RULES{};

  Text staticID;
  Text name;
  double difficulty = kNaN;
  Text typeName;
  double variation = kNaN;
  Text description;
  Text rulesToRotateAndReset;
  Text eventSIDsAsPrerequisiteStr;
  Text itemSIDAsIncentive;
  Text lotSIDAsIncentive;
  double timesToDrawLot = kNaN;
  Text descOfRequirements;
  Text logicToJudge;
  Text eventSIDsAsRequirements;
  Text placeSIDAsSubject;
  Text enemySIDAsSubject;
  Text itemTypeSIDAsSubject;
  Text raritiesAsSubjectStr;
  Text cardSIDsAsSubjectStr;
  Text typeOfEmployment;
  Text attackSIDsAsSubjectStr;
  Text attributeAsSubject;
  Text jobSIDAsSubject;
  double targetLevel = kNaN;
  double targetNumber = kNaN;
  Text datetimeToEnableStr;   // "-" replaced by "/"; "" when empty
  Text datetimeToDisableStr;  // likewise

  // Set by `build`.
  TextList arrayOfEventSIDsAsPrerequisite;
  RefList<StoryEvent> eventsAsPrerequisite;
  Ref<Item> itemAsIncentive;
  Ref<Lot> lotAsIncentive;
  TextList arrayOfEventSIDsAsRequirements;
  RefList<StoryEvent> eventsAsRequirements;
  Ref<Place> placeAsSubject;
  Ref<Enemy> enemyAsSubject;
  Ref<ItemType> itemTypeAsSubject;
  TextList raritiesAsSubject;
  TextList cardSIDsAsSubject;
  RefList<Card> cardsAsSubject;
  TextList arrayOfAttackSIDsAsSubject;
  RefList<Attack> attacksAsSubject;
  Ref<Job> jobAsSubject;
  PackedDate datetimeToEnable;
  PackedDate datetimeToDisable;

  // Written by the task relation; empty: no prerequisite task.
  TextList taskSIDsAsPrerequisite;
  RefList<Task> tasksAsPrerequisite;

  void afterColumns();
  void build();

  // Special: level 0, or a rule other than "normal".
  bool isSp() const;

  // The tasks offered now: the "normal" ones inside their window (both ends
  // inclusive), this week's weekly task (index week of year mod n), today's
  // daily task (index day of year mod n) and every "resetDaily" task, each
  // group in file order, among the tasks whose prerequisite tasks the
  // signed-in player has cleared and whose prerequisite events are played
  // (`eventSIDToBeCleared` counts as played). A prerequisite that names no
  // row is never met; without a signed-in player no prerequisite is met.
  static Rows todaysInstances(std::optional<std::string_view> eventSIDToBeCleared = std::nullopt);
  static Rows instancesOfStandard();
  static Rows instancesOfSp();
  struct Groups {
    Rows sps;
    Rows standards;
  };
  static Groups getGroupsOfInstance();

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
