#pragma once

#include "view/under/game/battlePage.h"

namespace qwd {

// Page ("game", 5), the quest battle, on the clip `gameBattlePage`: the
// battle page with the quest's variant (see battlePage for how it is opened
// and left, and BattleVariant for what is its own).
class game_battle final : public battlePage {
 public:
  game_battle(Clip clip, dataController* facade, PageShell& game)
      : battlePage(std::move(clip), facade, game, BattleVariant::quest()) {}
  static std::span<const SymbolUse> symbolUses() { return symbolUsesOf(BattleVariant::quest().pageClip); }
};

}  // namespace qwd
