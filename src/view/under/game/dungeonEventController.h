#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <optional>
#include <span>

#include "models/app/PlaceObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/core/Promise.h"
#include "platform/core/SeededRandom.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "utils/StepRules.h"

namespace qwd {

class commentUtil;
struct DialogOptions;
class dataController;
class game_dungeons;
class getItemAnimation;
class dungeonTrapEvent;
class holderEvents;
class meetingEvents;
class stepUpCounter;
class PageShell;
class soundUtil;
class TaskProcessor;

// The step-event engine of the exploration page: one per visit, made by the
// page once its comment panel is in place. The page switches its tap area
// off before it calls an event operation; the engine hands control back
// only through the page's `restartGs` or leaves the page for the quest
// battle, page ("game", 5). Every clip it adds to the page's `momc` goes
// with `deleteItems`; what it starts binds through a child of the page's
// scope, so nothing it starts runs after the page's visit, `deleteItems` or
// its destruction.
class dungeonEventController {
 public:
  static constexpr const char* MEET_ENEMY = "敵に遭遇!!!!";
  static constexpr double kFlashSeconds = 1.0;
  static constexpr double kPanelSlideSeconds = 0.5;

  // Reads the place object once; `scope` is the page's; `dungeon`, `base`,
  // the comment panel, the sound player and the task processor (may be
  // null) must outlive the engine.
  dungeonEventController(platform::CallbackScope& scope, PageShell& game, std::shared_ptr<platform::MovieClip> base,
                         dataController* dc, game_dungeons& dungeon, std::shared_ptr<platform::MovieClip> dcmc,
                         soundUtil& sound_util, TaskProcessor* taskProcessor);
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

  // A box (dungeon) or traveller (road): its picture, its dialog and the
  // attempt; a floor without a playable holder ends the step at once.
  void hitBox();
  void hitTraveler();
  // Somebody ahead: another player (at once in a dungeon, else after a yes
  // and a roll against the place's friend_hit_num) or a soldier.
  void hitWalker();
  // A trap of the floor: found and disarmed, passed or refused, or fired
  // (dungeonTrapEvent).
  void hitTrap();
  // One step of poison damage of `kind` (1 to 3), never below 1 HP.
  void poisonDamage(double kind);
  // Fires the current event's trap; `kind` "dungeon" or "box". The page
  // calls it for the doll's teleport after writing trapLevel 1,
  // accidentType 10 and accidentRank 3.
  void addTrapAnimation(const std::string& kind);
  // After a revive: a trap clip still shown goes, with its notice.
  void deleteAnim();

  // Removes every clip the engine added and ends its tweens.
  void deleteItems();

  // The holder of the current event (set by the holder events).
  const PlaceObject::Holder* selectedHolder = nullptr;

  // ---- Meetings and holders: the engine's shared steps ----
  // The current event, cleared by `initAccident`.
  uint32_t accidentType = 0;
  uint32_t trapLevel = 0;
  int32_t accidentRank = 0;
  uint32_t accidentLevel = 0;
  bool soldierScout = false;
  double boxP = 0, travelerP = 0, soldierP = 0;
  void initAccident();

  // The robbery check after a box's or traveller's trap has done its
  // damage: a roll below the escape chance ends the event, else the robbery.
  void boxBadEventCheck();
  // The job mastery counter of `job` under "stepUp/" + `counterKey` (the
  // job when empty) grows by `n`: the banner when the job has a step-up
  // task, then "users/addToCounter" and the task pipeline, beside the event.
  void showStepUpCount(const std::string& job, const std::string& counterKey, double n);
  // The doll's currency actions: one weighted amount (a loss never takes
  // more than the player holds), one modifier call ("money/acquire",
  // "money/consume", "crystal/acquire", "crystal/consume"); resolves with
  // the amount sent. A failed call shows the retry dialog, whose tap sends
  // the same amount again.
  platform::Promise<double> dollGetMoneyAction();
  platform::Promise<double> dollLostMoneyAction();
  platform::Promise<double> dollGetCrystalAction();
  platform::Promise<double> dollLostCrystalAction();

  // Ends the event: the walker silhouette, the flash layer and the event
  // picture go, then the page's `restartGs`.
  void resetEvents();
  // The leader picture goes, then `resetEvents`.
  void quitWalker();
  // The holder choice over `holders`: the first playable pick, its picture
  // loaded and the current event set, then `then`; an empty list or an
  // unplayable holder ends the step (`resetEvents`).
  void chooseHolder(const std::vector<PlaceObject::Holder>& holders, std::function<void()> then);
  // The event picture fades in over 1 s at the centre (`dy` px higher),
  // then `then`.
  void showEventPicture(double dy, std::function<void()> then);
  void removeEventPicture();
  // The attempt: item box out, give-up button off, the progress text with
  // three "・" a second and "！！！"; then the holder's outcome.
  void tryAction(const std::string& progress);
  // The holder's own trap fires (`kind` "box" for boxes and travellers), as
  // addTrapAnimation: an alarm or an attacking holder (30, 50) leads to its
  // punishment party; the trap kinds do their damage and, for "box", the
  // robbery check follows.
  void holderTrap(const std::string& kind);
  // The escape from a refused trap or soldier: the blackout, every SP to 0,
  // the event ends.
  void escape();
  // A dialog of the engine over a transparent blocking layer (`yes` on the
  // first button, or the tap of a dialog without buttons).
  void dialog(const std::string& text, bool withButtons, std::function<void()> yes, std::function<void()> no = nullptr,
              const std::string& size = "");
  // A dialog without buttons with its own options; its tap runs `then`.
  void showDialog(const std::string& text, std::shared_ptr<DialogOptions> options, std::function<void()> then);
  void comment(const std::string& html);
  void retry(std::function<void()> again);

  // The attributes the rules read: the main team's, read once per visit
  // (an item that changes them later does not change these).
  const StepRules::Team& team() const { return team_; }
  void setTeam(StepRules::Team team) { team_ = std::move(team); }
  const PlaceObject& questObject() const { return questObject_; }
  // The floor of the run, or null past the last floor.
  const PlaceObject::Floor* floor() const;
  std::shared_ptr<platform::DisplayObjectContainer> momc() const;
  const std::shared_ptr<platform::MovieClip>& base() const { return base_; }
  PageShell& game() { return game_; }
  dataController* dc() { return dc_; }
  game_dungeons& dungeon() { return dungeon_; }
  soundUtil& sound() { return sound_; }
  TaskProcessor* taskProcessor() { return taskProcessor_; }
  getItemAnimation& itemAnimation() { return *getItem_; }
  platform::CallbackScope& scope() { return scope_; }
  // The source of the holder choice (seeded by tests).
  platform::SeededRandom& random() { return random_; }
  // One roll (0 to 99) of the events: `rolls` when set (tests script the
  // rolls), else drawn from `random()`.
  int roll();
  std::function<int()> rolls;
  // The seed of the doll's choosers; 0: a random one each time.
  double dollSeed = 0;
  // The picture layers a meeting adds (the walker and the leader).
  std::shared_ptr<platform::DisplayObject> walkerMc, leaderPicture, eventPicture;
  // Whether the main team has arrived; no event runs before.
  bool ready() const { return ready_; }
  meetingEvents& meetings() { return *meetings_; }
  holderEvents& holders() { return *holders_; }
  dungeonTrapEvent& traps() { return *traps_; }

 private:
  platform::Promise<double> dollAction(StepRules::DollAction action);
  void attemptTick(int tick);

  PageShell& game_;
  std::shared_ptr<platform::MovieClip> base_;
  dataController* dc_;
  game_dungeons& dungeon_;
  std::shared_ptr<platform::MovieClip> dcmc_;
  soundUtil& sound_;
  TaskProcessor* taskProcessor_;
  PlaceObject questObject_;
  std::shared_ptr<platform::DisplayObject> flashLayer_;
  StepRules::Team team_;
  bool ready_ = false;
  platform::SeededRandom random_;
  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<getItemAnimation> getItem_;
  std::unique_ptr<meetingEvents> meetings_;
  std::unique_ptr<holderEvents> holders_;
  std::unique_ptr<dungeonTrapEvent> traps_;
  std::unique_ptr<stepUpCounter> stepUp_;
  std::shared_ptr<platform::BitmapData> eventBitmap_;
  std::string attemptText_;
  // The doll's calls, kept for their retries until the engine goes.
  std::vector<std::shared_ptr<std::function<void()>>> dollCalls_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
