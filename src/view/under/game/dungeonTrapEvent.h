#pragma once

#include <cstdint>
#include <memory>
#include <functional>
#include <span>
#include <string>

#include "cevent/endMcEvent.h"
#include "models/app/PlaceObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/MovieClip.h"
#include "utils/TrapRules.h"
#include "utils/battle/BattleRandom.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class dungeonEventController;
class game_dungeons;
class lifeAction;
class PageShell;
class soundUtil;

// The trap event of the step-event engine, with its clips, dialogs, sounds
// and the gauge: a floor trap met, found or not, the disarm dialog and its
// retry, the pendulum axe's gauge, the escape (the blackout), the firing of
// floor and holder traps with their damage and effects, the teleporter, and
// the poison tick. The rules are TrapRules; the current event's fields,
// the attempt and the end of an event are the engine's, which owns this
// object and outlives it.
//
// Every timer, tween, frame listener and clip-end watch binds through a
// child of the engine's scope and ends with it, with `deleteItems` or with
// destruction; no callback runs after any of them.
class dungeonTrapEvent {
 public:
  static constexpr const char* DISARMING = "仲間が罠の解除中…";
  static constexpr const char* DISARM_FAILED = "罠の解除を失敗した!";
  static constexpr const char* PENDULUM_QUESTION =
      "前方に振子斧がある！<br>この罠はタイミングさえ合わせれば<br>突破できるかもしれない……。<br>罠の突破を試みますか？";
  static constexpr const char* GAUGE_HELP =
      "移動する白いゲージが黄色の部分に達した段階で中央のボタンをTAPしてください。タイミングが合えば成功です。"
      "※黄色い成功ゲージの長さは(体力と素早さ)が影響します。失敗するとダメージを受けてしまいますのでくれぐれも注意してください。";
  static constexpr const char* PASSED = "罠を突破した！成功だ！！";
  static constexpr const char* NOT_PASSED = "罠の突破を失敗した！ダメージを受けた！！";
  static constexpr const char* SP_RAISED = "全員のSP(集中力)が上昇した！！";
  static constexpr const char* ESCAPED = "回避する為、別の道を探すことにした……。<br>全員のSP(集中力)が低下した！";
  static constexpr const char* TELEPORT_SAME = "何も変化しなかったようだ…。";
  static constexpr const char* TELEPORT_MOVED = "他の階に移動した！";
  static constexpr const char* STUCK = "壁に埋まった！！";
  static constexpr const char* UNSTUCK = "気付いたら壁から抜け出していた!";

  // `engine` owns this object and outlives it; `scope` is the engine's.
  dungeonTrapEvent(platform::CallbackScope& scope, dungeonEventController& engine);
  ~dungeonTrapEvent();
  dungeonTrapEvent(const dungeonTrapEvent&) = delete;
  dungeonTrapEvent& operator=(const dungeonTrapEvent&) = delete;

  // A trap drawn by the page: one of the floor's traps is met and found or
  // fired. A floor without a trap to meet, or one whose type or rank the
  // table does not know, ends the step at once.
  void hitTrap();
  // The end of the disarm attempt (the engine's attempt calls it): the
  // disarm roll, then the disarmed trap, the retry dialog or the firing.
  void tryCheckLiftTrap();
  // Fires the engine's current trap; `kind` is "dungeon" (a floor trap, the
  // doll's teleport) or "box" (a holder's trap).
  void addTrapAnimation(const std::string& kind);
  // The escape: the blackout, every SP to 0 and the end of the event. Also
  // the no-action of the soldier dialog.
  void escapeTry();
  void Teleporter();
  // One step of the party's poison of `kind` (1 to 3); never below 1 HP.
  void poisonDamage(double kind);
  // After a revive: a trap clip still shown goes, with its notice.
  void deleteAnim();
  // Removes every clip this event added and ends its timers and watches.
  void deleteItems();

  // The rolls' draws; tests hand a scripted source.
  void setRandom(std::unique_ptr<BattleRandom> random) { random_ = std::move(random); }
  // The engine's rate fields.
  uint32_t trapLiftParecent = 0;
  uint32_t fakeaccidentRank = 0;
  uint32_t fakeTrapLiftParecent = 0;
  // The gauge's phase in degrees: 0 when the engine is built, never reset.
  double speed = 0;

  // What tests read: the gauge's white bar and the trap clip shown.
  double barWidth() const { return barWidth_; }
  bool gaugeShown() const { return gauge_ != nullptr; }
  bool trapClipShown() const { return trapClip_ != nullptr; }

  static std::span<const SymbolUse> symbolUses();

 private:
  void trapLift(bool retry);
  void checkLuckRetryLift();
  void selectTrap();
  void tryClearSelectTrap();
  void trapTry();
  void afterPendulum(bool passed);
  void blackOut();
  void trapStop(const std::string& kind);
  void trapDamage(const std::string& kind);
  void spRefill(bool withMessage);

  TrapRules::Party party() const;
  // A dialog without buttons over the (opaque) blocking layer; its tap runs
  // `then`.
  void notice(const std::string& text, std::function<void()> then);
  // Adds `clip` to the event layer and runs `ended` at its last frame (the
  // one watcher of the engine: a new watch replaces the old).
  void playClip(const std::shared_ptr<platform::MovieClip>& clip, double x, double y, bool fromStart,
                std::function<void()> ended);
  void removeClip(std::shared_ptr<platform::MovieClip>& clip);
  std::shared_ptr<platform::DisplayObjectContainer> momc() const;
  void gaugeFrame();

  dungeonEventController& engine_;
  PageShell& game_;
  std::shared_ptr<platform::MovieClip> base_;
  game_dungeons& dungeon_;
  soundUtil& sound_;
  std::unique_ptr<BattleRandom> random_;
  std::unique_ptr<lifeAction> life_;
  endMcEvent clipEnd_;
  TrapRules::Disarm disarm_;
  double barWidth_ = 0;
  std::shared_ptr<platform::MovieClip> trapClip_, pendulum_, gauge_, gaugeButton_, movie_;
  platform::CallbackScope scope_;
  // The watch of the clip now playing, begun afresh by each `playClip`.
  platform::CallbackScope clipWatch_{scope_};
  // The pendulum gauge's frames and its button, while the gauge shows.
  platform::CallbackScope gaugeScope_{scope_};
};

}  // namespace qwd
