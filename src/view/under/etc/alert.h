#pragma once

#include <span>
#include <string>

#include "platform/core/Value.h"
#include "view/under/etc/etcMenuPage.h"

namespace qwd {

// Page ("etc", 10), the notification preferences, on the clip `alertPage`.
// Three switch pairs over the player's `preference`: full stamina (`btn0`
// on, `btn1` off), mail arrival (`btn2`, `btn3`) and ranking (`btn4`,
// `btn5`); a key counts as off only when it holds false. A tap sends
// "users/setPreference" for its key (the same value again when the choice
// is the current one); only once the server has accepted it does the pair
// change, and the stamina pair (de)activate the full-stamina notification.
// A failed call leaves everything as it was and says so with the plain
// connection-error dialog. Back to the settings menu.
class alert final : public etcMenuPage {
 public:
  static constexpr const char* STAMINA = "staminaFilledNotification";
  static constexpr const char* MESSAGE = "messageArrivalNotification";
  static constexpr const char* RANKING = "recordRankedNotification";

  alert(Clip clip, dataController* facade, PageShell& game);

  void openContents() override;

  // The preference rule: anything but false is on.
  static bool isOn(const platform::Value& v);

  static std::span<const SymbolUse> symbolUses();

 private:
  void choose(size_t pair, bool on);
};

}  // namespace qwd
