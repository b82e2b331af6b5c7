#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 5), tutorial, on the clip `tutorialPage`. It answers
// the steps of its page and shows nothing of its own.
class tutorial_page final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
