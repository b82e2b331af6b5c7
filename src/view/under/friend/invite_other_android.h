#pragma once

#include <span>

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 5), the invitation by e-mail, on the clip
// `inviteOtherAndroid`: it fills the subject and the body (with the
// player's invitation ID); the player types the recipient into `mail`. The
// send button opens the mail program with the three fields as they stand
// (InviteLinks::mailAddress); the game sends nothing itself. `prevBtn`
// returns to the invitation menu.
class invite_other_android final : public PageController {
 public:
  static constexpr const char* SEND_CAPTION = "以上の招待メッセージを送信する";
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override {}
  static std::span<const SymbolUse> symbolUses();

 private:
  void send();
};

}  // namespace qwd
