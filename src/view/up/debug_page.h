#pragma once

#include <memory>

#include "platform/display/MovieClip.h"
#include "view/setup/PageShell.h"

namespace qwd {

class dataController;

// The developer menu, built by the shell only in debug mode, before the
// facade exists (it reaches it through `dataController::instance`). It
// places its clip off the layout at x -640.
class debug_page {
 public:
  debug_page(std::shared_ptr<platform::MovieClip> clip, dataController* facade, PageShell& game);

 private:
  std::shared_ptr<platform::MovieClip> clip_;
  [[maybe_unused]] PageShell& game_;
};

}  // namespace qwd
