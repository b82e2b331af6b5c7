#pragma once

#include <span>

#include "view/under/etc/etcMenuPage.h"

namespace qwd {

// Page ("etc", 4), the credits, on the clip `creditPage`: its content is
// drawn on the clip; the only control is the back button to the home page.
class credit final : public etcMenuPage {
 public:
  credit(Clip clip, dataController* facade, PageShell& game);

  static const EtcMenu& menu();
  static std::span<const SymbolUse> symbolUses();
};

}  // namespace qwd
