#pragma once

#include <memory>
#include <string>

#include "view/setup/PageController.h"

namespace qwd {

class loadingController;

// Page ("up", 0), the first-load page, on the clip `initialPage`: shows the
// version text in its field `ver`, the notice that the first start takes a
// while in its field `ex` (HTML), and opens the start-up gauge over its clip,
// which the master-data pipeline then fills (its stage label goes to the
// clip's field `status`). It receives no facade: it opens before the master
// data has loaded.
class initial_page final : public PageController {
 public:
  // The version text (a setting).
  static inline std::string appDisplayVersion;
  // The notice in `ex`, as HTML (half-width katakana as the game writes it).
  static constexpr const char* EXPLANATION =
      "初回起動時のみ､初期ﾃﾞｰﾀを読込むため<br>多少時間がかかります｡ご了承ください｡";

  initial_page(Clip clip, dataController* facade, PageShell& game);
  ~initial_page() override;

  bool hasOpenContents() const override { return true; }
  // Shows the version and the notice, and opens the gauge at 0.
  void openContents() override;
  // Removes the gauge.
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

 private:
  std::unique_ptr<loadingController> gauge_;
};

}  // namespace qwd
