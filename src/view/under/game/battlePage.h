#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/app/CardOwnedObject.h"
#include "models/app/EnemyEntry.h"
#include "models/app/PlaceObject.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"
#include "utils/battle/BattleRules.h"
#include "utils/battle/BattleSetUp.h"
#include "utils/battle/BattleState.h"
#include "utils/battle/BattleSteps.h"
#include "utils/battle/BattleTurn.h"
#include "utils/battle/BattleVariant.h"
#include "utils/battle/SeededBattleRandom.h"
#include "utils/soundUtil.h"
#include "view/setup/ItemEffect.h"
#include "view/setup/PageController.h"

namespace qwd {

class EventProcessor;
class battleAnimationController;
class cardImgController;
class Fortune;
class TaskProcessor;
class battleExits;
class battleVictory;
class commentUtil;
class treasureBoxController;
class gameGesture;
class lifeAction;
class stepupNumWindow;
class spAllAttackWindow;
class spAllMode;
class spAttackPanel;

// The battle page that both battles run, on one rules engine: the player's
// main team (and a reinforcement's leader) against one enemy party in
// alternating turns, taps in the tap window, the guard window, rotation,
// specials, party mode and items. Everything in which the quest battle
// (game_battle) and the story battle (game_city_battle) differ is read from
// the page's BattleVariant, which the derived page passes in.
//
// How a page opens a battle and gets control back:
// - The quest battle: `Game.autoPageChange(Pages::game_battle)` while a
//   quest's run state is set (TempStore: `mission_num`, `mission_task`,
//   `myHp`, `spArray`, `poison`, the mission counters). A page parameter
//   `partySIDOfEnemy` names the enemy party to fight (an item holder's
//   trap); without it the party is drawn from the floor, or is the boss's on
//   the quest's last step. A won battle that is not the boss's opens the
//   exploration page (`Pages::game_dungeons`) with the drop in the run loot and the
//   experience in `mission_exp`; the boss win, a defeat and giving up end
//   the quest and open the area map
//   (`Pages::game_map`).
// - The story battle: the event player sets the page parameters
//   {`battleToGo`, `eventToFinishAfterBattle`, `sceneNameToGoBack`} and
//   opens `Pages::game_city_battle`. The first enemy party of the battle record is
//   fought at full HP with empty SP bars (a poison of the run carries over).
//   A win posts "battle/win" with what this battle won, finishes the story
//   event and returns to the scene page; a defeat opens the area map and a
//   quit the scene page, both leaving the event unfinished and the run
//   state as it was.
// - The battle writes back into the run state: `myHp`, `spArray`, `poison`
//   and the mission counters (`numOfEachAttributesDefeated`).
//
// The rules are the engine's (BattleSetUp, BattleState, BattleSteps and the
// named rule objects) and the turns are BattleTurn's: the page holds the
// fight and its turn there, asks them at each step what happens, and owns
// only clips, timers, tweens and sounds. A set-up that the data cannot satisfy (no enemy
// party, more than six enemies, an element outside the seven, a team of
// more than seven) is refused: a dialog names the fault and its tap leaves
// the battle (to the exploration page, or back to the scene). A failed
// request of the set-up (the team, the enemies met, the story battle's
// pictures) shows the retry dialog, whose tap repeats that step.
class battlePage : public PageController {
 public:
  static constexpr const char* QUIT_TITLE = "入口に戻る";
  static constexpr const char* PLAYER_TURN = "<font color='0xFFFFFF'>味方の攻撃ターン!</font>";
  static constexpr const char* CRITICAL = "会心の一撃!!";
  static constexpr const char* SAME_ELEMENT = "同属の精霊には無効!!";
  static constexpr const char* EARTH_ON_FLYER = "飛行系に土属性魔法は無効!!";
  static constexpr const char* ENEMY_DODGED = "攻撃を回避された!!";
  static constexpr const char* CARD_DODGED = "攻撃を回避した!";
  static constexpr const char* WON = "敵を殲滅した!";
  static constexpr const char* PARALYSED = "<font color='0xFFFFFF'>は麻痺!</font>";
  static constexpr const char* POISON_TICK = "<font color='0x663399'>毒によるダメージ!</font>";
  static constexpr int64_t kPauseMs = 1500;
  // An enemy clip's own size; a slot scales it to the slot's size.
  static constexpr double kEnemyUnit = 500;
  // Where an enemy's life gauge stands in its clip: across the lower body,
  // clear of the damage numbers shown 100 px above the clip's middle.
  static constexpr double kEnemyGaugeY = 300;
  // The most enemies a party can bring: the enemy slots.
  static constexpr size_t kMaxEnemies = BattleSetUp::kMaxEnemies;

  battlePage(Clip clip, dataController* facade, PageShell& game, const BattleVariant& variant);
  ~battlePage() override;

  const BattleVariant& variant() const { return variant_; }

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;
  std::string_view field() const override { return variant_.field; }
  // Items are taken once the fight has begun: before, the item box refuses
  // them before spending them.
  bool takesItemsNow() const override { return turn_.begun(); }

  // The symbols of a battle page whose clip is `pageClip`.
  static std::span<const SymbolUse> symbolUsesOf(std::string_view pageClip);

  // The fight as it stands (for the item effects and for tests).
  const BattleState& state() const { return state_; }
  // Tests only: the fight as the page holds it, so that a case can give a
  // fighter an ailment or a trait that many turns of play would take to
  // draw; and the presses counted in the window now open (`acount`).
  BattleState& stateForTests() { return state_; }
  int acountForTests() const { return turn_.acount(); }
  bool playersTurn() const { return turn_.amode(); }
  bool takesPresses() const { return turn_.touch(); }
  int target() const { return turn_.target(); }
  // The drop table of the fight, once the enemy party is chosen (null before
  // or when the master data names none).
  const std::shared_ptr<Fortune>& fortuneOfDrop() const { return fortuneOfDrop_; }

  // ---- specials, party mode and items (game_battleSpAttack.cpp)
  // The title on a press of the party-mode button before it can be used.
  static constexpr const char* PARTY_MODE_WAITS = "<font color='0xFFFFFF'>全員のSPゲージが満タンになると部隊モードが使えます</font>";
  static constexpr const char* ESCAPED = "部隊は後方に逃げだした!";
  static constexpr const char* NO_ESCAPE = "部隊は後方に逃げだすことはできなかった!";
  // The item box's call of an effect method (PotionUsed … Escape, and
  // ItemAttack with its throw): runs it through the page's table and
  // returns true; false, changing nothing, for a name outside it, an
  // ItemAttack without its throw or with no enemy left. A throw is armed
  // for the party's next attack and presses once (see itemAttack).
  bool itemEffect(const ItemEffectCall& call) override;
  // The front card's job.
  std::string findJobTopBattler() const override;
  // The priest's heal of `amount` HP: the HP bar grows by amount / the
  // maximum × 400 (at most full) and TempStore.myHp follows; `then` runs
  // when the bar has moved, after which the tap area is back and the
  // priest's mastery counted.
  void magicHealing(double amount, std::function<void()> then = nullptr);
  // An enemy's heal of `amount` HP on one of the living enemies below half
  // of their gauge, drawn at random; nothing without one. The enemies' turn
  // goes on (returnAction) when the bar has moved.
  void magicHealingEn(double amount);
  const spAttackPanel* spPanel() const { return sp_layer.get(); }
  const spAllMode* partyModeButton() const { return sp_all.get(); }

  // The story battle's page parameters: the battle record, the story event
  // to finish after a win (none: nothing to finish) and the scene to go back to.
  const std::string& battleToGo() const { return battleToGo_; }
  const std::string& eventToFinishAfterBattle() const { return eventToFinish_; }
  const std::string& sceneNameToGoBack() const { return sceneName_; }
  // A throw is armed: the party's next attack uses it.
  bool throwArmed() const { return item_attack.has_value(); }

  // The exits (battleExits): leaves an ordinary battle for the exploration
  // page (after a win or a flight); the revive for a magic stone.
  void deleteEn();
  void StoneUsed();
  const battleVictory* victory() const { return victory_.get(); }
  const battleExits* exits() const { return exits_.get(); }
  // The party thumbnails by set-up index; an entry is null once its fade at
  // the battle's end has removed and released it.
  const std::vector<std::shared_ptr<platform::MovieClip>>& thumbnails() const { return thumMcArray; }
  // The page's own sound player (effects, and the defeat's music).
  const soundUtil& sound() const { return sound_; }
 private:
  // The SP panel check; a special can start now only when `canStart`.
  void spAttackCheck(bool canStart);
  void spUsed(bool all);
  void spAllCheck(double damage);
  void delaySpEffect(double damage);
  void deleteSpLayer();
  bool spAllEffect();
  void spAllEffectAfter();
  void showSpIcon();
  std::vector<double> spWidths() const;
  void setSpBar(int num, double width, bool tween);
  void healingAction(double amount);
  void spHealingAction(const std::vector<int>& nums, double amount);
  bool itemAttack(const ItemThrow& thrown);
  void throwTimer();
  void escape();
  void leaveByFlight();
  void movThumAfterRefusal();
  bool chainIgnoresPresses() const;

  std::unique_ptr<spAttackPanel> sp_layer;
  std::unique_ptr<spAllMode> sp_all;
  std::unique_ptr<spAllAttackWindow> spAllWindow_;
  std::shared_ptr<platform::MovieClip> sp_icon;
  std::optional<ItemThrow> item_attack;
  CardOwnedObject sp_all_data;  // the card that started the running party mode
  bool chainMovie_ = false;
  bool escaping_ = false;

 private:
  struct EnemyClip {
    int num = 0;  // party index
    std::shared_ptr<platform::MovieClip> clip;
  };

  // ---- set-up
  // The heal flashes of the party (on `momc`) and of the enemies.
  void addMgField();
  void addMgFieldEn();
  void loadTeam();
  void loadFight();
  void chooseParty();
  void chooseRecordParty();
  void startFight(std::vector<std::shared_ptr<EnemyEntry>> enemies);
  // The set-up's chain: the enemies met are reported (retried until they
  // are), then the background is loaded, then the clips are placed and the
  // fight starts 1500 ms later.
  void reportEnemies();
  void showBackground();
  void placeFight();
  // The party's card clips, each with its picture composed in the mode
  // "thum_battle"; a card's SP bar is added once its picture has loaded
  // (or failed to), with the member's SP at that moment.
  void buildThumbnails();
  void addSpBar(int index, const std::shared_ptr<platform::MovieClip>& thumb);
  void buildEnemies();
  void afterPause();
  void refuse(const std::string& why);
  // Leaves a refused or finished story battle for the scene it came from.
  void backToScene();

  // ---- the player's turn
  void tapAction();
  void autoOut();
  void Action();
  // The first press of a window opens it: the tap window's timer in the
  // party's turn, else the guard window's and the enemy's action.
  void attackCheck(bool playerTurn);
  void attachWepons();
  void atTimer();
  // More than one tap landed: `hitMc` shows the count followed by "hit" at
  // the centre of the stage, fading in and out over 2 s.
  void showHits(int landed);
  void afterHit();
  void returnAction();
  // The kill test after an attack of the front card, or of `killerElement`
  // (the support fire's card): the killed enemies beaten by that element
  // count as weak-point kills.
  void killTest();
  void killTest(const std::string& killerElement);
  // Kills: the killed enemies fade (with none left, the victory); then
  // changeTurn takes them off, movThum moves the survivors up into the first
  // slots and afterCheckMonster starts the enemies' turn once.
  void monsterCheck(const std::vector<int>& defeated);
  void changeTurn(const std::vector<int>& killed);
  void movThum();
  void afterCheckMonster();
  void hunterAttack();

  // ---- the enemies' turn
  void startEnemiesTurn();
  // The attacking enemy's choice: heal, strong attack or attack.
  BattleRules::EnemyAction enLifeCheck();
  // The choice, the title and the motion of the attacking enemy.
  void attachEnWepons();
  // The blow: guarded, dodged or taken.
  void shieldCheck(const BattleSteps::EnemyOutcome& out, BattleRules::Guard guard);
  // A blow that lands: the front card's paralysis shows, then the party's
  // HP bar takes the damage and the SP gain follows.
  void enAttackDamage(double damage);
  // The front card's guard motion shows; `defnum` shows 0.
  void raiseGuard();
  void defTimer();
  // The resolution of the enemy's action: its heal, or the blow.
  void enAttackType();
  void spPowerUp(double damage);
  void endEnemiesTurn();
  void setThum();
  void poisonHitChecker();
  void afterHitCheck();
  // The next attacker: the next living enemy in party order, wrapping.
  void monsterAtNumberCheck();
  void returnAttack();

  // ---- the ends
  void won();
  void lost();
  void makeEnds();
  void stopFight(bool lost);
  // The battle items fade (once a visit): the attack and guard signs, the
  // SP panel when shown (its button off) and the counters to alpha 0 in
  // 1 s; each party thumbnail 0.1 s × its place in the row later, then it is
  // removed and released (releaseThumbnail) with its SP bar.
  void deleteBattleItems();
  void releaseThumbnail(int num);
  // The party thumbnails not yet released, in set-up order.
  std::vector<std::shared_ptr<platform::DisplayObject>> shownThumbnails() const;
  // The counters whole again for the next fade (the page clip is reused).
  void resetBattleItems();
  void openQuit(bool open);

  // ---- views
  std::shared_ptr<platform::MovieClip> enemyClip(int slot) const;
  std::shared_ptr<platform::DisplayObject> child(std::string_view path) const;
  void title(const std::string& html);
  void showLife();
  void showCounts();
  void showPartyPoison();
  void showParalysis(const BattleState::Member* member);
  void showStepUpCount(BattleRules::Mastery what, int n);
  std::shared_ptr<platform::MovieClip> motion(const std::string& name) const;
  void playSound(const std::string& name);
  void startWindow(int64_t ms, void (battlePage::*then)());
  bool windowRunning() const { return atimer_ && atimer_->running(); }

  std::unique_ptr<commentUtil> comment_util;
  std::unique_ptr<lifeAction> la;
  std::unique_ptr<gameGesture> gs;
  std::unique_ptr<stepupNumWindow> banner_;
  std::unique_ptr<platform::Timer> atimer_;
  std::unique_ptr<TaskProcessor> taskProcessor;
  std::unique_ptr<treasureBoxController> tbc_;
  std::unique_ptr<battleVictory> victory_;
  std::unique_ptr<battleExits> exits_;
  double moy_ = 0;  // the enemies' layer's own y
  double aimedY_ = 0;  // the y of the enemy clip last aimed at
  soundUtil sound_;
  SeededBattleRandom random_;

  BattleState state_;
  std::vector<CardOwnedObject> myTeamArray;  // in the order of state_.team
  std::vector<std::shared_ptr<EnemyEntry>> monsterParty;
  PlaceObject questObject;
  const BattleVariant& variant_;
  std::string party_;  // the page parameter `partySIDOfEnemy`, "" without one
  std::string battleToGo_, eventToFinish_, sceneName_;
  std::unique_ptr<EventProcessor> eventProcessor_;  // finishes the story event after a win
  std::shared_ptr<Fortune> fortuneOfDrop_;
  std::shared_ptr<platform::DisplayObject> background_;
  bool boss_ = false;
  bool itemsFading_ = false;  // deleteBattleItems ran on this visit
  bool leaving_ = false;      // the close step ran: no pending step acts on the fight any more

  std::vector<std::shared_ptr<platform::MovieClip>> thumMcArray;  // by set-up index
  std::vector<std::shared_ptr<platform::MovieClip>> spMcArray;    // by set-up index
  std::vector<EnemyClip> thumEnMcArray;                           // living enemies in slot order
  // Clips that remove themselves at the end of a tween or timer.
  std::vector<std::shared_ptr<platform::DisplayObject>> transient_;
  std::shared_ptr<platform::MovieClip> atSign_, defSign_, autoSign_, hpl_, mg_, mge_;
  std::unique_ptr<battleAnimationController> BAC;  // the attack and guard motions
  std::unique_ptr<cardImgController> thumComposer_;  // the party's card pictures

  BattleTurn turn_;
  double totalExp = 0;
};

}  // namespace qwd
