#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "models/ModelManager.h"
#include "models/MenuFacade.h"
#include "models/dynamics/CardOwnedGroup.h"
#include "models/app/GestureObject.h"
#include "models/app/ItemOwnedObject.h"
#include "models/app/TaskObject.h"
#include "models/app/TradeObject.h"
#include "models/app/TrainingRecord.h"
#include "models/app/TrainingSetting.h"

namespace qwd {

class Attack;
class Card;
class CardOwned;
class PartyAttack;
class Task;

// The facade every page reads: made once by the shell when the master data
// has loaded, and reachable through `instance` by the parts built before it
// (the item box, the developer menu).
//
// It holds what the shell and the menu bars need: the class list, the
// current place's music and what the menu bars read.
class dataController : public MenuFacade {
 public:
  // The place object of the player's current place, as the shell reads it.
  struct PlaceObject {
    // The library sound name of the main music of the place's area.
    std::string mainBgmClass;
  };

  // Sets `instance`. Throws platform::Error "dataControllerは1回しかnewできません" while another
  // facade lives.
  explicit dataController(ModelManager::CollectionList classes);
  ~dataController() override;
  dataController(const dataController&) = delete;
  dataController& operator=(const dataController&) = delete;

  // The facade once constructed, null before (and after it ended).
  static dataController* instance;

  // Built anew on every read. The facade knows no player, so the place has
  // no music (an empty name plays silence).
  PlaceObject currentPlaceObject() const;

  // The counts behind the tab badges: nothing is new while no player is known.
  int numOfNewMembers() const override { return 0; }
  int numOfNewCards() const override { return 0; }
  int numOfNewFriends() const override { return 0; }
  int numOfNewMessages() const override { return 0; }
  // With no player known: nothing to refill, no areas to rebuild, chapter 1
  // with none of its story events played.
  platform::Promise<void> fillStaminaEveryTenMinutes() override;
  void updateAreaArrayDaily() override {}
  platform::Promise<ChapterView> getCurrentChapterObject() override;
  int getCountOfPlayedEventsIn(const std::vector<std::string>&) const override { return 0; }

  const ModelManager::CollectionList& classes() const { return classes_; }

  // ---- cards and parties (dataControllerCards.cpp)
 public:

  // ---- card growth (dataControllerGrowth.cpp)
 public:

  // ---- card draws (dataControllerDraws.cpp)
 public:

  // ---- items and trades (dataControllerItems.cpp)
 public:

  // ---- other players, friends and mail (dataControllerFriends.cpp)
 public:

  // ---- places, areas, routes and enemies (dataControllerPlaces.cpp)
 public:

  // ---- story and scene events (dataControllerStory.cpp)
 public:

  // ---- tasks (dataControllerTasks.cpp)
 public:
  using TaskRows = std::vector<std::shared_ptr<Task>>;
  // The owned cards a task's reward gave (empty for an item reward or none).
  using TaskCards = std::vector<std::shared_ptr<CardOwned>>;
  // What `finalizeTasks` runs for each task: `markTheTaskAsCleared` or
  // `markTheTaskAsPaidThenAcquireItemsOrCards`.
  using TaskStep = std::function<platform::Promise<TaskCards>(const std::shared_ptr<Task>&)>;
  struct FinalizedTasks {
    std::vector<TaskObject> taskObjects;
    // The step's result for each task, in task order.
    std::vector<TaskCards> results;
  };

  // Today's open tasks (of `logic` when given), standard tasks before
  // special ones.
  TaskRows getCurrentRestTasks(const std::optional<std::string>& logic = std::nullopt) const;
  // The open tasks that the judges of `logics` find fulfilled, logic by
  // logic in the given order. Throws platform::Error NO_SUCH_LOGIC + the id
  // for a logic that has no judge.
  TaskRows getTasksFulfilled(const std::vector<std::string>& logics) const;
  // Whether finishing the story event will fulfil an open "event" task.
  bool haveTasksToBeFulfilledByFinishingEvent(const std::string& eventSID) const;
  // Runs `step` on each task, one after the other, then builds the task
  // objects and loads their reward pictures. The first failure rejects; the
  // tasks done before it stay done, and since both steps skip what a task
  // already has, running the same list again pays and marks each task once.
  platform::Promise<FinalizedTasks> finalizeTasks(const TaskRows& tasks, const TaskStep& step);
  // "users/markTasksCleared" for the task; nothing is sent (and a paid mark
  // is kept) when the task is cleared already. Resolves with no cards.
  platform::Promise<TaskCards> markTheTaskAsCleared(const std::shared_ptr<Task>& task);
  // "users/markTasksPaid", then the reward. A task the player record shows
  // paid is not marked again: the grant is finished where an earlier run of
  // this process left it (resolving with the cards it gave), or nothing is
  // sent at all.
  platform::Promise<TaskCards> markTheTaskAsPaidThenAcquireItemsOrCards(const std::shared_ptr<Task>& task);
  // Grants the task's reward: the item ("item/acquire_stuffs") and the cards
  // of its lot, drawn on the device ("card/makeOwned"), both started at once.
  // Rejects with the item grant's failure, else the cards'. A part granted
  // before is not sent again, and cards drawn for a grant that failed are
  // sent again as they were.
  platform::Promise<TaskCards> acquireItemsOrCardsAsIncentiveOfTask(const std::shared_ptr<Task>& task);
  // Resets the counters behind the logics, one after the other; resolves
  // with one absent entry per logic.
  platform::Promise<platform::Value::List> initializeCounters(const std::vector<std::string>& logics);
  // The first difficulty with a task not cleared (the number of entries of
  // `getTasksIndexedByDifficulty` when all are).
  double getCurrentDifficultyOfTask() const;
  // Entry d: today's standard tasks of difficulty d; entry 0 is empty.
  std::vector<TaskRows> getTasksIndexedByDifficulty() const;
  // The target of the first open step-up task of the job; NaN without one.
  double getCurrentStepUpBorder(const std::string& jobSID) const;
  // The strategy list: the standard tasks of the player's difficulty, then
  // the open special tasks, by order value; pictures loaded.
  platform::Promise<std::vector<TaskObject>> getTaskObjectsToList() const;
  // Past tasks: standard tasks below the player's difficulty, then the
  // cleared special tasks, by order value; pictures loaded.
  platform::Promise<std::vector<TaskObject>> getTaskObjectsUnderCurrentDifficulty() const;
  // Cleared, unpaid tasks in the order of the player's task marks; a mark
  // the master data has no task for is left out (and logged).
  TaskRows getUnpaidTasks() const;
  platform::Promise<std::vector<TaskObject>> getUnpaidTaskObjects() const;
  // The owned-card record of a new card of each master card, made on the
  // device; nothing is sent. An id no master card has is left out (and
  // logged).
  std::vector<platform::Record> getCardOwnedObjectsGiven(const std::vector<std::string>& cardSIDs) const;

  static constexpr const char* NO_SUCH_LOGIC = "判定ロジックがありません: ";

 private:
  // Where the reward of one task stands within this run.
  struct TaskPayment {
    bool itemGranted = false;
    bool cardsGranted = false;
    // Drawn once; a retried grant sends the same cards.
    std::optional<TaskCards> cards;
  };
  static double getOrderOfTask(const Task& task);
  std::function<bool(const Task&)> makeFunc_isCurrentTask(const std::string& status,
                                                          const std::optional<std::string>& logic) const;
  std::function<bool(const Task&)> makeFuncToDeterminerOfFulfillment(const std::string& logic) const;
  CardOwnedGroup getCardsOwnedAsSubjectOfTheTask(const Task& task) const;
  // Null for a logic whose counter is never reset.
  std::function<platform::Promise<void>()> makeFuncToInitializeCounter(const std::string& logic) const;
  TaskObject getTaskObject(const Task& task) const;
  static platform::Promise<std::vector<TaskObject>> buildAllImagesOfIncentiveItems(std::vector<TaskObject> objects);
  // The task objects of `tasks` sorted by order value, pictures loaded.
  platform::Promise<std::vector<TaskObject>> sortedTaskObjects(TaskRows tasks) const;
  std::map<std::string, std::shared_ptr<TaskPayment>> taskPayments_;

  // ---- training (dataControllerTraining.cpp)
 public:
  // The courses of a category ("battle": over the special attacks, any
  // other: over the special party attacks), built from the master data.
  TrainingSettings getTrainingSettings(const std::string& category) const;
  // A new competition draw for one game: call it for each turn's gesture,
  // with true to undo the last draw (see CompetitionDraw). Throws
  // platform::Error CompetitionDraw::NO_GESTURES when the category has no
  // gesture of the rarities drawn.
  std::function<std::shared_ptr<GestureObject>(bool)> makeFunctionToGetGestureObjectsForCompetition(
      const std::string& category) const;
  // A new best: a higher score than the stored best, or the same score with
  // a higher combo (absent values count as 0). The other figures do not
  // count.
  bool isMyBestRecord(const std::string& category, double count, double combo, double score, double comboTime,
                      double totalTime) const;
  // Sends the five figures ("users/setRecord") when they are a new best;
  // otherwise resolves at once and sends nothing.
  platform::Promise<void> setMyRecord(const std::string& category, double count, double combo, double score,
                                      double comboTime, double totalTime);
  // The figures of `record` (a player's training record) under the
  // category's keys.
  TrainingRecord getRecord(const std::string& category, const platform::Record& record) const;
  // The first row of the collection "volatile" (a record), or null when the
  // reply holds none. Rejects with the fetch's reason.
  platform::Promise<platform::Value> getVolatileObject() const;
  // The number of players ranked in the category's competition.
  static platform::Promise<double> getNumOfParticipants(const std::string& category);

 private:
  static std::shared_ptr<GestureObject> getGestureObject(const std::shared_ptr<const Attack>& attack);
  static std::shared_ptr<GestureObject> getGestureObject(const std::shared_ptr<const PartyAttack>& attack);
  // "training" + the category with its first letter in upper case.
  static std::string convertCategoryKey(const std::string& category);
  // The gesture objects of the category's special attacks, in master-data
  // order.
  static std::vector<std::shared_ptr<GestureObject>> gestureObjectsOf(const std::string& category);

  // ---- composed player actions (dataControllerActions.cpp)
 public:
  static constexpr const char* UNEXPECTED_TRAP = "想定外の罠アイテムです";
  static constexpr const char* NO_BOSS_IN_CHALLENGE = "ボスのいないチャレンジは認められません";
  static constexpr const char* NO_TRAP_RANK = "この場所には魔物用の罠を設置できません";
  static constexpr const char* NO_PARTNER_CARD = "入れ替え先のカードがマスタデータにありません";
  static constexpr double kCatchWindowSeconds = 259200;
  static constexpr double kCrystalsForFriend = 100;
  static constexpr double kCrystalsForOther = 30;
  static constexpr const char* kPartnerCardBefore = "card0037-1";
  static constexpr const char* kPartnerCardAfter = "card0038";

  // "item/trade": n sets of what the trade gives, for n sets of what it
  // takes.
  platform::Promise<void> doTrade(const TradeObject& trade, double n);
  // Raises the attribute by the drug factor for the rest of the quest.
  void doDrug(const std::string& kind);
  // A growth book read by the owned card: "bs" the battle skill, "ss" the
  // siege skill, any other kind one point of that attribute.
  platform::Promise<void> growUpWithBook(const std::string& cardOwnedID, const std::string& kind);
  // Lays the trap item at the place by its kind; throws platform::Error
  // UNEXPECTED_TRAP (nothing sent) for a kind that is no trap.
  platform::Promise<void> registerTrap(const std::string& placeSID, const ItemOwnedObject& trap);
  // A monster trap whose catch the client draws: the chance grows with the
  // main team's best agility (or a hunter's agility and intelligence) and
  // falls with the place's trap rank; the catch comes within 72 hours. The
  // rank's rewards are sent either way. Throws platform::Error before any
  // request: NO_TRAP_RANK for a place without a rank from 1 to 3, or Me's
  // error for a place that holds a trap already. A retry after a failure
  // sends the same catch.
  platform::Promise<void> registerTrapForEnemies(const std::string& placeSID);
  platform::Promise<void> registerTrapForUsers(const std::string& placeSID);
  // Another player's trap robs the player of one owned item kind of the
  // highest rank from R down to 1 ("users/bePlundered"); resolves with the
  // kind's name, or with none (nothing sent) when no kind can be taken. A
  // retry after a failure takes the kind drawn before.
  platform::Promise<std::optional<std::string>> bePlundered(double rank, const std::string& placeSID,
                                                            const std::optional<std::string>& username = {});
  // Sells one of the item kind at its price.
  platform::Promise<void> sellItems(const ItemOwnedObject& item);
  // Draws the boss of the current colosseum challenge (after reseeding the
  // shared generator). Throws platform::Error NO_BOSS_IN_CHALLENGE when
  // there is no such challenge or it has no boss.
  void setCurrentChallengeBossIndexByRandom();
  // Crystal shards to the siege reinforcements: 100 to each friend, then 30
  // to each other player; a group without players sends nothing. A retry
  // after the second gift failed gives only the second.
  template <class PartyObjects>
  platform::Promise<void> presentCrystalsAfterCastleBattle(const PartyObjects& reinforcements) {
    std::vector<std::string> usernames;
    for (const auto& r : reinforcements) usernames.push_back(r.username);
    return presentCrystalsTo(usernames);
  }
  // Adds the enemies the player had not met ("users/addKnownEnemies");
  // resolves at once, sending nothing, when he knows them all.
  template <class EnemyEntries>
  platform::Promise<void> saveEnemiesEncountered(const EnemyEntries& enemies) {
    std::vector<std::string> ids;
    for (const auto& e : enemies) ids.push_back(e.staticID);
    return saveEnemySIDsEncountered(ids);
  }
  // Promotes the card into its master card's next card, paying the money
  // and consuming the cards ("card/evolve2"), then breaks up the teams the
  // promotion has put over the cost capacity. Throws platform::Error before
  // any request for a card not owned, one without a next card, or money
  // short. A retry after the promotion succeeded runs only the cost check.
  platform::Promise<void> evolveCard(const std::string& targetCardOwnedID, const std::vector<std::string>& cardOwnedIDs,
                                     double money);
  // The story's partner swap: the owned card of kPartnerCardBefore becomes
  // the partner card ("card/evolve2"). Sends nothing when the swap is done
  // already (or the player holds no card to swap). Throws platform::Error
  // NO_PARTNER_CARD when the catalogue holds no partner card.
  platform::Promise<void> deleteRadiosAndAddPato();
  // "team/breakup" for each team whose cost is over the player's capacity,
  // in team order; the first failure ends the check.
  platform::Promise<void> keepCostValidityOfEachTeam();

 private:
  struct Promotion {
    std::string target;
    std::vector<std::string> consumed;
    double money = 0;
    bool operator==(const Promotion&) const = default;
  };
  struct Robbery {
    double rank = 0;
    std::string placeSID;
    std::optional<std::string> username;
    std::string itemTypeSID;
  };
  platform::Promise<void> presentCrystalsTo(const std::vector<std::string>& usernames);
  platform::Promise<void> saveEnemySIDsEncountered(const std::vector<std::string>& enemySIDs);
  // The master card the partner swap makes: kPartnerCardAfter, else its
  // first rank; null when the catalogue holds neither.
  static std::shared_ptr<Card> partnerCard();
  // The friends of the siege gift whose first step went through while the
  // second has not yet.
  std::optional<std::vector<std::string>> friendsGifted_;
  // The promotion done whose cost check has not yet gone through.
  std::optional<Promotion> promotionDone_;
  // The robbery drawn whose request has not yet gone through.
  std::optional<Robbery> pendingRobbery_;
  // Per place: the catch time drawn for a monster trap not yet laid.
  std::map<std::string, std::optional<std::string>> pendingCatches_;

  // ---- sign-in completion and stamina by time (dataControllerLogin.cpp)
 public:

 private:
  ModelManager::CollectionList classes_;
};

}  // namespace qwd
