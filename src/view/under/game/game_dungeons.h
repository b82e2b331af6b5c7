#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cevent/endMcEvent.h"
#include "models/app/CardOwnedObject.h"
#include "models/app/ItemOwnedObject.h"
#include "models/app/PartnerTerm.h"
#include "models/app/PartyObject.h"
#include "models/app/PlaceObject.h"
#include "platform/core/SeededRandom.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "utils/DollOutcomes.h"
#include "utils/ExplorationRules.h"
#include "utils/FloorClearChain.h"
#include "utils/FloorEnd.h"
#include "utils/StepCycle.h"
#include "utils/battle/BattleAilment.h"
#include "view/setup/PageController.h"

namespace qwd {

class commentUtil;
class dungeonBackLayers;
class dungeonEventController;
class gameGesture;
class lifeAction;
class selectFreindList;
class soundUtil;
class TaskProcessor;
class treasureBoxController;

// Page ("game", 4), the exploration page, on the clip `gameDungeonsPage`: the
// player walks the floors of the current road, dungeon or colosseum. Each
// press on the tap area is one step (StepCycle); three draws pick the step's
// event, which the step-event engine plays; a press with no steps left ends
// the floor (FloorEnd): the floor-clear chain (FloorClearChain), or on the
// last floor the boss. The HP shown, the potions, the whistles and the doll's
// tears follow ExplorationRules.
// Everything that outlives a visit (floor, steps, HP, SP, poison, loot,
// background index) lives in the run state (TempStore); the quest battle
// page opens this page anew after each won battle that is not the boss.
//
// Every listener, timer, tween and request continuation of a visit ends with
// the visit (`scope_`), the engine's and the loot icon's through child scopes
// of it; `closeContents` removes what the page added to its clip.
class game_dungeons final : public PageController {
 public:
  static constexpr const char* STEP_TEXT = ExplorationRules::STEP_TEXT;
  static constexpr const char* TRAP_TEXT = "トラップ!!!!";
  static constexpr const char* CONTINUE_QUESTION = "探索を継続しますか？";
  static constexpr const char* HEALED = "体力が回復した!";
  static constexpr const char* GIVE_UP_QUESTION =
      "入口に戻ります。<br>※消費したスタミナ、獲得した経験値、セレタ、アイテムは入手できなくなります。<br>"
      "本当にあきらめますか？";
  static constexpr const char* WIPED_OUT = "味方が全滅した!";
  static constexpr const char* BACK_AT_ENTRANCE = "あなたは命からがら入口まで戻った…。";
  static constexpr const char* USE_WHISTLE = "を使用しますか？";
  static constexpr const char* WHISTLE_CALLED = "笛が周りに鳴り響いた……";
  static constexpr const char* MONEY = "セレタ";
  static constexpr const char* WHISTLE_AT_COLOSSEUM = "笛は闘技場に響き渡った……";
  static constexpr const char* INCENSE = "お香の煙が周りを包む……";
  static constexpr const char* BOOK = "本が輝き始めた……";
  static constexpr const char* ASK_FRIEND = "選択した友人に援軍を頼みますか？";
  static constexpr const char* REVIVE_QUESTION = "味方全滅寸前です! 魔石を消費して体力を回復しますか!?";
  static constexpr const char* DOLL_SCREAM = "人形が叫んだ！";
  // The doll's teleport: the floor traps' teleporter at this level and rank.
  static constexpr uint32_t kDollTrapLevel = 1;
  static constexpr int32_t kDollTrapRank = 3;
  static constexpr int64_t kSettingDelayMs = 1500;
  static constexpr double kFloorBarX = 60, kFloorBarHidden = -120, kFloorBarShown = 40, kFloorBarUp = -110;
  static constexpr double kPanelY = 710;

  game_dungeons(Clip clip, dataController* facade, PageShell& game);
  ~game_dungeons() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;
  std::string_view field() const override { return "dungeons"; }
  // The item box's effects on this page: PotionUsed, PotionHalfUsed,
  // PoisonClear, Perfume, Whistle, Doll and Books; false for the others.
  bool itemEffect(const ItemEffectCall& call) override;

  // --- Item effects (the item box has consumed the item) ---
  // A heal to the full bar / half a bar more, when the bar is not full; the
  // danger gauge either way.
  void PotionUsed();
  void PotionHalfUsed();
  // Ends a running poison.
  void PoisonClear();
  // The incense of the kind's `argument1`: that card parameter × 1.2 until
  // the next floor clear; the main team is reloaded.
  void Perfume(const ItemOwnedObject& item);
  // Calls a partner by the whistle's kind (a random other player, or a
  // friend the player chooses); `then` runs after the joining notice is
  // tapped, or at once when nobody can be called (the colosseum, a request
  // that finds nobody).
  void Whistle(const ItemOwnedObject& item, std::function<void()> then = nullptr);
  // One of the doll's outcomes, drawn from `dollRandom`: its notice, then
  // its action once the notice is tapped. In a dungeon the teleport fires
  // the engine's teleporter (level 1, rank 3), which ends the step.
  void Doll(const ItemOwnedObject& item);
  void Books(const ItemOwnedObject& item);
  // The revive for one magic stone, from the revive offer.
  void StoneUsed();

  // --- What the step-event engine calls back ---
  // An event has ended: the give-up button is live again; a wiped-out party
  // is defeated, else the tap area takes presses again.
  void restartGs();
  void prevBlock();
  void prevOpen();
  void allSpHealing();
  void allSpDown();
  treasureBoxController* tbc() const { return tbc_.get(); }
  // A poison the engine inflicts: it replaces the run's poison and shows on
  // the poison icon.
  void setPoison(const BattleAilment& poison);
  // The HP changed outside the step (a trap, a poison tick): the HP text and
  // the danger gauge follow.
  void hpChanged();

  // --- What tests and the playthrough read ---
  // The floor title for the run's floor.
  std::string floorTitle() const;
  bool takesSteps() const;
  const dungeonBackLayers* backLayers() const { return layers_.get(); }
  dungeonEventController* engine() const { return engine_.get(); }
  // The random source of the pick-up (seeded by tests).
  platform::SeededRandom& pickUpRandom() { return random_; }
  // The random source of the doll (seeded by tests).
  platform::SeededRandom& dollRandom() { return dollRandom_; }
  // The friend chooser while it is open, else null.
  selectFreindList* friendChooser() const { return friends_.get(); }

  static std::span<const SymbolUse> symbolUses();

 private:
  // Set-up and the step cycle.
  void updateMyTeamData(std::function<void()> then = nullptr);
  void damageBlood();
  void showHp();
  void showPoison();
  void loadBackgrounds(std::function<void()> then);
  void settingBtn();
  void OverIn();
  void hitCheck();
  void displayMyPostion();
  void slideFloorBar(double y);
  void markFloorBar();
  // The steps of the run's floor (0 past the last floor).
  double currentTask() const;

  // The end of a floor: each stage of the floor-clear chain, and the way on
  // from one to the next.
  void floorComplete();
  void missionComplete();
  void afterClearMovie();
  void levelUp();
  void afterLevelUp();
  void healAfterLevelUp();
  void lootSummary();
  void afterLoot();
  void runTasks();
  void afterTasks();
  FloorClearChain::Facts chainFacts() const;
  void after(FloorClearChain::Stage done);
  void enter(FloorClearChain::Stage stage);
  void addBossMov();
  void playBossSymbol();
  // Plays the boss movie and hands it `outFunc`, its way out of the place.
  void playBossMovie(std::shared_ptr<platform::MovieClip> movie);
  void checkWhistle();
  void openWhistleOffer(std::vector<ItemOwnedObject> whistles);
  void askWhistle(const ItemOwnedObject& whistle);
  void useWhistle(const ItemOwnedObject& whistle);
  void closeWhistleOffer();
  void bossEncounter();

  // Items, partners and the revive.
  void usePotion(ExplorationRules::Potion potion);
  void healTo(double width, bool withFlash, std::function<void()> done = nullptr);
  double barWidth() const;
  void callRandomPlayer();
  void callFriend();
  void setTheUserAsPartner(const PartyObject& player);
  void endWhistle();
  void dollAction(DollOutcomes::Outcome outcome);
  void dollTears();
  void dollScream();
  void reviveOffer();
  void revive();

  // Leaving.
  void prevGame();
  void lose();
  void closeGameWithWarpBackAndChangePage();
  void warpBack();

  // Movies on the movie layer.
  void playMovie(std::shared_ptr<platform::MovieClip> movie, std::function<void()> ended);
  void removeMovie();
  void dialog(const std::string& text, bool withButtons, std::function<void()> yes, std::function<void()> no = nullptr,
              const std::string& size = "");
  std::shared_ptr<platform::MovieClip> childClip(std::string_view path) const;

  PlaceObject place_;
  std::unique_ptr<StepCycle> cycle_;
  std::unique_ptr<FloorEnd> floorEnd_;
  std::vector<CardOwnedObject> team_;
  double hpMax_ = 1;
  double regeneration_ = 0;
  bool levelRose_ = false;
  bool leaving_ = false;
  platform::SeededRandom random_;
  platform::SeededRandom dollRandom_;
  PartnerTerm callingTerm_ = PartnerTerm::A_BATTLE;
  std::function<void()> whistleThen_;
  std::unique_ptr<selectFreindList> friends_;
  std::shared_ptr<platform::DisplayObject> partnerPicture_;

  std::shared_ptr<soundUtil> sound_;
  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<lifeAction> life_;
  std::unique_ptr<treasureBoxController> tbc_;
  std::unique_ptr<TaskProcessor> tasks_;
  std::unique_ptr<gameGesture> gesture_;
  std::unique_ptr<dungeonEventController> engine_;
  std::unique_ptr<dungeonBackLayers> layers_;
  endMcEvent movieEnd_;
  std::function<void()> movieEnded_;  // what follows the movie now playing
  std::shared_ptr<platform::MovieClip> movie_;
  std::shared_ptr<platform::MovieClip> levelUpMovie_;
  std::shared_ptr<platform::DisplayObject> tapPrompt_, flashField_, floorBarMask_;
  std::shared_ptr<platform::MovieClip> floorBar_, commentPanel_;
  std::shared_ptr<platform::DisplayObjectContainer> whistleWindow_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> whistleThumbs_;
  // The whistle offer's buttons, while it is open.
  platform::CallbackScope whistleScope_{scope_};
};

}  // namespace qwd
