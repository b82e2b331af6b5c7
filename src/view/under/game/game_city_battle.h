#pragma once

#include "view/under/game/battlePage.h"

namespace qwd {

// Page ("game", 17), the story battle, on the clip `gameCityBattlePage`: the
// battle page with the story's variant, opened only by the event player of
// a town scene (see battlePage for how it is opened and left, and
// BattleVariant for what is its own).
class game_city_battle final : public battlePage {
 public:
  game_city_battle(Clip clip, dataController* facade, PageShell& game)
      : battlePage(std::move(clip), facade, game, BattleVariant::story()) {}
  static std::span<const SymbolUse> symbolUses() { return symbolUsesOf(BattleVariant::story().pageClip); }
};

}  // namespace qwd
