#pragma once

#include <span>

#include "view/under/etc/etcMenuPage.h"

namespace qwd {

// Page ("etc", 3), the rules menu (規定), on the clip `rulesPage`: the legal
// notices, the terms, the privacy policy and the credits in the web viewer.
// Back to the home page.
class rules final : public etcMenuPage {
 public:
  rules(Clip clip, dataController* facade, PageShell& game);

  static const EtcMenu& menu();
  static std::span<const SymbolUse> symbolUses();
};

}  // namespace qwd
