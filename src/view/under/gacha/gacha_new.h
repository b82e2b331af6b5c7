#pragma once

#include <memory>
#include <span>
#include <vector>

#include "models/dataController.h"
#include "platform/display/Bitmap.h"
#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 6), the newcomer banners as a list of three slots, on the
// clip `gachaNewPage`; a press on a banner opens its detail as the
// carousel's banners do. Banners beyond the third are not shown (the page
// has room for three).
class gacha_new final : public PageController {
 public:
  static constexpr size_t SLOTS = 3;

  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;
  static std::span<const SymbolUse> symbolUses();

 private:
  void show(const std::vector<dataController::NewCommerObject>& banners);

  std::vector<dataController::NewCommerObject> banners_;
  std::vector<std::shared_ptr<platform::Bitmap>> pictures_;
};

}  // namespace qwd
