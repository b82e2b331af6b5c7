#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 8), area contract, on the clip `a_gachaPage`. It answers
// the steps of its page and shows nothing of its own.
class a_gacha final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
