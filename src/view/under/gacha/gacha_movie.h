#pragma once

#include "view/under/gacha/drawMoviePage.h"

namespace qwd {

// Page ("gacha", 3), the normal contract's draw movie, on the clip
// `gachaMoviePage`: the same movie for every draw.
class gacha_movie final : public drawMoviePage {
 public:
  gacha_movie(Clip clip, dataController* facade, PageShell& game) : drawMoviePage(std::move(clip), facade, game, NORMAL) {}
  static std::span<const SymbolUse> symbolUses();
};

}  // namespace qwd
