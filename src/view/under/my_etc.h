#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 0), "etc" menu, on the clip `myEtc`. For now it is
// a placeholder with the steps of its page.
class my_etc final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
