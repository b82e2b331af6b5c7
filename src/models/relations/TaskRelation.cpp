/*
 * Hands a task its prerequisites from a "taskrels" row. `build` finds the task of `taskSID`,
 * parses the prerequisite column into ids and references, and assigns both lists to that task.
 */
#include "models/relations/TaskRelation.h"

#include "platform/core/Error.h"

namespace qwd {

const Schema<TaskRelation>& TaskRelation::schema() {
  using F = Fields<TaskRelation>;
  using R = TaskRelation;
  static const Schema<TaskRelation> s(
      collectionName,
      {
          F::col("taskSID", &R::taskSID, Convention::Reference),
          F::col("taskSIDsAsPrerequisiteStr", &R::taskSIDsAsPrerequisiteStr, Convention::ReferenceList),
          F::derived("staticID", &R::staticID),
          F::derived("thisTask", &R::thisTask),
          F::derived("taskSIDsAsPrerequisite", &R::taskSIDsAsPrerequisite),
          F::derived("tasksAsPrerequisite", &R::tasksAsPrerequisite),
      },
      true);
  return s;
}

void TaskRelation::build() {
  thisTask = ref<Task>(taskSID);
  // Has to precede the writes below, which go through `thisTask`; a row that fails here alters no
  // task.
  if (!thisTask) throw platform::Error("taskrels : taskSID \"" + taskSID.value_or("") + "\" に当たるタスクがありません");
  // Ids and references come from the same text, so both must be refreshed together.
  taskSIDsAsPrerequisite = model_support::parseList(taskSIDsAsPrerequisiteStr);
  tasksAsPrerequisite = refList<Task>(taskSIDsAsPrerequisiteStr);
  thisTask->taskSIDsAsPrerequisite = taskSIDsAsPrerequisite;
  thisTask->tasksAsPrerequisite = tasksAsPrerequisite;
}

}  // namespace qwd
