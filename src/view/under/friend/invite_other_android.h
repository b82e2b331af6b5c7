#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 5), invitation by mail, on the clip `inviteOtherAndroid`. It answers
// the steps of its page and shows nothing of its own.
class invite_other_android final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
