#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 5), tutorial, on the clip `tutorialPage`. For now it is
// a placeholder with the steps of its page.
class tutorial_page final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
