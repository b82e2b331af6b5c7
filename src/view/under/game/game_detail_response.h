#pragma once

#include <span>

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 12), one friend response, on the clip `gameDetailResponse`:
// the entry at `appData.game.select_item_id` of the facade's responses
// (always none), its subject and description; the fields stay as they are
// without one. The reply button does nothing; back leads to the response
// list.
class game_detail_response final : public PageController {
 public:
  static constexpr const char* TITLE = "返答";

  using PageController::PageController;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override {}

  static std::span<const SymbolUse> symbolUses();
};

}  // namespace qwd
