#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 10), writing a mail, on the clip `sendMail`. For now it is
// a placeholder with the steps of its page.
class send_mail final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
