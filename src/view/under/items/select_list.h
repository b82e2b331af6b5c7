#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 3), card picker, on the clip `selectList`. For now it is
// a placeholder with the steps of its page.
class select_list final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
