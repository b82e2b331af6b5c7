#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "controllers/Routine.h"
#include "models/app/TaskObject.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "utils/convertBmp.h"
#include "view/setup/PageController.h"

namespace qwd {

class TaskProcessor;
class commentUtil;
class scrollBar;
class soundUtil;
class taskWindow;

// Page ("game", 16), the strategy list (作戦会議), on the clip
// `gameStrategyListPage`. On opening it makes a silent pipeline run of the
// logics that can be judged at any time, then lists the tasks of the
// player's task difficulty with the open special tasks (rows that open a
// task sheet, which pays nothing), toggles to the completed list, and offers
// the bulk claim of every cleared, unpaid task through the reward list box
// on the menu layer. Its back button returns to the base camp.
//
// Everything the page adds (rows, icons, the box, the sheet, the dialog)
// is removed in `closeContents`; continuations end with the visit.
class game_strategy_list final : public PageController {
 public:
  static constexpr const char* TITLE = "作戦会議";
  static constexpr const char* PREV = "入口に戻る";
  static constexpr const char* DONE_LIST = "完了済み";
  static constexpr const char* NORMAL_LIST = "通常";
  static constexpr const char* BOX_TITLE = "報酬リスト";
  static constexpr const char* BOX_BUTTON = "一括受取";
  static constexpr const char* CLAIM_QUESTION = "こちらの報酬を一括で受け取りますか？";
  static constexpr const char* BACK_QUESTION = "拠点に戻りますか？";
  static constexpr const char* HELP =
      "作戦会議では各作戦を達成すると報酬を得る事ができます。同レベル全ての作戦を達成すると次のレベルの作戦リストが追加されます。"
      "また、別に日替わり作戦、ステップアップ(職業別)型作戦、特定の人物や仲間たちから依頼される作戦も存在します。";
  static constexpr double ROW_X = 20, ROW_TOP = 250, ROW_HEIGHT = 80;
  static constexpr size_t maxItemLength = 10;
  // The height the rows show in, above the help area.
  static constexpr double LIST_VIEW = 480;
  static constexpr size_t ROWS_WITHOUT_SCROLL = 6;

  game_strategy_list(Clip clip, dataController* facade, PageShell& game);
  ~game_strategy_list() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  // The level header of the current list.
  static std::string levelHeader(double level, size_t cleared, size_t standard);
  // The header of the completed list.
  static std::string doneHeader(size_t rows);
  // The number a row's strip shows: "3-2." for a standard task of the
  // current list, else empty.
  static std::string rowNumber(const TaskObject& task, double level, bool currentList);

  // For those who look.
  const std::vector<TaskObject>& tasks() const { return tasks_; }
  const std::vector<TaskObject>& unpaid() const { return unpaid_; }
  bool showingCurrent() const { return current_; }
  bool ready() const { return ready_; }
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& rows() const { return rows_; }
  const std::shared_ptr<platform::DisplayObjectContainer>& rewardBox() const { return box_; }
  bool scrolls() const { return static_cast<bool>(scroll_); }

 private:
  // The silent run, then the current and the unpaid lists.
  void loadLists();
  void opened();
  void takeList(bool current);
  void buildRows();
  void removeRows();
  void openSheet(size_t i);
  void toggle();
  void openRewardBox();
  void closeRewardBox();
  void askClaim();
  void claim();
  void askBack();
  void showHeader();

  std::unique_ptr<soundUtil> sound_;
  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<TaskProcessor> processor_;
  std::vector<TaskObject> tasks_;
  std::vector<TaskObject> unpaid_;
  double lv_num_ = 1;
  size_t clearedCount_ = 0, standardCount_ = 0;
  bool current_ = true;
  bool ready_ = false;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> rows_;
  std::vector<std::shared_ptr<platform::DisplayObject>> newFlags_;
  std::vector<std::unique_ptr<convertBmp>> rowPictures_;
  std::vector<std::shared_ptr<Routine::Icon>> rowIcons_;
  std::vector<std::shared_ptr<Routine::Icon>> boxIcons_;
  std::unique_ptr<taskWindow> window_;
  std::shared_ptr<platform::DisplayObjectContainer> box_;
  std::shared_ptr<platform::DisplayObject> block_;
  std::unique_ptr<scrollBar> boxScroll_;
  std::shared_ptr<platform::DisplayObject> help_;
  std::shared_ptr<platform::Shape> listMask_;
  std::shared_ptr<platform::Bitmap> background_;
  std::unique_ptr<scrollBar> scroll_;
  bool switching_ = false;  // a list is being fetched; the toggle waits for it
};

}  // namespace qwd
