#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 9), area draw movie, on the clip `a_gachaMoviePage`. It answers
// the steps of its page and shows nothing of its own.
class a_gacha_movie final : public PlaceholderPage<PageSteps::Data> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
