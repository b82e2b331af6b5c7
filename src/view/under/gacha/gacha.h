#pragma once

#include <span>

#include "view/under/gacha/contractPage.h"

namespace qwd {

// Page ("gacha", 1), the normal contract (30 crystal shards a card, draw
// table "gacha-free"), on the clip `gachaPage`; its draws lead to the movie
// page ("gacha", 3).
class gacha final : public contractPage {
 public:
  gacha(Clip clip, dataController* facade, PageShell& game);
  static std::span<const SymbolUse> symbolUses();

 protected:
  void setLabels() override;
  std::string balanceField() const override { return "cp"; }
};

}  // namespace qwd
