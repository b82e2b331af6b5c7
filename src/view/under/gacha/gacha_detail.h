#pragma once

#include <memory>
#include <span>

#include "platform/display/Bitmap.h"
#include "view/setup/PageController.h"

namespace qwd {

// Page ("gacha", 7), a newcomer's large picture, on the clip
// `gachaNewDetail`: the banner pressed on the special contract page (or the
// newcomer list) handed on as {selectedObject}. Its back button brings the
// bottom menu back and returns to the special contract.
class gacha_detail final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;
  static std::span<const SymbolUse> symbolUses();

  bool showsPicture() const { return static_cast<bool>(picture_); }

 private:
  std::shared_ptr<platform::Bitmap> picture_;
};

}  // namespace qwd
