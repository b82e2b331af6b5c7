#pragma once

#include "models/app/CardOwnedObject.h"
#include "models/app/EnemyEntry.h"
#include "platform/core/Value.h"
#include "utils/battle/BattleAilment.h"
#include "utils/battle/BattleFighter.h"

namespace qwd {

// What the battle rules read of the screens' objects, and the run state's
// party poison as an ailment and back.
class BattleFighters {
 public:
  // The symbol of the enemies' healing spell.
  static constexpr const char* HEALING_CLIP = "healingMcEn";

  // A card of the team: its job, element, figures and star count.
  static BattleFighter fromCard(const CardOwnedObject& card);
  // An enemy of the party; `heals` when its special attack's motion is the
  // healing spell.
  static BattleFighter fromEnemy(const EnemyEntry& enemy);
  // The run state's poison record {poisonType, poisonTime}; none for null
  // or a record without a running time.
  static BattleAilment ailmentOf(const platform::Value& poison);
  // The record of a running ailment; null for none.
  static platform::Value recordOf(const BattleAilment& poison);
};

}  // namespace qwd
