#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "models/app/EnemyObject.h"
#include "platform/core/Value.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/pagedRows.h"
#include "view/setup/PageController.h"

namespace qwd {

class TaskProcessor;
class cardImgController;
class scrollBar;

// Page ("etc", 6), the bestiary (敵一覧), on the clip `monsterList`: the
// enemies of the areas the player has reached (dataController::
// getMonsterDataArray), three a line and 180 a page, in one of four orders
// kept under the sort context "monster_list". A met enemy shows its name and
// picture and opens its entry; one not yet met shows "？？？" and the blank
// picture and takes no taps. The count reads the listed enemies, "/", and
// every enemy of the master data. Once the list is shown the task check of
// "known" runs. A failed load shows the retry dialog; nothing reacts
// meanwhile. Leaving while the pictures load is safe: nothing is built after
// the visit.
class monster_list final : public PageController {
 public:
  static constexpr const char* TITLE = "敵一覧";
  static constexpr const char* UNKNOWN_NAME = "？？？";
  static constexpr const char* SORT_CONFIG_CTX = "monster_list";
  static constexpr size_t maxItemLength = 180;
  static constexpr int PER_LINE = 3;
  static constexpr double ITEM_GAP = 25;
  static constexpr double VIEW_HEIGHT = 600;

  // The orders in the popup's order, by stored value.
  static constexpr const char* SORTS[] = {"element", "variety", "meeting", "init"};

  monster_list(Clip clip, dataController* facade, PageShell& game);
  ~monster_list() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  // Sorts `list` in place by the stored value `order` (an unknown one sorts
  // as "init"), then by staticID ascending.
  static void sortBy(std::vector<std::shared_ptr<EnemyObject>>& list, const std::string& order);
  // The count text: listed "/" all.
  static std::string countText(size_t listed, size_t all);

  static std::span<const SymbolUse> symbolUses();

  // Shows `list` as the loaded list: the stored order, the buttons, the
  // count, the first page, then the task check (the loading step's end).
  void addItemData(std::vector<std::shared_ptr<EnemyObject>> list);

  // For those who look.
  const std::vector<std::shared_ptr<EnemyObject>>& list() const { return list_; }
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& items() const { return items_; }
  const pagedList* paging() const { return paged_.paging(); }
  const std::string& sortParam() const { return sortParam_; }
  bool ready() const { return ready_; }

 private:
  void load();
  void addList(size_t start, size_t end);
  void removeItems();
  void openSort();
  void sortChange(const std::string& order);
  void selectItem(size_t index);

  platform::Record args_;
  std::unique_ptr<TaskProcessor> processor_;
  // The paging, its mask and the order popup; the items are kept below, a
  // grid and not rows.
  pagedRows paged_{scope_, clip_};
  std::unique_ptr<scrollBar> scroll_;
  std::vector<std::unique_ptr<cardImgController>> pictures_;
  std::vector<std::shared_ptr<EnemyObject>> list_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> items_;
  platform::CallbackScope itemScope_{scope_};
  std::string sortParam_ = "init";
  size_t maxItem_ = 0;
  bool ready_ = false;
};

}  // namespace qwd
