#pragma once

#include <memory>
#include <span>

#include "view/setup/PageController.h"

namespace qwd {

class commentUtil;

// Page ("gacha", 0), the recruiting menu (傭兵), on the clip `myGacha`:
// the normal and special contracts, the area contract from chapter 2 on,
// the new-card badge on the special contract's button, and the recruiter's
// talk when the player presses him.
class my_gacha final : public PageController {
 public:
  static constexpr const char* TALK = "gachaMaster";

  my_gacha(Clip clip, dataController* facade, PageShell& game);
  ~my_gacha() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  bool areaOffered() const { return areaOffered_; }

 private:
  void badge(const char* button, int count);
  void talk();

  std::unique_ptr<commentUtil> comment_;
  bool areaOffered_ = false;
};

}  // namespace qwd
