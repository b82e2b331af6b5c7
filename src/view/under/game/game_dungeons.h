#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 4), exploration page, on the clip `gameDungeonsPage`. It answers
// the steps of its page and shows nothing of its own.
class game_dungeons final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
  std::string_view field() const override { return "dungeons"; }
};

}  // namespace qwd
