#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 5), character gallery, on the clip `storyPage`. For now it is
// a placeholder with the steps of its page.
class story final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
