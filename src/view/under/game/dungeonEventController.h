#pragma once

#include <memory>
#include <optional>
#include <span>

#include "models/app/PlaceObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/MovieClip.h"

namespace qwd {

class dataController;
class game_dungeons;
class PageShell;
class soundUtil;
class TaskProcessor;

// The step-event engine of the exploration page: one per visit, made by the
// page once its comment panel is in place. The page switches its tap area
// off before it calls an event operation; the engine hands control back
// only through the page's `restartGs` or leaves the page for the quest
// battle, page ("game", 5). Every clip it adds to the page's `momc` goes
// with `deleteItems`; nothing it starts runs after that or after its
// destruction.
class dungeonEventController {
 public:
  static constexpr const char* MEET_ENEMY = "敵に遭遇!!!!";
  static constexpr double kFlashSeconds = 1.0;
  static constexpr double kPanelSlideSeconds = 0.5;

  // Reads the place object once; `dungeon`, `base`, the comment panel, the
  // sound player and the task processor (may be null) must outlive the
  // engine.
  dungeonEventController(PageShell& game, std::shared_ptr<platform::MovieClip> base, dataController* dc,
                         game_dungeons& dungeon, std::shared_ptr<platform::MovieClip> dcmc, soundUtil& sound_util,
                         TaskProcessor* taskProcessor);
  ~dungeonEventController();
  dungeonEventController(const dungeonEventController&) = delete;
  dungeonEventController& operator=(const dungeonEventController&) = delete;

  // The encounter: the page's music fades down, the flash layer fades in
  // over 1 s while the comment panel slides down and the top menu out, and
  // then page ("game", 5) opens with "normal". The battle fights the floor's
  // encounter (the boss on the last floor with no steps left) unless the
  // page parameters name a party.
  void meetEn();
  // The battle against the selected holder's punishment party: the item box
  // comes back, the page parameters become {partySIDOfEnemy}, then the
  // encounter. Without a selected holder, or when the holder draws no party,
  // the floor's own encounter is fought.
  void meetEnWithPartySIDOfEnemy();

  // Step events whose plays are not part of this engine yet: each ends at
  // once through the page's `restartGs`.
  void hitBox();
  void hitTraveler();
  void hitWalker();
  void hitTrap();
  // One step of poison damage of `kind` (1 to 3): not dealt yet.
  void poisonDamage(double kind);

  // The doll's currency actions: each draws an amount by its weights and
  // sends one modifier call ("money/acquire", "money/consume",
  // "crystal/acquire", "crystal/consume"); resolves with the amount sent.
  // A loss never takes more than the player holds.
  platform::Promise<double> dollGetMoneyAction();
  platform::Promise<double> dollLostMoneyAction();
  platform::Promise<double> dollGetCrystalAction();
  platform::Promise<double> dollLostCrystalAction();

  // Removes every clip the engine added and ends its tweens.
  void deleteItems();

  // The holder of the current event (set by the holder events).
  const PlaceObject::Holder* selectedHolder = nullptr;

 private:
  void endQuietly();

  PageShell& game_;
  std::shared_ptr<platform::MovieClip> base_;
  dataController* dc_;
  game_dungeons& dungeon_;
  std::shared_ptr<platform::MovieClip> dcmc_;
  soundUtil& sound_;
  TaskProcessor* taskProcessor_;
  PlaceObject questObject_;
  std::shared_ptr<platform::DisplayObject> flashLayer_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
