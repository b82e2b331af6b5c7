#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 3), card picker, on the clip `selectList`. It answers
// the steps of its page and shows nothing of its own.
class select_list final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
