#pragma once

#include <memory>
#include <string>

#include "view/setup/PageController.h"

namespace qwd {

class loadingController;

// Page ("up", 0), the first-load page, on the clip `initialPage`: shows the
// version text in its field `ver` and opens the start-up gauge over its clip,
// which the master-data pipeline then fills (its stage label goes to the
// clip's field `status`). It receives no facade: it opens before the master
// data has loaded.
class initial_page final : public PageController {
 public:
  // The version text (a setting).
  static inline std::string appDisplayVersion;

  initial_page(Clip clip, dataController* facade, PageShell& game);
  ~initial_page() override;

  bool hasOpenContents() const override { return true; }
  // Shows the version and opens the gauge at 0.
  void openContents() override;
  // Removes the gauge.
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

 private:
  std::unique_ptr<loadingController> gauge_;
};

}  // namespace qwd
