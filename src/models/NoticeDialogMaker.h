#pragma once

#include <memory>

#include "models/NoticeDialog.h"

namespace platform {
class DisplayObjectContainer;
}

namespace qwd {

// Makes the dialog objects that notices draw with. `Game` implements it.
class NoticeDialogMaker {
 public:
  virtual ~NoticeDialogMaker() = default;

  // A new dialog object that draws on `layer`; never null.
  virtual std::shared_ptr<NoticeDialog> makeNoticeDialog(std::shared_ptr<platform::DisplayObjectContainer> layer) = 0;
};

}  // namespace qwd
