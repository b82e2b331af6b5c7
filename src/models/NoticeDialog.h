#pragma once

#include <memory>
#include <string>

#include "utils/DialogOptions.h"

namespace qwd {

// A dialog that notices open in. The dialog code (commentUtil) implements
// it; the notifier never names the dialog code itself.
class NoticeDialog {
 public:
  virtual ~NoticeDialog() = default;

  // Opens a dialog showing `text` (the HTML subset of text fields: the
  // caller escapes text from outside), closing the one this dialog object
  // shows first. `options` says what a tap or the buttons do.
  virtual void commentWindow(const std::string& text, bool withButtons,
                             const std::shared_ptr<DialogOptions>& options) = 0;
};

}  // namespace qwd
