#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 2), information, on the clip `infoPage`. For now it is
// a placeholder with the steps of its page.
class info final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
