#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 3), normal draw movie, on the clip `gachaMoviePage`. For now it is
// a placeholder with the steps of its page.
class gacha_movie final : public PlaceholderPage<PageSteps::Data> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
