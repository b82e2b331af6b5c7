#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 0), "etc" menu, on the clip `myEtc`. It answers
// the steps of its page and shows nothing of its own.
class my_etc final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
