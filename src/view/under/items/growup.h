#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 10), promotion movie, on the clip `growupMc`. It answers
// the steps of its page and shows nothing of its own.
class growup final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
