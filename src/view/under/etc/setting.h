#pragma once

#include <span>

#include "view/under/etc/etcMenuPage.h"

namespace qwd {

// Page ("etc", 1), the settings menu (設定), on the clip `settingPage`: the
// sound switches, the notification preferences, the device-change guide in
// the web viewer and the device-change code. Back to the home page.
class setting final : public etcMenuPage {
 public:
  setting(Clip clip, dataController* facade, PageShell& game);

  static const EtcMenu& menu();
  static std::span<const SymbolUse> symbolUses();
};

}  // namespace qwd
