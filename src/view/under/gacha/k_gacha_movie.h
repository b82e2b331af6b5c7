#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 4), special draw movie, on the clip `k_gachaMoviePage`. It answers
// the steps of its page and shows nothing of its own.
class k_gacha_movie final : public PlaceholderPage<PageSteps::Data> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
