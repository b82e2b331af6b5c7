#pragma once

#include <memory>
#include <span>
#include <vector>

#include "models/dataController.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "view/under/gacha/contractPage.h"

namespace qwd {

// Page ("gacha", 2), the special contract (5 magic stones a card, draw
// table "gacha-premium"), on the clip `k_gachaPage`, with the newcomer
// banners in a carousel that moves on every 7 s. Its back button is armed at
// once; the contract is wired once every banner has its picture or has
// failed to load (that banner's place stays empty). A player who cannot pay
// for one card is asked at once whether he wants to buy magic stones. The
// dialogs are drawn on the menu layer, so their cover covers the menu bars.
class k_gacha final : public contractPage {
 public:
  static constexpr double STRIP_X = 45;
  static constexpr double BANNER_STEP = 544;
  static constexpr int64_t CAROUSEL_MS = 7000;
  static constexpr const char* BUY_QUESTION = "魔石が足りません！魔石を購入しますか？";

  k_gacha(Clip clip, dataController* facade, PageShell& game);
  static std::span<const SymbolUse> symbolUses();
  void closeContents() override;

  // For those who look.
  size_t bannerIndex() const { return index_; }
  size_t bannerCount() const { return holders_.size(); }
  bool carouselRunning() const { return !carousel_.ended(); }

 protected:
  void setLabels() override;
  std::string balanceField() const override { return "credit"; }
  void prepare() override;
  void onReady() override;
  std::shared_ptr<platform::DisplayObjectContainer> dialogLayer() override { return game_.menuLayer(); }

 private:
  void layOut(const std::vector<dataController::NewCommerObject>& banners);
  void tick();
  void openDetail(size_t i);

  std::vector<dataController::NewCommerObject> banners_;
  std::vector<std::shared_ptr<platform::Sprite>> holders_;
  std::shared_ptr<platform::Shape> mask_;
  platform::CallbackScope carousel_{scope_};
  size_t index_ = 0;
};

}  // namespace qwd
