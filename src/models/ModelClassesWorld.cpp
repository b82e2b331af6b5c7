// The handles of a group of the client's model classes (see ClientModelClasses.h).
#include "models/ClientModelClasses.h"

#include "models/relations/RouteRelation.h"
#include "models/statics/Area.h"
#include "models/statics/Castle.h"
#include "models/statics/Challenge.h"
#include "models/statics/Chapter.h"
#include "models/statics/Colosseo.h"
#include "models/statics/Mission.h"
#include "models/statics/Place.h"
#include "models/statics/Route.h"

namespace qwd {

// Generates the handle functions of the map and mission row types. Each handle is a function-local
// static built on first call, so its address identifies the class when lists are compared. Order
// here is free: `clientList` sets the pipeline's, placing `Battle` between `Chapter` and `Area`.
template const ModelClass& modelClass<Chapter>();
template const ModelClass& modelClass<Area>();
template const ModelClass& modelClass<Challenge>();
template const ModelClass& modelClass<Colosseo>();
template const ModelClass& modelClass<Mission>();
template const ModelClass& modelClass<Castle>();
template const ModelClass& modelClass<Route>();
template const ModelClass& modelClass<RouteRelation>();
template const ModelClass& modelClass<Place>();

}  // namespace qwd
