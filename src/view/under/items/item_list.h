#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 2), list of all owned cards, on the clip `itemList`. For now it is
// a placeholder with the steps of its page.
class item_list final : public PlaceholderPage<PageSteps::OpenAndData> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
