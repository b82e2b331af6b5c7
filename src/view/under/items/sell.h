#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "models/app/CardOwnedObject.h"
#include "view/setup/PageController.h"

namespace qwd {

class cardImgController;
class commentUtil;

// Page ("item", 8), the sale, on the clip `sellPage`: the cards the picker
// chose for release (1 to 10), the money they fetch (each its level times
// its master card's `effOfPrice`, summed on the device) and, after one
// question, the sale of them all in one "card/sell"; then the card menu.
class sell final : public PageController {
 public:
  static constexpr const char* TITLE = "契約解除";
  static constexpr const char* ASK = "これらの兵士を<br>契約解除しますか？";
  static constexpr size_t kSlots = 10;

  sell(Clip clip, dataController* facade, PageShell& game);
  ~sell() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();


  bool ready() const { return ready_; }
  double total() const { return total_; }
  const std::vector<std::string>& ids() const { return ids_; }
  commentUtil* dialog() const { return comment_.get(); }

 private:
  void load();
  void show(const std::vector<CardOwnedObject>& cards);
  void askSale();
  void sale();

  platform::Record params_;
  std::vector<std::string> ids_;
  double total_ = 0;
  std::unique_ptr<cardImgController> pictures_;
  std::unique_ptr<commentUtil> comment_;
  bool ready_ = false;
};

}  // namespace qwd
