// The handles of a group of the client's model classes (see ClientModelClasses.h).
#include "models/ClientModelClasses.h"

#include "models/statics/AttackOfEnemy.h"
#include "models/statics/Battle.h"
#include "models/statics/Coattack.h"
#include "models/statics/Enemy.h"
#include "models/statics/PartyOfEnemy.h"
#include "models/statics/Trap.h"

namespace qwd {

template const ModelClass& modelClass<AttackOfEnemy>();
template const ModelClass& modelClass<Enemy>();
template const ModelClass& modelClass<PartyOfEnemy>();
template const ModelClass& modelClass<Battle>();
template const ModelClass& modelClass<Trap>();
template const ModelClass& modelClass<Coattack>();

}  // namespace qwd
