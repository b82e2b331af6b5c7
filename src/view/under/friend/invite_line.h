#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 4), LINE invitation, on the clip `inviteLine`. It answers
// the steps of its page and shows nothing of its own.
class invite_line final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
