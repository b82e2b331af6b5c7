#pragma once

#include "models/BaseModel.h"
#include "models/statics/Task.h"

namespace qwd {

// The tasks to be cleared before a task is offered (collection "taskrels").
// A master-data relation: building a row replaces `taskSIDsAsPrerequisite`
// and `tasksAsPrerequisite` of the task of `taskSID` (a later row for the
// same task wins). No column check, no dictionary, no finders.
class TaskRelation : public BaseModel<TaskRelation> {
 public:
  using Target = Task;
  static constexpr const char* collectionName = "taskrels";
  static const Schema<TaskRelation>& schema();

  Text staticID = std::string();
  Text taskSID;
  Text taskSIDsAsPrerequisiteStr;

  Ref<Task> thisTask;
  TextList taskSIDsAsPrerequisite;
  RefList<Task> tasksAsPrerequisite;

  void afterColumns() { staticID = std::string(); }
  // Applies the row. Throws platform::Error when `taskSID` names no task.
  void build();
};

}  // namespace qwd
