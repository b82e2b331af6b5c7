// The handles of a group of the client's model classes (see ClientModelClasses.h).
#include "models/ClientModelClasses.h"

#include "models/relations/CardRelation.h"
#include "models/statics/Attack.h"
#include "models/statics/Card.h"
#include "models/statics/CombinedAttack.h"
#include "models/statics/Job.h"
#include "models/statics/PartyAttack.h"
#include "models/statics/Rank.h"
#include "models/statics/Title.h"

namespace qwd {

// Instantiates `modelClass` for eight card and battle row types, so the code behind each handle's
// virtual calls is generated here and needs the full row headers above. A program may hold just
// one such explicit instantiation per type.
template const ModelClass& modelClass<Attack>();
template const ModelClass& modelClass<Job>();
template const ModelClass& modelClass<Title>();
template const ModelClass& modelClass<Rank>();
template const ModelClass& modelClass<CombinedAttack>();
template const ModelClass& modelClass<PartyAttack>();
template const ModelClass& modelClass<Card>();
template const ModelClass& modelClass<CardRelation>();

}  // namespace qwd
