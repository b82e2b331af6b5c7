#pragma once

#include <span>

#include "view/under/etc/etcMenuPage.h"

namespace qwd {

// Page ("etc", 0), the other tab's home (その他), on the clip `myEtc`: the
// information and rules menus, the settings, the community chat, and the
// news and contact pages in the web viewer. No back button.
class my_etc final : public etcMenuPage {
 public:
  my_etc(Clip clip, dataController* facade, PageShell& game);

  static const EtcMenu& menu();
  static std::span<const SymbolUse> symbolUses();
};

}  // namespace qwd
