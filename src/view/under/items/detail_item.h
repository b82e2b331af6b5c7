#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "models/app/CardOwnedObject.h"
#include "view/setup/PageController.h"

namespace qwd {

class cardImgController;
class commentUtil;
class parameterController;

// Page ("item", 5), the card detail, on the clip `detailItem`: one owned
// card in full. Opened from a flow of the picker it offers to choose the
// card ("選択する"); opened from the card list or the sale picker it offers
// the favourite mark and the release, blocked for favourites and team
// members (a support card has no release). It opens the bonus-point box
// while the card holds points, marks the card read, and reads books from the
// item box (`field` "detail_item"); a book whose growth call fails after the
// book was spent gets the retry dialog.
class detail_item final : public PageController {
 public:
  static constexpr const char* ASK_FAV = "お気に入りに追加しますか？";
  static constexpr const char* ASK_UNFAV = "お気に入りを解除しますか？";
  static constexpr const char* ASK_RELEASE = "この兵士を<br>契約解除しますか？";

  detail_item(Clip clip, dataController* facade, PageShell& game);
  ~detail_item() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;
  std::string_view field() const override { return "detail_item"; }
  std::string getCardOwnedID() const override { return card_ ? card_->cardOwnedID : shownID_; }
  bool itemEffect(const ItemEffectCall& call) override;

  static std::span<const SymbolUse> symbolUses();

  bool ready() const { return ready_; }
  const std::optional<CardOwnedObject>& card() const { return card_; }
  commentUtil* dialog() const { return comment_.get(); }
  parameterController* bonusBox() const { return box_.get(); }

 private:
  void load();
  void setUp(const CardOwnedObject& card, bool picture);
  void fill();
  void setButtons();
  void back();
  void choose();
  void place();
  void toggleFavourite();
  void release();
  // Sends the release of the card for `total`; a failure offers the retry,
  // which sends the same request again.
  void sell(const std::vector<std::string>& ids, double total);
  void openBonus();
  void reload(bool picture);
  void books(const std::string& kind);
  void enlarge();
  void shrink();

  platform::Record params_;
  std::string type_;
  std::string shownID_;
  std::optional<CardOwnedObject> card_;
  std::unique_ptr<cardImgController> picture_;
  std::unique_ptr<cardImgController> bigPicture_;
  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<parameterController> box_;
  platform::CallbackScope buttons_{scope_};
  std::shared_ptr<platform::DisplayObjectContainer> big_;
  std::shared_ptr<platform::DisplayObject> story_;
  std::shared_ptr<platform::DisplayObject> cover_;
  bool ready_ = false;
};

}  // namespace qwd
