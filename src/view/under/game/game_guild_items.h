#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/TradeObject.h"
#include "utils/DialogOptions.h"
#include "utils/pagedRows.h"
#include "view/setup/PageController.h"

namespace qwd {

class commentUtil;
class convertBmp;
class guildObtainedList;

// Page ("game", 19), the guild's trade list, on the clip `guildItemPage`.
// Shows the trades of one category (the page parameter `itemBoxType`, set
// by the guild room) as rows that slide in; a row's button opens the trade
// dialog, which checks the limit and the items held before anything is sent
// and then trades one set or five. The trade ("item/trade") and the count
// of the sets traded ("users/addToCounter") run one after the other; a
// failure of either, or of the loading of the trades, shows the retry
// dialog, whose tap repeats exactly the step that failed (a counter retry
// never trades again). `sortBtn` picks another category; `prevBtn` goes
// back to the guild room.
class game_guild_items final : public PageController {
 public:
  static constexpr const char* TITLE = "交換アイテム";
  static constexpr const char* NAME_PREFIX = "名前:";
  static constexpr const char* DETAIL = "詳細";
  static constexpr double kAreaY = 195.7;
  static constexpr double kRowsTop = 200;
  static constexpr double kViewHeight = 600, kExtraHeight = 5;
  static constexpr double kMarksY = 810;
  static constexpr double kIconSize = 50;

  game_guild_items(Clip clip, dataController* facade, PageShell& game);
  ~game_guild_items() override;

  bool hasOpenContents() const override { return true; }
  // Reads the category from the page parameters.
  void openContents() override;
  bool hasDataLoading() const override { return true; }
  // Loads the trades of the category and shows their rows.
  void dataLoading() override;
  // Removes rows, scroller, popup, page marks, dialog and obtained list.
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  const std::string& itemBoxType() const { return itemBoxType_; }
  const std::vector<TradeObject>& trades() const { return trades_; }
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& rows() const { return paged_.rows().rows(); }
  // The strip of page marks (null before the first load).
  std::shared_ptr<platform::Sprite> marks() const;

 private:
  void loadTrades(std::function<void()> then);
  void buildRows();
  void clearRows();
  void openTradeDialog(size_t index);
  void askTrade(const TradeObject& trade, const std::vector<std::shared_ptr<platform::BitmapData>>& icons);
  void runTrade(const TradeObject& trade, double sets);
  void runCounter(const TradeObject& trade, double sets);
  void showResult(const TradeObject& trade, double sets);
  void showObtained(const TradeObject& trade, double sets);
  void openCategoryPopup();
  void chooseCategory(const std::string& category);
  std::string itemTextOf(const TradeObject& trade) const;
  std::shared_ptr<platform::BitmapData> pictureOf(const TradeObject& trade, bool detail) const;
  std::shared_ptr<DialogOptions> tradeOptions(const TradeObject& trade) const;

  std::string itemBoxType_;
  std::vector<TradeObject> trades_;
  // The rows, the category popup, the page marks below the rows and the
  // slide-in of the rows: the list is one page, its marks count the pages
  // its trades would fill.
  pagedRows paged_{scope_, clip_};
  std::vector<std::unique_ptr<convertBmp>> badges_;
  std::vector<DialogItemRow> requiredRows_;
  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<guildObtainedList> obtained_;
};

}  // namespace qwd
