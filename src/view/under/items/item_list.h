#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "models/app/CardOwnedObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/pagedRows.h"
#include "view/setup/PageController.h"

namespace platform {
}

namespace qwd {

class cardImgController;

// Page ("item", 2), the card list, on the clip `itemList`: every owned card,
// 30 to a page, in the order the player chose in the sort window (kept on
// the device under "item_list"). A row leads to the card detail page; the
// rows of a page show once all their pictures are drawn, then slide in.
class item_list final : public PageController {
 public:
  static constexpr const char* TITLE = "兵士一覧";
  static constexpr const char* kSortContext = "item_list";
  static constexpr size_t kPageSize = 30;
  static constexpr double kViewHeight = 600;
  static constexpr double kRowTop = 200;

  item_list(Clip clip, dataController* facade, PageShell& game);
  ~item_list() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  bool hasDataLoading() const override { return true; }
  void dataLoading() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  // For those who look.
  bool ready() const { return ready_; }
  const std::string& sortKey() const { return key_; }
  const std::vector<CardOwnedObject>& cards() const { return cards_; }
  const pagedList* paging() const { return paged_.paging(); }
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& rows() const { return paged_.rows().rows(); }
  sortList* sortWindow() const { return &paged_.popup(); }

 private:
  void load();
  void showRows(size_t start, size_t end);
  void layRows();
  void removeRows();
  void openSort();
  void choose(const std::string& key);
  void openCard(size_t index);

  platform::Record params_;
  std::string key_ = "init";
  std::vector<CardOwnedObject> cards_;
  std::unique_ptr<cardImgController> pictures_;
  pagedRows paged_{scope_, clip_};
  bool ready_ = false;
};

}  // namespace qwd
