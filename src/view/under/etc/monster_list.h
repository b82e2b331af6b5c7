#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("etc", 6), bestiary, on the clip `monsterList`. For now it is
// a placeholder with the steps of its page.
class monster_list final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
