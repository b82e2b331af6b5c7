#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 5), invitation by mail, on the clip `inviteOtherAndroid`. For now it is
// a placeholder with the steps of its page.
class invite_other_android final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
