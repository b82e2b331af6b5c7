#pragma once

#include "models/app/CardOwnedObject.h"
#include "models/app/EnemyEntry.h"
#include <optional>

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
  // The run state's poison as an ailment; none for no poison, or one
  // without a running time or a known type.
  static BattleAilment ailmentOf(const std::optional<BattleAilment>& poison);
  // The run state's poison for an ailment: none unless it is running.
  static std::optional<BattleAilment> heldOf(const BattleAilment& poison);
};

}  // namespace qwd
