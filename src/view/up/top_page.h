#pragma once

#include <string>

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 1), the title page, on the clip `topPage`. While the page is
// open, the first press on its start button `btn0` removes the press handler
// at once (further presses do nothing until the page is left) and starts the
// sign-in; starting the sign-in moves the page out of waiting and does
// nothing more.
// The sign-in switches are set by the configuration at start-up.
class top_page final : public PageController {
 public:
  static inline bool forceToRegister = false;
  static inline bool specifyUser = false;
  static inline std::string username;
  static inline std::string password;

  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  // Listens for the press on `btn0` (a clip without it has no start button).
  void openContents() override;
  // Nothing of its own: the press handler ends with the visit.
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  // Whether the start button was pressed on this visit.
  bool signingIn() const { return signingIn_; }

 private:
  void startSignIn();

  bool signingIn_ = false;
};

}  // namespace qwd
