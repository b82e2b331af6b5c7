#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 7), friend profile, on the clip `friendDetailProf`. For now it is
// a placeholder with the steps of its page.
class friend_detail_prof final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
