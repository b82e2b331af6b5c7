#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 7), bestiary entry, on the clip `monsterDetail`. It answers
// the steps of its page and shows nothing of its own.
class monster_detail final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
