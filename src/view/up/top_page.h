#pragma once

#include <string>

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 1), the title page, on the clip `topPage`. For now it is built
// with its clip and answers the steps of its page, doing nothing in them; the
// sign-in switches are set by the configuration at start-up.
class top_page final : public PageController {
 public:
  static inline bool forceToRegister = false;
  static inline bool specifyUser = false;
  static inline std::string username;
  static inline std::string password;

  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
