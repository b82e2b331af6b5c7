#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 9), area draw movie, on the clip `a_gachaMoviePage`. For now it is
// a placeholder with the steps of its page.
class a_gacha_movie final : public PlaceholderPage<PageSteps::Data> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
