#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 1), parties, on the clip `partyList`. For now it is
// a placeholder with the steps of its page.
class party_list final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
