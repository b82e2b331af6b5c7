#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 8), mail list, on the clip `mailsPage`. It answers
// the steps of its page and shows nothing of its own.
class mails final : public PlaceholderPage<PageSteps::OpenAndData> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
