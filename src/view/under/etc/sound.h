#pragma once

#include <memory>
#include <span>

#include "view/under/etc/etcMenuPage.h"

namespace qwd {

class soundUtil;

// Page ("etc", 8), the sound switches (サウンド), on the clip `soundPage`. Two
// switch pairs, kept on the device in the key-value store and taking effect
// at once: music (`btn0` on, `btn1` off, key "enabled_bgm") and sound effects
// (`btn2` on, `btn3` off, key "enabled_se"); a missing key counts as on. The
// button of the current choice shows "out", the other "block". Music on
// restarts the current place's music from its beginning; music off stops it
// at once; each tap plays the tap sound after the value is stored (so the
// effects-off tap is silent). Back to the settings menu. Sends nothing.
class sound final : public etcMenuPage {
 public:
  static constexpr const char* TITLE = "サウンド";

  sound(Clip clip, dataController* facade, PageShell& game);
  ~sound() override;

  void openContents() override;

  static std::span<const SymbolUse> symbolUses();

 private:
  // Stores `on` under `key`, plays the tap sound, then shows the pair.
  void choose(const char* key, bool on);
  void showPair(size_t first, bool on);

  std::unique_ptr<soundUtil> sound_;
};

}  // namespace qwd
