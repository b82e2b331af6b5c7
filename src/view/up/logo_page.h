#pragma once

#include <memory>

#include "cevent/endMcEvent.h"
#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 4), the logo, on the clip `logoPage`: plays its movie `logoMc`
// from "start" and opens the entrance page ("game", 0) once the movie
// stands on its last frame. A page left before that opens nothing.
class logo_page final : public PageController {
 public:
  using PageController::PageController;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  // Stops watching the movie.
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

 private:
  std::unique_ptr<endMcEvent> watcher_;
};

}  // namespace qwd
