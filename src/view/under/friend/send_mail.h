#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("friend", 10), writing a mail, on the clip `sendMail`. It answers
// the steps of its page and shows nothing of its own.
class send_mail final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
