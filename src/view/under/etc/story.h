#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 5), character gallery, on the clip `storyPage`. It answers
// the steps of its page and shows nothing of its own.
class story final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
