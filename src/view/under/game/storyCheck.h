#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/ModelManager.h"
#include "models/app/SceneEventObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Promise.h"
#include "utils/random/RandomUniformedPercent.h"

namespace qwd {

class PageShell;
class StoryEvent;
class TaskProcessor;
class dataController;
class strategyPushListWindow;

// Chooses the event a town scene offers on one visit, and finishes a story
// event once it has been played. A story event due at the current place
// whose conditions are met always comes first; otherwise each scene has its
// own regular event. One instance serves one choice and the finishing of its
// event. Callbacks of a finishing still running when the instance goes are
// dropped (its promise then never settles).
class storyCheck {
 public:
  // What a choice found: the story events coming at the current place for
  // the scene, the first of them whose conditions are met, and its object.
  struct EventInfo {
    std::vector<std::shared_ptr<StoryEvent>> events;
    std::shared_ptr<StoryEvent> eventToGo;
    std::optional<SceneEventObject> sceneEventObject;
  };
  // The task pipeline run at the end of a finishing (the logic "event", not
  // silent); resolves when its sheets and banners are done.
  using TaskPipeline = std::function<platform::Promise<void>()>;
  // Shows the banner of the tasks a finished event unlocked; resolves when
  // it has been closed.
  using TaskBanner = std::function<platform::Promise<void>(const std::vector<std::string>& taskNames)>;

  static constexpr const char* ID_UNCLE_AND_LADY = "cityUncleAndLady";
  static constexpr const char* ID_SOLDIERS = "citySoldiers";
  static constexpr const char* ID_SOLDIER_NORMAL = "C_soldier_normal";
  static constexpr const char* ID_SOLDIER_STRONG = "C_soldier_strong";
  static constexpr const char* ID_NONE = "C_none";
  static constexpr const char* ID_PARTNER_SWAP = "A3_P4_gatehell_animation";
  static constexpr const char* KEY_SOLDIER_OF_DAY = "citySoldierNumOfDay";

  // `facade` and `game` must outlive the instance; `chapterUi` asks for the
  // next chapter's download (by default the shell, when it asks; without
  // one a chapter change is stored and the download left for the next
  // start). With both a facade and a shell
  // the finishing runs the task pipeline and shows the new-task banner on
  // the shell's menu layer; without them those steps do nothing.
  storyCheck(dataController* facade, PageShell* game, ChapterDownloadUi* chapterUi = nullptr);
  ~storyCheck();
  storyCheck(const storyCheck&) = delete;
  storyCheck& operator=(const storyCheck&) = delete;

  // The scene's choosing operation by scene name: "basecamp", "city",
  // "open", "bar", "training", "guild"; no other name has one.
  using Chooser = std::optional<SceneEventObject> (storyCheck::*)();
  static const std::map<std::string, Chooser>& sceneName2funcToGetEvent();
  // The object of the scene named `sceneName`; none for an unknown scene
  // (logged) or when the scene has nothing.
  std::optional<SceneEventObject> getEventOf(const std::string& sceneName);

  // The story choice of a scene; sets `runningEvent` when an event is
  // chosen. An event with neither movie nor talk is finished in the
  // background at once (a failure leaves it unplayed and shows nothing).
  EventInfo getEventInfo(const std::string& sceneName);

  std::optional<SceneEventObject> getBaseCampEvent();
  // The city: the daily gift while "cityUncleAndLady" is unplayed, else the
  // daily soldier while "citySoldiers" is unplayed and today's outcome is a
  // soldier, else nobody ("C_none"). The gift's `finish` marks the gift
  // taken, gives its item set and runs the task pipeline; the soldier's marks
  // him taken, draws one card from the lot it is given and makes it owned,
  // runs the task pipeline and resolves with the card. Both resume a failed
  // try at the request that failed (see SceneEventObject::finish).
  std::optional<SceneEventObject> getCityEvent();
  // The entrance: the story event's object, else the waiting marker while
  // story events here still wait on their conditions, else none.
  std::optional<SceneEventObject> getCastleEvent();
  std::optional<SceneEventObject> getBarEvent();
  std::optional<SceneEventObject> getTrainingEvent();
  std::optional<SceneEventObject> getGuildEvent();

  // The daily soldier's outcome for today: 0 normal, 1 strong, 2 nobody.
  // Drawn once per calendar day and kept with that day in the key-value
  // store; an outcome stored for another day counts as absent.
  int soldierOfToday(double normalPercent, double strongPercent);

  // Finishes `runningEvent`: the partner swap, the chapter step, "story/
  // finishEvent", the banner of unlocked tasks and the task pipeline, in
  // that order. Resolves when all is done or at once after a refused
  // chapter download (the event then stays unfinished); rejects on the
  // first failed step, `runningEvent` staying set until the server has
  // finished the event. Rejects at once without a running event.
  platform::Promise<void> movieClear();

  // The story event being played.
  std::shared_ptr<StoryEvent> runningEvent;

  TaskPipeline finalizeTasks;
  TaskBanner showNewTasks;

 private:
  using Finish = decltype(SceneEventObject::finish);
  Finish giftFinish(const std::optional<SceneEventObject::Gift>& gift);
  Finish soldierFinish();
  SceneEventObject sceneEventObjectOf(const std::string& sceneEventSID) const;
  // The player's support character (the situation's "supportCharacter"; the
  // radio when unset or naming no scene event).
  static std::string supportCharacter();
  platform::Promise<void> chapterStep(double chapter);
  platform::Promise<void> finishRunning();

  dataController* facade_;
  PageShell* game_;
  std::unique_ptr<TaskProcessor> tasks_;
  std::unique_ptr<strategyPushListWindow> banner_;
  ChapterDownloadUi* chapterUi_;
  RandomUniformedPercent random_;
  platform::Lifetime lifetime_;
};

}  // namespace qwd
