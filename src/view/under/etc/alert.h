#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 10), notification settings, on the clip `alertPage`. It answers
// the steps of its page and shows nothing of its own.
class alert final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
