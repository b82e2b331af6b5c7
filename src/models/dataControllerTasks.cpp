/*
 * Decides which tasks are open and fulfilled, marks them, grants their rewards and builds their
 * display objects. A task is picked by status and difficulty, then judged through a table that
 * maps its logic to a test on the player's record and the current mission's counters.
 * finalizeTasks runs one marking or paying step per task, in order, and builds the display objects
 * afterwards. Paying keeps its progress in taskPayments_ and the reward journal, so that a retry,
 * or finishRewardsLeftHalfGranted at sign-in, can send what is still missing.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "models/TempStore.h"
#include "models/consts/ItemName.h"
#include "models/consts/LogicToJudge.h"
#include "models/consts/Rarity.h"
#include "models/dataController.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/WireValue.h"
#include "models/statics/Card.h"
#include "models/statics/Image.h"
#include "models/statics/Item.h"
#include "models/statics/ItemType.h"
#include "models/statics/Lot.h"
#include "models/statics/StoryEvent.h"
#include "models/statics/Task.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace qwd {

namespace {

using platform::Promise;
using platform::Record;
using platform::Value;

// finishPair asks the journal by these paths whether a grant is settled, so they have to match the
// paths the journal knows the grants by.
constexpr const char* kItemGrantPath = "item/acquire_stuffs";
constexpr const char* kCardGrantPath = "card/makeOwned";
constexpr const char* kStoneGrantPath = "credit/acquireFree";
constexpr const char* kAll = "all";
constexpr const char* kFinished = "finished";
constexpr const char* kRest = "rest";
constexpr const char* kBattle = "battle";

std::string textOf(const Text& t) { return t.value_or(""); }

// What the judges read: the player, his own record as it stands, the
// current mission's counters and the facade's subject-card lookup.
struct JudgeInput {
  // The references point at the player and at a local copy of his record, so a judge must not keep
  // them beyond its call.
  const Me& me;
  const Record& own;
  const TempStore::CountersOfCurrentMission& mission;
  std::function<CardOwnedGroup(const Task&)> subjectCards;
  // A function and not a value, so the battle record is fetched only by the two workout judges
  // that need it.
  std::function<TrainingRecord()> battleRecord;
};
using Judge = bool (*)(const JudgeInput&, const Task&);

// A count that is there and not 0.
bool nonZero(double n) { return !std::isnan(n) && n != 0; }

// Keeps "no entry" apart from a count of 0; the caller decides whether an absent count fails the
// task or, as for nonUseItem, fulfils it.
std::optional<double> countIn(const TempStore::CountMap& counts, const Text& key) {
  auto it = counts.find(textOf(key));
  if (it == counts.end()) return std::nullopt;
  return it->second;
}

// False when the task names a place and the player stands elsewhere.
bool passesPlaceTest(const JudgeInput& in, const Task& t) {
  const std::string place = textOf(t.placeSIDAsSubject);
  return place.empty() || in.me.position().placeSID == place;
}

double countUnder(const Value& counter, std::string_view key) { return WireValue::numberOrZero(counter[key]); }

// The counts under `keys` that are there and not 0, added up.
template <class Keys, class KeyOf>
double sumUpCounts(const Value& counter, const Keys& keys, KeyOf keyOf) {
  double sum = 0;
  for (const auto& k : keys) {
    // An absent count reads as NaN here and is dropped; added in, a single NaN would turn the
    // whole sum into NaN.
    const double n = WireValue::number(counter[keyOf(k)]);
    if (nonZero(n)) sum += n;
  }
  return sum;
}

// The narrowest subject wins: the employment type, then rarities, then named cards, then every
// lot. With a target of 3 and rarity cards counted 2 and 1, the sum 3 fulfils the task. A player
// without an employment counter fails before the target is looked at.
bool employmentFulfilled(const JudgeInput& in, const Task& t) {
  const Value& counter = in.own.get(Me::counterName_employment);
  if (!counter.isRecord()) return false;
  const double target = t.targetNumber;
  if (t.typeOfEmployment && !t.typeOfEmployment->empty()) {
    const double n = WireValue::number(counter[*t.typeOfEmployment]);
    return nonZero(n) && n >= target;
  }
  if (!t.raritiesAsSubject.empty()) {
    std::vector<std::string> cards;
    // The counter is keyed by card id and not by rarity, so the rarities are first turned into the
    // ids of all cards that have them.
    for (const auto& c : Card::instances())
      if (std::find(t.raritiesAsSubject.begin(), t.raritiesAsSubject.end(), c->rarity) != t.raritiesAsSubject.end())
        cards.push_back(textOf(c->staticID));
    return sumUpCounts(counter, cards, [](const std::string& s) { return std::string_view(s); }) >= target;
  }
  if (!t.cardSIDsAsSubject.empty())
    return sumUpCounts(counter, t.cardSIDsAsSubject, [](const Text& s) { return *s; }) >= target;
  // Only lot ids are added up. The same record is also read by type and by card id above, so
  // summing all its entries could count one employment more than once.
  return sumUpCounts(counter, Lot::instances(), [](const auto& lot) { return *lot->staticID; }) >= target;
}

bool cardsCountFulfilled(const Task& t, const CardOwnedGroup& cards, const std::function<bool(const CardOwned&)>& counts) {
  double n = 0;
  cards.forEach([&](const CardOwned& c, size_t) {
    if (counts(c)) ++n;
  });
  // With no matching card the task is not fulfilled, even when the target is 0. A NaN target also
  // fails, since comparing with NaN is false.
  return nonZero(n) && n >= t.targetNumber;
}

// Logic -> judge. Every logic of LogicToJudge has exactly one row.
struct JudgeRow {
  std::string_view logic;
  Judge judge;
};
// The array size has to follow the number of rows. One row too many does not compile, but one too
// few leaves a last entry with an empty logic and a null judge. The lambdas capture nothing, which
// is what lets them convert to plain function pointers.
constexpr std::array<JudgeRow, 17> kJudges = {{
    {LogicToJudge::event,
     [](const JudgeInput& in, const Task& t) {
       // All the listed events must have been played; an empty list passes.
       for (const auto& e : t.arrayOfEventSIDsAsRequirements)
         if (!in.me.hasEventPlayed(textOf(e))) return false;
       return true;
     }},
    {LogicToJudge::communication, [](const JudgeInput&, const Task&) { return true; }},
    {LogicToJudge::employmentCounter, employmentFulfilled},
    {LogicToJudge::promotionStatus,
     [](const JudgeInput& in, const Task& t) {
       // Counts subject cards at or above the target rank, leaving out the ESA and SH rarities
       // whatever their rank. With targetLevel 3 and targetNumber 2, cards of rank 2, 3 and 4 give
       // a count of 2 and fulfil the task.
       return cardsCountFulfilled(t, in.subjectCards(t), [&t](const CardOwned& c) {
         const auto& base = *c.base();
         if (base.rarity == Rarity::ESA || base.rarity == Rarity::SH) return false;
         return base.rankNum >= t.targetLevel;
       });
     }},
    {LogicToJudge::trainingStatus,
     [](const JudgeInput& in, const Task& t) {
       return cardsCountFulfilled(t, in.subjectCards(t), [&t](const CardOwned& c) { return c.level() >= t.targetLevel; });
     }},
    {LogicToJudge::trainingConsumingCounter,
     [](const JudgeInput& in, const Task& t) {
       // The logic's own name is the key inside the general counter; the matching row of
       // kCounterResets relies on the same key.
       const double n = countUnder(in.own.get(Me::counterName_general), LogicToJudge::trainingConsumingCounter);
       return nonZero(n) && n >= t.targetNumber;
     }},
    {LogicToJudge::stepUp,
     [](const JudgeInput& in, const Task& t) {
       // Step-up counts are kept per job in the general counter, under "stepUp/" followed by the
       // job id.
       const double n = countUnder(in.own.get(Me::counterName_general), "stepUp/" + textOf(t.jobSIDAsSubject));
       return nonZero(n) && n >= t.targetNumber;
     }},
    {LogicToJudge::known,
     [](const JudgeInput& in, const Task& t) {
       const Value& known = in.own.get("knownEnemies");
       return known.isList() && static_cast<double>(known.size()) >= t.targetNumber;
     }},
    {LogicToJudge::conquer,
     [](const JudgeInput& in, const Task& t) {
       const std::string place = textOf(t.placeSIDAsSubject);
       if (!place.empty()) return in.me.isPointCleared(place);
       // Without a named place, clearing either of these two points is enough.
       return in.me.isPointCleared("A1_P5") || in.me.isPointCleared("A1_P6");
     }},
    {LogicToJudge::clearMission, [](const JudgeInput& in, const Task& t) { return passesPlaceTest(in, t); }},
    {LogicToJudge::defeat,
     [](const JudgeInput& in, const Task& t) {
       const Value& counter = in.own.get(Me::counterName_defeat);
       if (!counter.isRecord()) return false;
       const double n = WireValue::number(counter[textOf(t.enemySIDAsSubject)]);
       // A recorded 0 is let through to the comparison and only a missing count fails outright, so
       // a target of 0 still needs an entry for this enemy.
       return !std::isnan(n) && n >= t.targetNumber;
     }},
    {LogicToJudge::weakPoint,
     [](const JudgeInput& in, const Task& t) {
       if (!passesPlaceTest(in, t)) return false;
       const auto& counts = *in.mission.numOfEachAttributesDefeated;
       if (t.attributeAsSubject && !t.attributeAsSubject->empty()) {
         auto n = countIn(counts, t.attributeAsSubject);
         return n && *n >= t.targetNumber;
       }
       // Without a named attribute the defeats of all attributes count together: 2 of one and 3 of
       // another reach a target of 5.
       double sum = 0;
       for (const auto& [k, n] : counts) sum += n;
       return sum >= t.targetNumber;
     }},
    {LogicToJudge::useItem,
     [](const JudgeInput& in, const Task& t) {
       if (!passesPlaceTest(in, t)) return false;
       auto n = countIn(*in.mission.numOfEachItemsUsed, t.itemTypeSIDAsSubject);
       return n && *n >= t.targetNumber;
     }},
    {LogicToJudge::nonUseItem,
     [](const JudgeInput& in, const Task& t) {
       if (!passesPlaceTest(in, t)) return false;
       auto n = countIn(*in.mission.numOfEachItemsUsed, t.itemTypeSIDAsSubject);
       // Fulfilled when the item has no entry or an entry of 0, the opposite reading of a missing
       // count from useItem.
       return !n || *n == 0;
     }},
    {LogicToJudge::useSkill,
     [](const JudgeInput& in, const Task& t) {
       if (!passesPlaceTest(in, t)) return false;
       // Uses of the listed attacks are added up, so the target may be reached by a mix of them;
       // attacks without an entry add nothing.
       double sum = 0;
       for (const auto& a : t.arrayOfAttackSIDsAsSubject)
         if (auto n = countIn(*in.mission.numOfEachAttacksDone, a)) sum += *n;
       return sum >= t.targetNumber;
     }},
    {LogicToJudge::workoutForCombo,
     [](const JudgeInput& in, const Task& t) {
       const double n = in.battleRecord().combo.value_or(0);
       return nonZero(n) && n >= t.targetNumber;
     }},
    {LogicToJudge::workoutForScore,
     [](const JudgeInput& in, const Task& t) {
       const double n = in.battleRecord().score.value_or(0);
       return nonZero(n) && n >= t.targetNumber;
     }},
}};

// The counter each logic's reset empties.
struct CounterReset {
  std::string_view logic;
  const char* counterName;
  std::vector<std::string> (*keys)();
};
// The general counter also holds the step-up counts, so its row names the one key to reset. Naming
// none there would no longer limit the reset to the training count.
const std::array<CounterReset, 3> kCounterResets = {{
    {LogicToJudge::employmentCounter, Me::counterName_employment, [] { return std::vector<std::string>{}; }},
    {LogicToJudge::defeat, Me::counterName_defeat, [] { return std::vector<std::string>{}; }},
    {LogicToJudge::trainingConsumingCounter, Me::counterName_general,
     [] { return std::vector<std::string>{LogicToJudge::trainingConsumingCounter}; }},
}};

// A missing or unreadable difficulty counts as 1, so a signed-out or new player sees the tasks of
// the first level.
double difficultyOfTaskOf(const Record& own) {
  const double d = WireValue::number(own.get("difficultyOfTask"));
  return std::isnan(d) ? 1 : d;
}

// Signed out, this is an empty record, which lets the readers below fall back on their defaults
// without testing for a player.
Record ownRecordOfPlayer() { return Me::my ? Me::my->ownRecord() : Record{}; }

// A missing image counts as loaded. The bitmap is dropped from the result so that image loads can
// be waited for together as Promise<void>.
Promise<void> loadImage(const Ref<Image>& image) {
  if (!image) return Promise<void>::resolved();
  return image->getLoaderPromise().then([](const std::shared_ptr<const platform::BitmapData>&) {});
}

}  // namespace

double dataController::getDifficultyOfTask() const { return difficultyOfTaskOf(ownRecordOfPlayer()); }

// The sort key puts the class in the thousands and the variation below it: a plain task of
// variation 12 gets 3012, a step-up one 4012, one with prerequisite events 12. The first matching
// class wins, and classes stay apart only while variations lie from 0 to 999.
double dataController::getOrderOfTask(const Task& t) {
  int cls = 3;
  if (!t.eventsAsPrerequisite.empty()) cls = 0;
  else if (!textOf(t.datetimeToEnableStr).empty() || !textOf(t.datetimeToDisableStr).empty()) cls = 1;
  else if (t.rulesToRotateAndReset != Task::RULES.normal) cls = 2;
  else if (t.logicToJudge == LogicToJudge::stepUp) cls = 4;
  return cls * 1000 + (std::isnan(t.variation) ? 0 : t.variation);
}

// The difficulty is read once, when the filter is made, but the cleared state on each call. A
// filter kept across a change of difficulty therefore goes on using the old one. An unknown status
// matches no task, and special tasks pass at every difficulty.
std::function<bool(const Task&)> dataController::makeFunc_isCurrentTask(const std::string& status,
                                                                        const std::optional<std::string>& logic) const {
  const double difficulty = difficultyOfTaskOf(ownRecordOfPlayer());
  return [status, logic, difficulty](const Task& t) {
    const std::string id = textOf(t.staticID);
    const bool cleared = Me::my && Me::my->hasTaskCleared(id);
    bool ofStatus = false;
    if (status == kAll) ofStatus = true;
    else if (status == kFinished) ofStatus = cleared;
    else if (status == kRest) ofStatus = !cleared;
    if (!ofStatus) return false;
    if (logic && t.logicToJudge != *logic) return false;
    return t.difficulty == difficulty || t.isSp();
  };
}

dataController::TaskRows dataController::getCurrentRestTasks(const std::optional<std::string>& logic) const {
  const auto current = makeFunc_isCurrentTask(kRest, logic);
  TaskRows out;
  for (const auto& t : Task::todaysInstances())
    if (current(*t)) out.push_back(t);
  // Moves special tasks behind the standard ones; the stable form keeps the table order within
  // both groups.
  std::stable_partition(out.begin(), out.end(), [](const auto& t) { return !t->isSp(); });
  return out;
}

// An unknown logic throws here, before any task is judged. The returned function holds this
// controller, so it must not outlive it.
std::function<bool(const Task&)> dataController::makeFuncToDeterminerOfFulfillment(const std::string& logic) const {
  auto row = std::find_if(kJudges.begin(), kJudges.end(), [&logic](const JudgeRow& r) { return r.logic == logic; });
  if (row == kJudges.end()) throw platform::Error(NO_SUCH_LOGIC + logic);
  const Judge judge = row->judge;
  return [this, judge](const Task& t) {
    if (!Me::my) return false;
    // The record is read anew for each task, so a kept function judges the player's present state
    // and not that of the moment it was made.
    const Record own = Me::my->ownRecord();
    const JudgeInput in{*Me::my, own, TempStore::countersOfCurrentMission,
                        [this](const Task& task) { return getCardsOwnedAsSubjectOfTheTask(task); },
                        [this] { return getRecord(kBattle, Me::my->record()); }};
    return judge(in, t);
  };
}

// A task that names no cards takes all owned cards as its subject, not none.
CardOwnedGroup dataController::getCardsOwnedAsSubjectOfTheTask(const Task& t) const {
  if (!Me::my) return {};
  if (t.cardSIDsAsSubject.empty()) return Me::my->cardsOwned();
  std::vector<std::string> ids;
  for (const auto& id : t.cardSIDsAsSubject) ids.push_back(textOf(id));
  return Me::my->cardsOwned().filterByIds(ids);
}

// Results follow the order of the logics given, and a logic given twice lists its tasks twice. One
// unknown logic throws and no result is returned for the others.
dataController::TaskRows dataController::getTasksFulfilled(const std::vector<std::string>& logics) const {
  TaskRows out;
  for (const auto& logic : logics) {
    const auto fulfilled = makeFuncToDeterminerOfFulfillment(logic);
    for (const auto& t : getCurrentRestTasks(logic))
      if (fulfilled(*t)) out.push_back(t);
  }
  return out;
}

// Looks ahead: the event about to finish is counted as played and the other required ones must be
// played already. If a task needs E1 and E2 and E1 is finishing, the answer is true only when E2
// has been played. Signed out, a task needing another event cannot pass.
bool dataController::haveTasksToBeFulfilledByFinishingEvent(const std::string& eventSID) const {
  const auto open = makeFunc_isCurrentTask(kRest, std::string(LogicToJudge::event));
  for (const auto& t : Task::todaysInstances(eventSID)) {
    if (!open(*t)) continue;
    bool all = true;
    for (const auto& e : t->arrayOfEventSIDsAsRequirements)
      if (e != eventSID && !(Me::my && Me::my->hasEventPlayed(textOf(e)))) all = false;
    if (all) return true;
  }
  return false;
}

// Runs the step over the tasks strictly one after another. The first failure rejects the run and
// later tasks are not started, while steps already done stay done.
Promise<dataController::FinalizedTasks> dataController::finalizeTasks(const TaskRows& tasks, const TaskStep& step) {
  auto results = std::make_shared<std::vector<TaskCards>>();
  auto next = std::make_shared<std::function<Promise<void>(size_t)>>();
  // The chain holds itself only while a step is under way.
  *next = [tasks, step, results, weak = std::weak_ptr(next)](size_t i) -> Promise<void> {
    if (i == tasks.size()) return Promise<void>::resolved();
    // A step that throws before sending fails the run like one that rejects.
    return Promise<void>::resolved().then([step, task = tasks[i]] { return step(task); }).then([results, weak, i](const TaskCards& cards) {
      // The next step starts only after this append, so results[i] belongs to tasks[i].
      results->push_back(cards);
      return (*weak.lock())(i + 1);
    });
  };
  // The steps hold the chain function only weakly, to avoid a cycle. Capturing next in this
  // callback keeps it alive until the last step has answered; without it, weak.lock() could give
  // null midway.
  return (*next)(0)
      .then([this, tasks, next] {
        // The objects are built after all steps, so their cleared flags show the state the run has
        // left behind.
        std::vector<TaskObject> objects;
        for (const auto& t : tasks) objects.push_back(getTaskObject(*t));
        return buildAllImagesOfIncentiveItems(std::move(objects));
      })
      .then([results](const std::vector<TaskObject>& objects) { return FinalizedTasks{objects, *results}; });
}

// A task already cleared, or no player, resolves at once with no cards, so repeating the step
// sends no second mark. The empty card list gives it the same result type as the paying step.
Promise<dataController::TaskCards> dataController::markTheTaskAsCleared(const std::shared_ptr<Task>& task) {
  const std::string id = textOf(task->staticID);
  if (!Me::my || Me::my->hasTaskCleared(id)) return Promise<TaskCards>::resolved(TaskCards{});
  return Me::my->markTasksCleared({id}).then([] { return TaskCards{}; });
}

// Marks the payment first and grants afterwards, so a broken run cannot pay the same task twice.
// For a task already paid, an entry in taskPayments_ means this session started the payment or
// resumed it, and the missing grants are sent again; without an entry nothing is granted.
Promise<dataController::TaskCards> dataController::markTheTaskAsPaidThenAcquireItemsOrCards(
    const std::shared_ptr<Task>& task) {
  const std::string id = textOf(task->staticID);
  if (!Me::my) return Promise<TaskCards>::rejected(platform::Error("no player signed in"));
  if (Me::my->hasTaskPaid(id)) {
    auto it = taskPayments_.find(id);
    if (it == taskPayments_.end()) return Promise<TaskCards>::resolved(TaskCards{});
    return acquireItemsOrCardsAsIncentiveOfTask(task);
  }
  // The progress entry and the journal entry are both made before the request leaves, so an
  // interruption between the mark and the grants leaves a trace to resume from.
  taskPayments_[id] = std::make_shared<TaskPayment>();
  RewardJournal::begin(RewardJournal::TASK, id);
  return Me::my->markTasksPaid({id})
      .then([this, task] { return acquireItemsOrCardsAsIncentiveOfTask(task); })
      .then([id](const TaskCards& cards) {
        // Reached only when the mark and the grants all succeeded; after a failure the journal
        // entry is not ended here.
        RewardJournal::end(RewardJournal::TASK, id);
        return cards;
      });
}

dataController::TaskRows dataController::getTasksPaidButNotGranted() const {
  TaskRows out;
  if (!Me::my) return out;
  for (const auto& [id, payment] : taskPayments_) {
    auto task = Task::findOneBySID(id);
    if (!task || !payment || !Me::my->hasTaskPaid(id)) continue;
    // A reward the task does not have counts as granted. With an item and a lot, item granted but
    // no cards yet, the task is listed. An empty card list still counts as granted, since only its
    // presence is tested.
    const bool granted = (!task->itemAsIncentive || payment->itemGranted) && (!task->lotAsIncentive || payment->cards);
    if (!granted) out.push_back(task);
  }
  return out;
}

// Sends only the grants that the payment entry does not yet show as done, and records each one
// when its answer arrives. A second call after a partial failure therefore repeats the failed
// grant and not the other.
Promise<dataController::TaskCards> dataController::acquireItemsOrCardsAsIncentiveOfTask(const std::shared_ptr<Task>& task) {
  if (!Me::my) return Promise<TaskCards>::rejected(platform::Error("no player signed in"));
  const std::string id = textOf(task->staticID);
  auto& slot = taskPayments_[id];
  if (!slot) slot = std::make_shared<TaskPayment>();
  // The callbacks share this object rather than refer to the map slot, which may be replaced while
  // a grant is under way.
  auto payment = slot;

  // A kill before the grants have answered leaves them to the next start.
  const auto noted = RewardJournal::noteGrants(RewardJournal::TASK, id);
  Promise<void> items = Promise<void>::resolved();
  if (task->itemAsIncentive && !payment->itemGranted) {
    const Item& item = *task->itemAsIncentive;
    items = Me::my->acquireItems(Record{{textOf(item.itemTypeSID), item.quantity}}).then([payment] {
      payment->itemGranted = true;
    });
  }
  Promise<void> cards = Promise<void>::resolved();
  if (task->lotAsIncentive && !payment->cards) {
    // NaN has to be caught before the cast, as converting it to int is undefined.
    const int n = std::isnan(task->timesToDrawLot) ? 0 : static_cast<int>(task->timesToDrawLot);
    cards = getCardItems(textOf(task->lotAsIncentive->staticID), n).then([payment](const TaskCards& objects) {
      payment->cards = objects;
    });
  }
  // Both grants have been started by now; this only waits for them in turn. If the items fail the
  // result rejects, but cards that arrive later are still recorded in the payment.
  return items.then([cards] { return cards; }).then([payment] { return payment->cards.value_or(TaskCards{}); });
}

// Takes up the pairs the journal still holds for the current user, one after another. onLogin
// waits for this chain, so an error that finishPair lets through fails the sign-in.
Promise<void> dataController::finishRewardsLeftHalfGranted() {
  if (!Me::my || !RewardJournal::inUse()) return Promise<void>::resolved();
  Promise<void> chain = Promise<void>::resolved();
  for (const auto& pair : RewardJournal::pending(RewardJournal::currentUser()))
    chain = chain.then([this, pair] { return finishPair(pair); });
  return chain;
}

// Lets the journal repeat its noted grants first, then sends what they did not settle, as the kind
// of pair requires. A pair whose task is unknown or was never marked paid needs nothing more and
// is simply ended. Errors other than a refusal are thrown on without ending the pair.
Promise<void> dataController::finishPair(const RewardJournal::Pair& pair) {
  return RewardJournal::repeatGrants(pair).then([this, pair](const RewardJournal::Repeats& repeats) -> Promise<void> {
    // A grant is sent afresh only when it never left or the server says it
    // never applied it.
    const auto settled = [repeats](const char* path) { return repeats.settled(path); };
    const auto done = [pair] { RewardJournal::end(pair.kind, pair.id); };
    // A grant the server refuses now would be refused at every start: the
    // pair is given up rather than stopping every sign-in.
    const auto giveUpOnRefusal = [pair](const platform::Error& e) {
      if (!RewardJournal::isRefusal(e)) throw e;
      platform::logLine("reward journal: the grant of " + pair.kind + " " + pair.id + " is refused: " + e.message());
      RewardJournal::end(pair.kind, pair.id);
    };
    Promise<void> rest = Promise<void>::resolved();
    if (pair.kind == RewardJournal::TASK) {
      auto task = Task::findOneBySID(pair.id);
      if (task && Me::my->hasTaskPaid(pair.id)) {
        // What the repeats granted is not sent again; the rest is sent now.
        auto& slot = taskPayments_[pair.id];
        slot = std::make_shared<TaskPayment>();
        slot->itemGranted = settled(kItemGrantPath);
        // An empty list stands for "cards already granted", because the grant is skipped as soon
        // as the optional holds a value.
        if (settled(kCardGrantPath)) slot->cards = TaskCards{};
        rest = acquireItemsOrCardsAsIncentiveOfTask(task).then([](const TaskCards&) {});
      }
    } else if (pair.kind == RewardJournal::GIFT && Me::my->hasEventPlayed(pair.id) && !settled(kItemGrantPath) &&
               !pair.items.empty()) {
      // A gift is sent only when its event is marked as played, its item grant is not settled and
      // the journal kept the items to send.
      const auto noted = RewardJournal::noteGrants(pair.kind, pair.id);
      rest = Me::my->acquireItems(pair.items);
    } else if (pair.kind == RewardJournal::SOLDIER && Me::my->hasEventPlayed(pair.id) && !settled(kCardGrantPath) &&
               !pair.lot.empty()) {
      const auto noted = RewardJournal::noteGrants(pair.kind, pair.id);
      rest = getCardItems(pair.lot, 1).then([](const std::vector<CardObject>&) {});
    } else if (pair.kind == RewardJournal::SIEGE) {
      // A drop granted (or in doubt) whose mark never took is marked now,
      // so that a later win does not drop it again; then the stones.
      Promise<void> marked = Promise<void>::resolved();
      if (!Me::my->hasEventPlayed(pair.id) && (settled(kCardGrantPath) || settled(kItemGrantPath)))
        marked = Me::my->markEventsPlayed({pair.id});
      // A pair without a stone entry gives 0, which the test below treats as nothing to grant.
      const double stones = pair.items.get(ItemName::CREDIT).numberOr(0);
      rest = marked.then([pair, settled, stones] {
        // The played mark is read again here because the step before may just have set it; reading
        // it outside this callback would miss that and withhold the stones.
        if (!Me::my->hasEventPlayed(pair.id) || settled(kStoneGrantPath) || stones <= 0)
          return Promise<void>::resolved();
        const auto noted = RewardJournal::noteGrants(pair.kind, pair.id);
        return Me::my->acquireFreeCredits(stones);
      });
    }
    // The pair is ended after success, or by the handler on a refusal. As the handler comes last,
    // it also sees failures of the grants sent afresh above.
    return rest.then(done).otherwise(giveUpOnRefusal);
  });
}

// Returns an empty function for a logic that has no counter, so callers must test the result
// before calling it.
std::function<Promise<void>()> dataController::makeFuncToInitializeCounter(const std::string& logic) const {
  for (const auto& r : kCounterResets)
    if (r.logic == logic) {
      const std::string name = r.counterName;
      const auto keys = r.keys();
      return [name, keys] {
        if (!Me::my) return Promise<void>::resolved();
        return Me::my->initializeCounters(name, keys);
      };
    }
  return nullptr;
}

// Resets run one after another. The result has one default value per logic asked for, also for
// those without a counter: three logics of which one has a counter give one reset and a list of
// three.
Promise<Value::List> dataController::initializeCounters(const std::vector<std::string>& logics) {
  Promise<void> chain = Promise<void>::resolved();
  for (const auto& logic : logics) {
    auto reset = makeFuncToInitializeCounter(logic);
    if (reset) chain = chain.then([reset] { return reset(); });
  }
  const size_t n = logics.size();
  return chain.then([n] { return Value::List(n); });
}

// The index is the difficulty itself, so slot 0 stays empty. Tasks of difficulty 1 and 3 give four
// slots, with 0 and 2 empty.
std::vector<dataController::TaskRows> dataController::getTasksIndexedByDifficulty() const {
  std::vector<TaskRows> out(1);
  for (const auto& t : Task::instancesOfStandard()) {
    // NaN or a value below 1 is dropped before the cast; a negative number or NaN cannot be turned
    // into a valid index.
    if (std::isnan(t->difficulty) || t->difficulty < 1) continue;
    const auto d = static_cast<size_t>(t->difficulty);
    if (out.size() <= d) out.resize(d + 1);
    out[d].push_back(t);
  }
  return out;
}

// The lowest difficulty that still has an uncleared standard task. Empty slots are passed over, so
// the result is not 0. When all is cleared it is one above the highest: with levels up to 3 there
// are four slots and the answer is 4.
double dataController::getCurrentDifficultyOfTask() const {
  const auto byDifficulty = getTasksIndexedByDifficulty();
  for (size_t d = 0; d < byDifficulty.size(); ++d)
    for (const auto& t : byDifficulty[d])
      if (!(Me::my && Me::my->hasTaskCleared(textOf(t->staticID)))) return static_cast<double>(d);
  return static_cast<double>(byDifficulty.size());
}

double dataController::getCurrentStepUpBorder(const std::string& jobSID) const {
  const auto open = makeFunc_isCurrentTask(kRest, std::string(LogicToJudge::stepUp));
  for (const auto& t : Task::instancesOfSp())
    if (open(*t) && t->jobSIDAsSubject == jobSID) return t->targetNumber;
  // NaN means that no step-up task of this job is open; callers have to test with isnan, as
  // comparing with NaN is false.
  return std::numeric_limits<double>::quiet_NaN();
}

TaskObject dataController::getTaskObject(const Task& t) const {
  TaskObject o;
  o.staticID = textOf(t.staticID);
  o.title = textOf(t.name);
  o.typeName = textOf(t.typeName);
  o.variation = t.variation;
  o.difficulty = t.difficulty;
  o.requirement = textOf(t.descOfRequirements);
  o.description = textOf(t.description);
  o.hasEventsAsPrerequisite = !t.eventsAsPrerequisite.empty();
  o.isScheduled = !textOf(t.datetimeToEnableStr).empty() || !textOf(t.datetimeToDisableStr).empty() ||
                  t.rulesToRotateAndReset != Task::RULES.normal;
  o.isStepUp = t.logicToJudge == LogicToJudge::stepUp;
  o.isSp = t.isSp();

  auto& in = o.incentive;
  in.itemSetSID = textOf(t.itemSIDAsIncentive);
  // The quantity and unit are set for cards first and overwritten if the reward is an item, which
  // takes precedence when a task has both.
  in.quantity = t.timesToDrawLot;
  in.unit = "人";
  // A do-nothing default lets buildAllImagesOfIncentiveItems call build on each object; calling an
  // empty std::function would throw.
  in.build = [] { return Promise<void>::resolved(); };
  if (t.itemAsIncentive) {
    const Item& item = *t.itemAsIncentive;
    in.name = textOf(item.name);
    in.itemTypeSID = textOf(item.itemTypeSID);
    in.quantity = item.quantity;
    in.unit = "個";
    in.itemType = item.itemType.row();
    if (auto kind = in.itemType)
      in.build = [kind] { return platform::all(std::vector<Promise<void>>{loadImage(kind->iconImage), loadImage(kind->detailImage)}); };
  } else if (t.lotAsIncentive) {
    const Lot& lot = *t.lotAsIncentive;
    const std::string majority = lot.getRarityOrTypeOfMajority();
    in.name = symbol2Name(majority);
    in.itemTypeSID = "card";
    o.summaryOfLot = majority;
    o.frameLabelOfIcon = lot.getFrameLabelOfIconOfMajority();
  }

  o.markedAsCleared = Me::my && Me::my->hasTaskCleared(o.staticID);
  const Value known = ownRecordOfPlayer().get("tasksKnown");
  bool seen = false;
  if (known.isList())
    for (const auto& k : known.asList())
      if (k.isText() && k.asText() == o.staticID) seen = true;
  // A task counts as new until its id stands in tasksKnown; a missing list makes every task new.
  o.new_flag = !seen;
  return o;
}

Promise<std::vector<TaskObject>> dataController::buildAllImagesOfIncentiveItems(std::vector<TaskObject> objects) {
  std::vector<Promise<void>> builds;
  for (const auto& o : objects) builds.push_back(o.incentive.build());
  // The objects may be moved into the callback only here, after the loop has called build on each
  // of them.
  return platform::all(builds).then([objects = std::move(objects)] { return objects; });
}

// Takes the rows by value so that sorting leaves the caller's list alone. Rows with equal keys
// keep the order they came in.
Promise<std::vector<TaskObject>> dataController::sortedTaskObjects(TaskRows tasks) const {
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const auto& a, const auto& b) { return getOrderOfTask(*a) < getOrderOfTask(*b); });
  std::vector<TaskObject> objects;
  for (const auto& t : tasks) objects.push_back(getTaskObject(*t));
  return buildAllImagesOfIncentiveItems(std::move(objects));
}

// Standard tasks of the current difficulty are listed whether cleared or not, special ones only
// until they are cleared; cleared special tasks appear in getTaskObjectsUnderCurrentDifficulty
// instead.
Promise<std::vector<TaskObject>> dataController::getTaskObjectsToList() const {
  const auto all = makeFunc_isCurrentTask(kAll, std::nullopt);
  const auto rest = makeFunc_isCurrentTask(kRest, std::nullopt);
  const auto groups = Task::getGroupsOfInstance();
  TaskRows list;
  for (const auto& t : groups.standards)
    if (all(*t)) list.push_back(t);
  for (const auto& t : groups.sps)
    if (rest(*t)) list.push_back(t);
  return sortedTaskObjects(std::move(list));
}

Promise<std::vector<TaskObject>> dataController::getTaskObjectsUnderCurrentDifficulty() const {
  const double difficulty = difficultyOfTaskOf(ownRecordOfPlayer());
  const auto groups = Task::getGroupsOfInstance();
  TaskRows list;
  // Cleared state is not checked for standard tasks: at difficulty 3, all those of difficulty 1
  // and 2 are listed.
  for (const auto& t : groups.standards)
    if (t->difficulty < difficulty) list.push_back(t);
  for (const auto& t : groups.sps)
    if (Me::my && Me::my->hasTaskCleared(textOf(t->staticID))) list.push_back(t);
  return sortedTaskObjects(std::move(list));
}

dataController::TaskRows dataController::getUnpaidTasks() const {
  TaskRows out;
  const Value status = ownRecordOfPlayer().get("taskStatus");
  if (!status.isRecord()) return out;
  for (const auto& [id, paid] : status.asRecord()) {
    // Whatever is not exactly true counts as unpaid, including a null or a value of another type.
    if (paid == Value(true)) continue;
    if (auto t = Task::findOneBySID(id)) out.push_back(t);
    else platform::logLine("未払いの作戦がマスタデータにありません: " + id);
  }
  return out;
}

Promise<std::vector<TaskObject>> dataController::getUnpaidTaskObjects() const {
  std::vector<TaskObject> objects;
  for (const auto& t : getUnpaidTasks()) objects.push_back(getTaskObject(*t));
  return buildAllImagesOfIncentiveItems(std::move(objects));
}

// Unknown ids are logged and skipped, so the result can be shorter than the input and must not be
// matched to it by index.
std::vector<Record> dataController::getCardOwnedObjectsGiven(const std::vector<std::string>& cardSIDs) const {
  std::vector<Record> out;
  for (const auto& sid : cardSIDs) {
    auto card = Card::findOneBySID(sid);
    if (!card) {
      platform::logLine("マスタデータにないカードです: " + sid);
      continue;
    }
    out.push_back(card->ownize()->toObject());
  }
  return out;
}

}  // namespace qwd
