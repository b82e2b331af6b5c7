#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 8), mail list, on the clip `mailsPage`. For now it is
// a placeholder with the steps of its page.
class mails final : public PlaceholderPage<PageSteps::OpenAndData> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
