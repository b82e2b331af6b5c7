#pragma once

#include <memory>
#include <span>

#include "view/setup/PageController.h"

namespace qwd {

class commentUtil;

// Page ("shop", 2), the card-box extension (部隊拡張), on the clip
// `boxUpgrade`: one magic stone raises the card-box limit by 5
// ("users/extendMemberBoxMax" {diff: 5}); the values shown are read anew
// from the player of the reply. Reached from the shop menu and from the
// box-full dialog; its back button always returns to the shop menu.
class box_upgrade final : public PageController {
 public:
  static constexpr double STEP = 5;
  static constexpr const char* QUESTION = "魔石を一つ消費して<br>兵士の上限数を拡張しますか？";
  static constexpr const char* NO_STONES = "使用できる魔石がありません。";

  box_upgrade(Clip clip, dataController* facade, PageShell& game);
  ~box_upgrade() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;
  static std::span<const SymbolUse> symbolUses();

  bool extending() const { return extending_; }

 private:
  void showValues();
  void press();
  void extend();

  std::unique_ptr<commentUtil> comment_;
  bool extending_ = false;
};

}  // namespace qwd
