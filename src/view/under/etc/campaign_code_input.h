#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 11), campaign code, on the clip `campaignCodeInput`. For now it is
// a placeholder with the steps of its page.
class campaign_code_input final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
