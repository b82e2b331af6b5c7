#pragma once

#include <span>

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 4), the LINE invitation, on the clip `inviteLine`: the
// LINE button `lineBtn` opens LINE with the invitation message carrying the
// player's invitation ID (InviteLinks), through the URL opener, without
// asking first whether LINE is there. `prevBtn` returns to the invitation menu.
class invite_line final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override {}
  static std::span<const SymbolUse> symbolUses();
};

}  // namespace qwd
