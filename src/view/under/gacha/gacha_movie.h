#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 3), normal draw movie, on the clip `gachaMoviePage`. It answers
// the steps of its page and shows nothing of its own.
class gacha_movie final : public PlaceholderPage<PageSteps::Data> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
