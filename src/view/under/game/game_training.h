#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/GestureObject.h"
#include "models/app/TrainingSetting.h"
#include "utils/training/TrainingRules.h"
#include "view/setup/PageController.h"

namespace platform {
class Bitmap;
class Sprite;
}

namespace qwd {

class TaskProcessor;
class commentUtil;
class convertBmp;
class gameGesture;
class getItemAnimation;

// Page ("game", 14), the training game, on the clip `gameTrainingPage`. Its
// page parameter `setting` names the training setting ({staticID,
// category}) the training room chose after spending its stamina.
//
// A game: from the opening until GO the page says what to do (HOW_TO_TRIAL
// or HOW_TO_COMPETITION, below the dummy); 500 ms after the opening the
// dummy fades in and the count-down
// "3", "2", "1", "GO!" runs (one figure per 1.1 s); from GO each turn slides
// a gesture panel in, and the player has three ticks of a second to retrace
// its path. The rules (TrainingRules) score every turn; the page only moves
// the clips, timers and sounds. A trial ends at its first miss or when its
// turns are used up; the competition at its third miss. The ending runs its
// steps one after the other ("story/markEventPlayed", "item/acquire_stuffs",
// "users/setRecord"), each failure showing the retry dialog, whose tap
// repeats the step that failed; its last dialog returns to the training
// room ("game", 13). After the competition the training tasks are judged
// over the room, and the menus come back once that has ended.
//
// The back button works only from GO (and from each continue) until the
// next panel has left; its "yes" ends every timer of the game at once, so
// nothing is recorded, paid or judged and a turn still pending never starts.
// Everything the game started ends with the visit too.
class game_training final : public PageController {
 public:
  static constexpr const char* BACK_LABEL = "入口に戻る";
  static constexpr const char* STAGE_NAME = "バトルスキル訓練場";
  static constexpr const char* PLAYER_TURN = "<font color='0xFFFFFF'>味方の攻撃ターン!</font>";
  static constexpr const char* FAILED = "失敗!";
  static constexpr const char* FAILED_DIALOG = "訓練途中で失敗してしまいました…。<br>待合室に戻ります";
  static constexpr const char* PASSED = "訓練成功!";
  static constexpr const char* PASSED_DIALOG = "全て訓練に成功しました!<br>控室に戻ります";
  static constexpr const char* OVER = "チャレンジ終了!";
  static constexpr const char* OVER_DIALOG = "ランキングチャレンジ終了しました!<br>控室に戻ります";
  static constexpr const char* QUIT_QUESTION = "入口に戻ります。<br>本当にあきらめますか?";
  static constexpr const char* GOT_ITEM = "を獲得しました!";
  static constexpr const char* SCORE_PREFIX = "SCORE:";
  static constexpr const char* HOW_TO_TRIAL = "パネルに出る線を、3秒以内に指でなぞってください。\n1回でも失敗すると訓練は失敗です。";
  static constexpr const char* HOW_TO_COMPETITION = "パネルに出る線を、3秒以内に指でなぞってください。\n3回失敗するとチャレンジ終了です。";
  static constexpr double kPanelY = 125, kPanelInX = -42, kPanelOut = 100;
  static constexpr double kStageWidth = 640;

  // What the page is doing, for the tests and the stage driver.
  enum class Phase { Opening, CountDown, Turn, Leaving, Scoring, Pause, Ending, Quit };

  game_training(Clip clip, dataController* facade, PageShell& game);
  ~game_training() override;

  bool hasOpenContents() const override { return true; }
  // Reads the setting and starts the game; a setting the master data do not
  // hold shows the connection-error dialog, whose tap returns to the room.
  void openContents() override;
  // Removes what the game added and ends every timer and tween of it.
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  Phase phase() const { return phase_; }
  const TrainingRules* rules() const { return rules_.get(); }
  const std::shared_ptr<GestureObject>& gesture() const { return gesture_; }
  bool transparentTurn() const { return mode_ == TrainingRules::Mode::Transparent; }
  const std::shared_ptr<platform::MovieClip>& panel() const { return panel_; }
  bool backEnabled() const { return backEnabled_; }
  // Whether the last game's result beat the record held before it.
  bool beatRecord() const { return beat_; }

 private:
  void prepare();
  void afterOpening();
  void countDown(int tick);
  void showFigure(const std::string& text);
  // What to do, shown until GO.
  void showHowTo(bool competition);
  void hideHowTo();
  void go();
  void startTurn();
  void drawGesture();
  void onTraced();
  void onTimeOut();
  void panelLeaves();
  void attack();
  void scoreTraced();
  void scoreMissed();
  void continueGame();
  void showChain(unsigned chain);
  void showBonus(unsigned chain, double bonus);
  void showPoints(double points);
  void drawScoreLabel();
  void replaceDummy();
  void setBack(bool enabled);
  void pressBack();

  void end(TrainingRules::Ending ending);
  void runStep(size_t index);
  void stepDone(size_t index);
  void retry(size_t index);
  void showResultPanel();
  void dropReward(std::function<void()> then);
  void showEndDialog();
  void returnToRoom(Transition transition, bool judgeTasks);

  platform::CallbackScope& game() { return gameScope_; }
  std::shared_ptr<platform::DisplayObjectContainer> layer(std::string_view path) const;

  std::optional<TrainingSetting> setting_;
  std::unique_ptr<TrainingRules> rules_;
  std::function<std::shared_ptr<GestureObject>(bool)> drawer_;
  std::shared_ptr<GestureObject> gesture_;
  int rank_ = 0;
  TrainingRules::Mode mode_ = TrainingRules::Mode::Normal;
  bool traced_ = false;
  bool decided_ = false;
  bool backWindow_ = false;
  bool backEnabled_ = false;
  bool asking_ = false;
  bool beat_ = false;
  Phase phase_ = Phase::Opening;
  TrainingRules::Ending ending_ = TrainingRules::Ending::TrialFailed;
  std::vector<TrainingRules::EndStep> steps_;

  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<TaskProcessor> tasks_;
  std::unique_ptr<getItemAnimation> drop_;
  std::unique_ptr<gameGesture> grid_;
  std::shared_ptr<platform::MovieClip> panel_;
  std::shared_ptr<platform::DisplayObject> motion_;
  std::shared_ptr<platform::Bitmap> background_;
  std::shared_ptr<platform::Bitmap> dummy_;
  std::vector<std::shared_ptr<platform::DisplayObject>> added_;
  std::shared_ptr<platform::DisplayObject> chainCounter_;
  std::shared_ptr<platform::DisplayObject> howTo_;
  std::shared_ptr<platform::DisplayObject> scoreLabel_;
  std::unique_ptr<convertBmp> scoreBmp_;
  std::unique_ptr<convertBmp> panelBmp_;
  // Every timer, tween and callback of the running game; a quit ends it.
  platform::CallbackScope gameScope_{scope_};
  // The timer of the turn under way.
  platform::CallbackScope turnScope_{scope_};
};

}  // namespace qwd
