#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 2), list of all owned cards, on the clip `itemList`. It answers
// the steps of its page and shows nothing of its own.
class item_list final : public PlaceholderPage<PageSteps::OpenAndData> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
