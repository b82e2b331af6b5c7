#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/display/DisplayObject.h"
#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 0), the card menu, on the clip `myItems`: the home of the
// "部隊" tab. Five buttons lead to the party page, to the card picker for
// strengthening, promoting and releasing, and to the card list; the list
// button carries the count of cards not yet viewed, and the strengthening
// button a banner while a bonus-hours window is in force (tested once, on
// opening).
class my_items final : public PageController {
 public:
  static constexpr const char* TITLE = "部隊";
  struct Button {
    const char* label;
    const char* caption;
  };
  static constexpr Button kButtons[] = {{"部隊編成", "部隊の編成と主力部隊の選択"},
                                        {"強化", "兵士を合成して強化する"},
                                        {"階級昇格", "最大レベルの兵士を昇格"},
                                        {"契約解除", "兵士を手放してセレタを得る"},
                                        {"兵士一覧", "所属する兵士を見る"}};

  using PageController::PageController;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  // The banner's text: both windows as stored, "s1 - e1 / s2 - e2".
  static std::string bannerText();
  // Whether the banner shows at the local hour.
  static bool bannerAt(int hour);
  bool showsBanner() const { return banner_ != nullptr; }

 private:
  void open(int button);

  std::shared_ptr<platform::DisplayObject> banner_;
};

}  // namespace qwd
