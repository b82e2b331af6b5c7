#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 7), bestiary entry, on the clip `monsterDetail`. For now it is
// a placeholder with the steps of its page.
class monster_detail final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
