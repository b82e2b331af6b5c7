#pragma once

#include "view/under/gacha/drawMoviePage.h"

namespace qwd {

// Page ("gacha", 9), the area contract's draw movie, on the clip
// `a_gachaMoviePage`: it ends on the highest rarity drawn.
class a_gacha_movie final : public drawMoviePage {
 public:
  a_gacha_movie(Clip clip, dataController* facade, PageShell& game) : drawMoviePage(std::move(clip), facade, game, AREA) {}
  static std::span<const SymbolUse> symbolUses();
};

}  // namespace qwd
