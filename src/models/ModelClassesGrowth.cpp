// The handles of a group of the client's model classes (see ClientModelClasses.h).
#include "models/ClientModelClasses.h"

#include "models/relations/TaskRelation.h"
#include "models/statics/Growth.h"
#include "models/statics/GrowthOfUser.h"
#include "models/statics/NewCommer.h"
#include "models/statics/Task.h"
#include "models/statics/Training.h"

namespace qwd {

template const ModelClass& modelClass<Growth>();
template const ModelClass& modelClass<GrowthOfUser>();
template const ModelClass& modelClass<Training>();
template const ModelClass& modelClass<Task>();
template const ModelClass& modelClass<TaskRelation>();
template const ModelClass& modelClass<NewCommer>();

}  // namespace qwd
