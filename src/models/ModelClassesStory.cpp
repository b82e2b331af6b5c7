// The handles of a group of the client's model classes (see ClientModelClasses.h).
#include "models/ClientModelClasses.h"

#include "models/relations/StoryEventRelation.h"
#include "models/statics/Appearance.h"
#include "models/statics/SceneEvent.h"
#include "models/statics/Speech.h"
#include "models/statics/StoryEvent.h"
#include "models/statics/Talk.h"

namespace qwd {

template const ModelClass& modelClass<SceneEvent>();
template const ModelClass& modelClass<Appearance>();
template const ModelClass& modelClass<Talk>();
template const ModelClass& modelClass<Speech>();
template const ModelClass& modelClass<StoryEvent>();
template const ModelClass& modelClass<StoryEventRelation>();

}  // namespace qwd
