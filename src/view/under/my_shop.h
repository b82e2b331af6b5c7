#pragma once

#include <memory>
#include <span>

#include "view/setup/PageController.h"

namespace qwd {

class commentUtil;

// Page ("shop", 0), the shop menu (商店), on the clip `myShop`: the
// magic-stone shop and the card-box extension, and the shopkeeper's talk.
class my_shop final : public PageController {
 public:
  static constexpr const char* TALK = "shopMaster";

  my_shop(Clip clip, dataController* facade, PageShell& game);
  ~my_shop() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;
  static std::span<const SymbolUse> symbolUses();

 private:
  std::unique_ptr<commentUtil> comment_;
};

}  // namespace qwd
