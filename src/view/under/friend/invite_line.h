#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 4), LINE invitation, on the clip `inviteLine`. For now it is
// a placeholder with the steps of its page.
class invite_line final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
