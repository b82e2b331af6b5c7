// The handles of a group of the client's model classes (see ClientModelClasses.h).
#include "models/ClientModelClasses.h"

#include "models/statics/Fortune.h"
#include "models/statics/Item.h"
#include "models/statics/ItemHolder.h"
#include "models/statics/ItemType.h"
#include "models/statics/Lot.h"
#include "models/statics/Present.h"
#include "models/statics/Trade.h"

namespace qwd {

template const ModelClass& modelClass<ItemType>();
template const ModelClass& modelClass<Trade>();
template const ModelClass& modelClass<Lot>();
template const ModelClass& modelClass<Fortune>();
template const ModelClass& modelClass<Present>();
template const ModelClass& modelClass<Item>();
template const ModelClass& modelClass<ItemHolder>();

}  // namespace qwd
