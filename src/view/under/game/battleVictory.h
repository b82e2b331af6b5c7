#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/CardObject.h"
#include "models/app/ItemObject.h"
#include "models/app/PlaceObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "cevent/endMcEvent.h"

namespace qwd {

class Fortune;
class PageShell;
class TaskProcessor;
class cardImgController;
class commentUtil;
class dataController;
class getItemAnimation;
class treasureBoxController;

// The reward road of a won quest battle, from the drop on: the fight's
// experience joins the run (TempStore::mission_exp), one drop of the drop
// table joins the run loot and falls on screen with its dialog, the job
// mastery counts and (when a task judges them) the enemy defeats are posted,
// the task pipeline runs; then an ordinary battle leaves for the
// exploration page, and the boss battle grants the first-clear stone,
// posts "battle/win" with the whole run loot, plays the clear, level-up and
// loot-summary movies, empties the run loot and experience and ends the
// quest.
//
// Each failed request (the card draw, each counter post, "battle/win")
// opens the retry dialog, whose tap repeats that step only; a failed picture
// load opens the retry dialog too, whose tap loads it again. Continuations
// run on later turns and never after this object is gone or the scope of
// the page it serves has ended.
class battleVictory {
 public:
  static constexpr const char* CARDS_GOT = "人を獲得しました!！";
  static constexpr const char* ITEMS_GOT = "個を獲得しました!！";
  static constexpr const char* FIRST_CLEAR = "初めてクリアしたので魔石を獲得しました!";
  static constexpr const char* kStone = "credit";

  // What the fight leaves for the reward road.
  struct Fight {
    PlaceObject place;
    bool boss = false;
    bool firstBoss = false;  // the boss of a place not cleared before
    double totalExp = 0;
    std::shared_ptr<Fortune> fortune;           // null: no drop
    std::map<std::string, int> counters;        // "stepUp/" + job → count
    std::vector<std::string> enemies;           // the staticID of each enemy of the party
    // A story battle: always reported with "battle/win", never a first
    // clear, no pass of the clear tasks; `endQuest` then leaves for the scene.
    bool story = false;
  };
  // The page's side. `layer` takes the drops and the movies; `lootButton`
  // may be null; the two exits run once, at the end of the road.
  struct Host {
    std::shared_ptr<platform::DisplayObjectContainer> layer;
    commentUtil* dialog = nullptr;
    treasureBoxController* lootButton = nullptr;
    std::function<void(const std::string&)> title;
    std::function<void()> leaveForExploration;
    std::function<void()> endQuest;
  };

  // What the road binds ends with `scope`, the scope of the page it serves.
  battleVictory(platform::CallbackScope& scope, dataController& dc, PageShell& game, TaskProcessor& tasks, Host host);
  ~battleVictory();
  battleVictory(const battleVictory&) = delete;
  battleVictory& operator=(const battleVictory&) = delete;

  // Runs the road once.
  void getItems(Fight fight);

  // The drop drawn, once drawn (none for nothing).
  const std::optional<ItemObject>& itemGotten() const { return itemGotten_; }
  // The movie on screen, or null.
  const std::shared_ptr<platform::MovieClip>& movie() const { return emc_; }

 private:
  void getCard();
  void showCards(const std::vector<CardObject>& cards);
  void getAnythingButCard();
  void dropItem(const std::string& itemTypeSID, double count, std::function<void()> then);
  void getItemCheck(const std::string& text);
  void addToCounterGeneral();
  void addToCounterDefeat();
  void processTasksAfterWin();
  void getStone();
  void questClearMovie();
  void playClearMovie();
  void levelUpMovie();
  void itemGetMovie();
  void clearTempAndClose();
  void dialog(const std::string& text, double height, bool transparent, std::function<void()> tap);
  void play(std::shared_ptr<platform::MovieClip> movie, std::function<void()> ended);
  void removeMovie();

  dataController& dc_;
  PageShell& game_;
  TaskProcessor& tasks_;
  Host host_;
  Fight fight_;
  std::optional<ItemObject> itemGotten_;
  bool gotLevelUp = false;
  std::unique_ptr<getItemAnimation> getAnim;
  std::unique_ptr<cardImgController> cards_;
  std::shared_ptr<platform::MovieClip> emc_;
  endMcEvent eme;
  platform::CallbackScope scope_;
  // The end of the movie on screen, heard once.
  platform::CallbackScope movieScope_{scope_};
};

}  // namespace qwd
