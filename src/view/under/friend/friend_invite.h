#pragma once

#include <span>

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 2), the invitation menu, on the clip `friendInvite`: `btn0`
// leads to the LINE invitation, `prevBtn` back to the friends tab's home.
class friend_invite final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override {}
  static std::span<const SymbolUse> symbolUses();
};

}  // namespace qwd
