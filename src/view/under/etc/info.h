#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 2), information, on the clip `infoPage`. It answers
// the steps of its page and shows nothing of its own.
class info final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
