#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 11), campaign code, on the clip `campaignCodeInput`. It answers
// the steps of its page and shows nothing of its own.
class campaign_code_input final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
