#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 4), special draw movie, on the clip `k_gachaMoviePage`. For now it is
// a placeholder with the steps of its page.
class k_gacha_movie final : public PlaceholderPage<PageSteps::Data> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
