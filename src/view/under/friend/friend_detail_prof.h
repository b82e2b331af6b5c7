#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 7), friend profile, on the clip `friendDetailProf`. It answers
// the steps of its page and shows nothing of its own.
class friend_detail_prof final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
