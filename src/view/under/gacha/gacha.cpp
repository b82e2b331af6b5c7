/*
 * Configures the shared contractPage for the normal contract by passing Kind::Normal and supplying
 * the symbol table and the Japanese captions.
 */
#include "view/under/gacha/gacha.h"

#include "view/under/gacha/contractSymbols.h"

namespace qwd {

gacha::gacha(Clip clip, dataController* facade, PageShell& game)
    : contractPage(std::move(clip), facade, game, contractTerms::Kind::Normal) {}

std::span<const SymbolUse> gacha::symbolUses() { return contractSymbols::normal(); }

void gacha::setLabels() {
  setText("title", "通常契約");
  setText("mt0", "通常契約をする");
  setText("mt1", "連契約をする");
  setText("spt", "所持水晶片:");
}

}  // namespace qwd
