#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 6), bestiary, on the clip `monsterList`. It answers
// the steps of its page and shows nothing of its own.
class monster_list final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
