#pragma once

#include <span>

#include "view/under/etc/etcMenuPage.h"

namespace qwd {

// Page ("etc", 2), the information menu (攻略情報), on the clip `infoPage`:
// the character gallery, the bestiary and four guide pages in the web
// viewer. Back to the home page.
class info final : public etcMenuPage {
 public:
  info(Clip clip, dataController* facade, PageShell& game);

  static const EtcMenu& menu();
  static std::span<const SymbolUse> symbolUses();
};

}  // namespace qwd
