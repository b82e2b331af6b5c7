// The handles of a group of the client's model classes (see ClientModelClasses.h).
#include "models/ClientModelClasses.h"

#include "models/statics/Animation.h"
#include "models/statics/Config.h"
#include "models/statics/Gesture.h"
#include "models/statics/Guide.h"
#include "models/statics/Image.h"
#include "models/statics/Label.h"
#include "models/statics/Tip.h"

namespace qwd {

template const ModelClass& modelClass<Config>();
template const ModelClass& modelClass<Image>();
template const ModelClass& modelClass<Animation>();
template const ModelClass& modelClass<Gesture>();
template const ModelClass& modelClass<Label>();
template const ModelClass& modelClass<Guide>();
template const ModelClass& modelClass<Tip>();

}  // namespace qwd
