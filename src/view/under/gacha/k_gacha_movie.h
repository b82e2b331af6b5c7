#pragma once

#include "view/under/gacha/drawMoviePage.h"

namespace qwd {

// Page ("gacha", 4), the special contract's draw movie, on the clip
// `k_gachaMoviePage`: it ends on the highest rarity drawn and brings the
// item box back at its end.
class k_gacha_movie final : public drawMoviePage {
 public:
  k_gacha_movie(Clip clip, dataController* facade, PageShell& game)
      : drawMoviePage(std::move(clip), facade, game, SPECIAL) {}
  static std::span<const SymbolUse> symbolUses();
};

}  // namespace qwd
