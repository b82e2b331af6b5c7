#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 1), parties, on the clip `partyList`. It answers
// the steps of its page and shows nothing of its own.
class party_list final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
