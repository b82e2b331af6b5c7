#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 7), newcomer card picture, on the clip `gachaNewDetail`. For now it is
// a placeholder with the steps of its page.
class gacha_detail final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
