#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "models/dataController.h"
#include "view/setup/PageController.h"

namespace qwd {

class cardImgController;
class commentUtil;

// Page ("item", 7), the promotion, on the clip `evolutionPage`: the card,
// its next rank, the materials of its recipe in order (each met by an owned
// card that is not the card itself, a favourite or a team member) and the
// price, level × 100 × the recipe's entries. The promote button sends
// "card/evolve2" and breaks up the teams the promotion puts over the cost
// capacity, then plays the promotion movie. A material's picture opens its
// detail page, whose back button returns here.
class evolution final : public PageController {
 public:
  static constexpr double kPricePerLevel = 100;
  static constexpr const char* kNoMoney = "昇格に必要なセレタが不足しております<br> 必要なセレタ:<font color='#ff0000'>";
  static constexpr const char* kUnusable = "お気に入り・部隊の兵士は素材にできません";

  evolution(Clip clip, dataController* facade, PageShell& game);
  ~evolution() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();
  // The price of a promotion.
  static double priceOf(double level, size_t entries) { return level * kPricePerLevel * static_cast<double>(entries); }

  bool ready() const { return ready_; }
  bool canPromote() const { return can_; }
  double price() const { return price_; }
  commentUtil* dialog() const { return comment_.get(); }

 private:
  void load();
  void show(const dataController::EvolutionBundle& bundle);
  void promote();

  platform::Record params_;
  std::string id_;
  std::vector<std::string> consumed_;
  double price_ = 0;
  bool can_ = false;
  std::unique_ptr<cardImgController> pictures_;
  std::unique_ptr<commentUtil> comment_;
  bool ready_ = false;
};

}  // namespace qwd
