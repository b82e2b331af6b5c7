#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 7), newcomer card picture, on the clip `gachaNewDetail`. It answers
// the steps of its page and shows nothing of its own.
class gacha_detail final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
