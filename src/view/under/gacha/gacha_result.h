#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "view/setup/PageController.h"
#include "view/under/gacha/contractTerms.h"
#include "view/under/gacha/drawResultParams.h"

namespace qwd {

class TaskProcessor;
class cardImgController;
class commentUtil;
class slideBar;

// Page ("gacha", 5), the draw result, on the clip `gachaResultPage`. One
// card panel per drawn card on a strip; a tick of 1500 ms brings the next
// card into view until the last, then the comment panel rises and the page
// finishes: the back button, the replay offer after a single draw whose
// balance still covers one more card, and the employment count (sent only
// when an uncleared employment task is open today) followed by the task
// pipeline. A replay draws one more card of the same contract and table and
// plays the contract's movie again; a failed replay leaves the page as it
// was, and pressing it again repeats the same draw.
class gacha_result final : public PageController {
 public:
  static constexpr int64_t TICK_MS = 1500;
  static constexpr double PANEL_GAP = 15;
  static constexpr double BASE_STEP = 564;
  // The colour of the badge a card's place in the draw stands on.
  static constexpr uint32_t PLACE_BADGE_COLOUR = 0xB03020;
  static constexpr double COMMENT_START_Y = 960;
  static constexpr double COMMENT_Y = 780;
  static constexpr const char* REPLAY = "再契約する";
  static constexpr const char* PREV = "戻る";
  static constexpr const char* NO_SETTING = "地域契約の設定がありません。";

  gacha_result(Clip clip, dataController* facade, PageShell& game);
  ~gacha_result() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;
  static std::span<const SymbolUse> symbolUses();

  // The card panel's texts of `card` (its place in the draw from 1).
  struct PanelTexts {
    std::string bsa, ssa, element, style, stars, name_id, num;
  };
  static PanelTexts panelTexts(const CardObject& card, int place);

  // For those who look.
  const drawResultParams& params() const { return params_; }
  bool finished() const { return finished_; }
  bool counted() const { return counted_; }
  int cardInView() const;
  const slideBar* bar() const { return bar_.get(); }
  const std::vector<std::shared_ptr<platform::MovieClip>>& panels() const { return panels_; }

 private:
  void layOut();
  void tick(int count);
  void rise();
  void finish();
  void count();
  void runTasks();
  void replay();
  void showComment(size_t card);
  void bounceSwitch();

  const contractTerms* terms_ = nullptr;
  drawResultParams params_;
  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<TaskProcessor> processor_;
  std::shared_ptr<platform::MovieClip> panel_;
  std::shared_ptr<platform::Shape> mask_;
  std::vector<std::shared_ptr<platform::MovieClip>> panels_;
  std::vector<std::unique_ptr<cardImgController>> pictures_;
  std::unique_ptr<slideBar> bar_;
  std::unique_ptr<platform::Timer> timer_;
  bool finished_ = false;
  bool counted_ = false;
  bool replaying_ = false;
};

}  // namespace qwd
