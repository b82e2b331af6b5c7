#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 0), recruiting menu, on the clip `myGacha`. It answers
// the steps of its page and shows nothing of its own.
class my_gacha final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
