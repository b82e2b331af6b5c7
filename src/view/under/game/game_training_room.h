#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/TrainingRecord.h"
#include "models/app/TrainingSetting.h"
#include "view/setup/PageController.h"
#include "view/under/game/placeScene.h"

namespace qwd {

class webViewer;

// Page ("game", 13), the training room ("訓練場 - 控室"), on the clip
// `gameTrainingRoomPage`. Each visit reloads the player, reads the
// competition's state (the collection "volatile") and the number of
// participants, one step after the other, each failure showing the retry
// dialog whose tap repeats that step; then the lobby shows the first three
// trials of the category "battle", the competition's time-attack panel with
// the player's ranks, the help buttons and the way back to the base camp.
// Choosing a training passes the stamina gate: enough stamina asks and then
// spends it ("users/consumeStamina") and opens the training page ("game",
// 14); short with magic stones offers the refill; short without stones only
// says so.
class game_training_room final : public PageController {
 public:
  static constexpr const char* TITLE = "訓練場 - 控室";
  static constexpr const char* BASECAMP = "拠点";
  static constexpr const char* HELP = "訓練場の遊び方";
  static constexpr const char* HELP_TITLE = "- 訓練場の遊び方 - ";
  static constexpr const char* REWARDS_TITLE = "- 特別報酬 - ";
  static constexpr const char* REWARDS = "特別報酬";
  static constexpr const char* NO_REC = "NO REC";
  static constexpr const char* BACK_QUESTION = "拠点に戻りますか？";
  static constexpr const char* CALCULATING = "rankingCalculating";
  static constexpr const char* COVERED = "rankingCovered";
  static constexpr double kUnranked = 999999;
  static constexpr size_t kTrialsShown = 3;
  static constexpr const char* CATEGORY = "battle";

  // The state of the time-attack panel, the first that applies.
  enum class PanelState {
    Calculating,  // frame "off"; neither the panel nor its ranking button answers
    TrialsLeft,   // alpha 0.5; neither answers
    Covered,      // frame "rankingoff"; the panel starts the competition, the ranking button is deaf
    Open,         // both answer
  };
  static PanelState panelState(const std::string& status, bool allTrialsPassed);
  // The texts of `rank` and `rank2`: "S " + score rank + "/" + participants
  // and "M " + combo rank + "/" + participants, or "NO REC" twice when the
  // score rank is missing or 999999.
  static std::pair<std::string, std::string> rankTexts(const TrainingRecord::Rank& rank, double participants);

  // The addresses of the two help pages (settings).
  static inline std::string urlToTrainingGuide;
  static inline std::string urlToSpecialRewards;

  game_training_room(Clip clip, dataController* facade, PageShell& game);
  ~game_training_room() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  bool lobbyBuilt() const { return panel_ != nullptr; }
  const std::shared_ptr<platform::MovieClip>& panel() const { return panel_; }
  PanelState state() const { return state_; }
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& trialButtons() const { return trials_; }

 private:
  void reloadPlayer();
  void readVolatile();
  void countParticipants();
  void buildLobby();
  void select(const TrainingSetting& setting);
  void spend(const TrainingSetting& setting);
  void askBack();
  // Opens a help page in the web viewer; a page without an address says so.
  void openArticle(const std::string& address, const char* label);

  TrainingSettings settings_;
  TrainingRecord record_;
  std::string status_;
  std::string infoLine_;
  double participants_ = 0;
  PanelState state_ = PanelState::Open;

  placeScene scene_;
  std::unique_ptr<webViewer> article_;
  std::vector<std::shared_ptr<platform::DisplayObject>> added_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> trials_;
  std::shared_ptr<platform::MovieClip> panel_;
};

}  // namespace qwd
