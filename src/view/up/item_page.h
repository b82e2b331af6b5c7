#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "models/app/ItemOwnedObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "view/setup/PageShell.h"
#include "view/setup/SymbolUse.h"
#include "view/up/itemEffectController.h"

namespace qwd {

class commentUtil;
class dataController;
class scrollBar;
class soundUtil;

// The item box: a panel that slides in from the left over whatever page is
// shown, lists the player's items in five tabs of five per page and lets
// the player use an item where the item-use protocol admits it, or sell it
// where selling is allowed. Each cell shows the item's icon, name and count. The shell builds it once, before the facade
// exists, and keeps it for the whole run; it reaches the facade through
// `dataController::instance`.
//
// Panel states (the panel's x): CLOSED (only the tab shows), OPEN, HIDDEN
// (tab too). While open, a blocking layer on the shell's menu layer
// swallows every tap on the page and the menu bars. A confirmed use keeps
// that layer, and ignores the tab, until the item has been consumed and its
// effect applied: no tap can change the page between the use and its
// effect, so the effect always reaches the page the item was used on.
// Every callback runs on the event thread and ends with this object.
class item_page {
 public:
  static constexpr const char* LABEL = "道具箱";
  static constexpr double CLOSED = -600, OPEN = 0, HIDDEN = -700;
  static constexpr double kPanelY = 150;
  static constexpr double kSlideSeconds = 0.5;
  static constexpr double kCellPitch = 97;
  static constexpr double kPageWidth = 485;
  static constexpr double kRowOffset = 217;
  static constexpr size_t kPerPage = 5;
  static constexpr const char* USE_QUESTION = "使用しますか？<br><br>解説:";
  static constexpr const char* SELL_QUESTION = "売却しますか？<br><br>解説:";
  static constexpr const char* DESCRIPTION = "解説:";
  static constexpr const char* NOT_HERE = "<br><br>※ここでは使用できません";
  static constexpr const char* CARD_LIMIT = "この兵士に使用可能な上限数に達したため、使用できません。";
  static constexpr const char* YES = "はい";
  static constexpr const char* SELL = "売却";
  static constexpr const char* NO = "いいえ";
  static constexpr const char* PRICE = "買取金額:";
  static constexpr const char* SURE = "セレタ<br><br>本当に";
  static constexpr const char* SELL_END = "を売却しますか？";

  // One tab: its item-box type and label.
  struct Tab {
    const char* type;
    const char* label;
  };
  static constexpr std::array<Tab, 5> kTabs{{{"potion", "回復"},
                                             {"attack", "攻撃"},
                                             {"defence", "防御"},
                                             {"status", "能力"},
                                             {"etc", "その他"}}};

  // `clip` is the item box page clip; `currentPage` gives the page
  // controller shown (the dispatcher's page). The facade argument is null at
  // construction (the box always reads `dataController::instance`).
  item_page(std::shared_ptr<platform::MovieClip> clip, dataController* facade, PageShell& game,
            itemEffectController::CurrentPage currentPage);
  ~item_page();
  item_page(const item_page&) = delete;
  item_page& operator=(const item_page&) = delete;

  // Sets the tab's text to "道具箱".
  void setLabel();
  // Opens the closed (or hidden) panel, loading the lists, or closes the
  // open one; nothing while a use is running.
  void slideItemBox();
  // Slides the panel with its tab out of sight / back to its closed place;
  // both hide the paging buttons and remove the blocking layer.
  void hideMenu();
  void openMenu();
  // Slides the chosen tab's strip to the page `page` in 1 s.
  void movBar(double page);
  // Deletes the rows and the list, stops listening to the tab and removes
  // the blocking layer.
  void closeContents();

  // --- What tests and the playthrough read ---
  const std::shared_ptr<platform::MovieClip>& panel() const { return panel_; }
  bool blocking() const { return blockLayer_ && blockLayer_->parent() != nullptr; }
  bool useRunning() const { return useRunning_; }
  size_t tab() const { return tab_; }
  double page() const { return page_; }
  double maxPage() const { return maxPage_; }
  const std::vector<std::vector<ItemOwnedObject>>& lists() const { return lists_; }
  // The cell of the item at `index` of tab `tab`, or null.
  std::shared_ptr<platform::MovieClip> cell(size_t tab, size_t index) const;
  std::shared_ptr<platform::MovieClip> tabButton(size_t tab) const;
  const std::shared_ptr<platform::MovieClip>& nextButton() const { return next_; }
  const std::shared_ptr<platform::MovieClip>& prevButton() const { return prev_; }
  const itemEffectController& dispatcher() const { return dispatcher_; }
  commentUtil& dialog() const { return *comment_; }

  static std::span<const SymbolUse> symbolUses();

 private:
  void slideTo(double x);
  void closePanel(bool keepBlocking);
  void addBlock();
  void removeBlock();
  void loadLists();
  void buildLists(std::vector<std::vector<ItemOwnedObject>> lists);
  void clearRows();
  void chooseTab(size_t tab, bool withSound);
  void showPaging();
  void choose(const ItemOwnedObject& item);
  void clearChoice();
  void confirmUse();
  void consume();
  void applyUse();
  void askSale();
  void sell();
  void showCounts();
  dataController* facade() const;

  std::shared_ptr<platform::MovieClip> clip_;
  PageShell& game_;
  itemEffectController dispatcher_;
  std::unique_ptr<commentUtil> comment_;
  std::shared_ptr<soundUtil> sound_;
  std::shared_ptr<platform::MovieClip> panel_;
  std::shared_ptr<platform::Sprite> blockLayer_;
  std::shared_ptr<platform::DisplayObject> listMask_;
  std::unique_ptr<scrollBar> scroll_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> rows_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> strips_;
  std::vector<std::shared_ptr<platform::MovieClip>> tabButtons_;
  std::vector<std::vector<std::shared_ptr<platform::MovieClip>>> cells_;
  std::shared_ptr<platform::MovieClip> next_, prev_;
  std::vector<std::vector<ItemOwnedObject>> lists_;
  size_t tab_ = 0;
  double page_ = 0;
  double maxPage_ = 0;
  std::optional<ItemOwnedObject> useItem_;
  double useNum_ = 0;
  std::optional<ItemOwnedObject> saleItem_;
  bool useRunning_ = false;
  bool consumeStarted_ = false;
  platform::Subscription tabPress_;
  platform::CallbackScope scope_;
  // Listeners of the rows, tab buttons, cells and paging buttons; ended
  // when the lists are built anew.
  platform::CallbackScope listScope_{scope_};
};

}  // namespace qwd
