/*
 * Picks what a town scene offers and prepares what happens once the player has gone through it.
 * The choosers ask `getEventInfo` for a due story event first and fall back to the scene's regular
 * object. A chosen story event is kept in `runningEvent`, which `movieClear` later finishes
 * through a chain of promises. The city's gift and soldier carry their own `finish` closure
 * instead, a list of steps that remembers how far it got.
 */
#include "view/under/game/storyCheck.h"

#include "models/dynamics/Situation.h"
#include "models/dynamics/SituationWrapper.h"

#include <cmath>
#include <cstdio>

#include "controllers/TaskProcessor.h"
#include "models/RewardJournal.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/Situation.h"
#include "models/dynamics/SituationWrapper.h"
#include "models/io/LocalKVS.h"
#include "models/statics/Image.h"
#include "models/statics/Item.h"
#include "models/statics/Place.h"
#include "models/statics/Present.h"
#include "models/statics/SceneEvent.h"
#include "models/statics/Speech.h"
#include "models/statics/StoryEvent.h"
#include "models/statics/Talk.h"
#include "models/statics/Task.h"
#include "platform/core/Error.h"
#include "platform/core/EventLoop.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Log.h"
#include "platform/core/SeededRandom.h"
#include "connector/Utils.h"
#include "utils/strategyPushListWindow.h"
#include "view/setup/PageShell.h"

namespace qwd {

using platform::Promise;
using platform::Value;

namespace {

constexpr const char* kGuildTalk = "guildSupporter";
constexpr const char* kTrainingTalk = "trainingSupporter";

// NaN is how an absent number arrives from the master data here; it becomes 0, and other values
// pass unchanged.
double numberOr0(double v) { return std::isnan(v) ? 0 : v; }

// Today's calendar day on the loop's clock, as "YYYY-MM-DD" in local time.
std::string today(int& weekday) {
  // `weekday` is an output running from 0 for Sunday to 6 for Saturday. tm_year counts from 1900
  // and tm_mon from 0, hence the two additions below.
  const std::tm tm = platform::localCalendar(Utils::now());
  weekday = tm.tm_wday;
  // Three ints of at most 11 characters, two dashes and the terminator need 36 bytes, so the text
  // is not cut even for odd values.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return buf;
}

// The requests of one reward, run in order. A run after a failed one starts
// at the failed step, so the request that failed is the first one sent again
// and the steps done are not repeated.
struct RewardSteps {
  std::vector<std::function<Promise<void>()>> steps;
  // Index of the next step to run; the steps before it have succeeded.
  size_t done = 0;
};

// Runs the step at `done` and calls itself for the next one. If the second of three steps fails,
// `done` stays 1 and the next call starts at steps[1]. Once the list is through, a further call
// resolves without doing anything.
Promise<void> runFrom(const std::shared_ptr<RewardSteps>& reward) {
  if (reward->done >= reward->steps.size()) return Promise<void>::resolved();
  Promise<void> step;
  // A step may throw before it has a promise to return; turning that into a rejection gives the
  // caller one way of hearing about failure.
  try {
    step = reward->steps[reward->done]();
  } catch (const platform::Error& e) {
    step = Promise<void>::rejected(e);
  }
  return step.then([reward] {
    ++reward->done;
    return runFrom(reward);
  });
}

// Steps ask this when they run, not when they are built, because the player may have changed
// between a failed try and its retry.
Promise<void> signedIn() {
  if (!Me::my) return Promise<void>::rejected(platform::Error("storyCheck: nobody is signed in"));
  return Promise<void>::resolved();
}

}  // namespace

// Without an explicit `chapterUi` the shell is used if it implements that interface; the cast
// gives null when it does not, or when there is no shell, and `chapterStep` handles that.
storyCheck::storyCheck(dataController* facade, PageShell* game, ChapterDownloadUi* chapterUi)
    : facade_(facade), game_(game), chapterUi_(chapterUi ? chapterUi : dynamic_cast<ChapterDownloadUi*>(game)) {
  // These resolving defaults let the finishing chains call both functions without testing for a
  // facade or a shell.
  finalizeTasks = [] { return Promise<void>::resolved(); };
  showNewTasks = [](const std::vector<std::string>&) { return Promise<void>::resolved(); };
  if (!facade_ || !game_) return;
  tasks_ = std::make_unique<TaskProcessor>(*facade_, *game_);
  finalizeTasks = [this] { return tasks_->finalizeTasksAndShow(TaskProcessor::Logics{"event"}, false); };
  showNewTasks = [this](const std::vector<std::string>& names) {
    platform::Deferred<void> shown;
    auto layer = game_->menuLayer();
    // The window is kept in a member because it must outlive this call; the promise resolves only
    // from its callback. A later banner replaces it.
    banner_ = std::make_unique<strategyPushListWindow>(layer);
    banner_->setOpenList(names, [shown] { shown.resolve(); });
    return shown.promise();
  };
}

// The lifetime ends before the members are destroyed, so guarded callbacks cannot reach a
// half-destroyed instance.
storyCheck::~storyCheck() { lifetime_.end(); }

const std::map<std::string, storyCheck::Chooser>& storyCheck::sceneName2funcToGetEvent() {
  static const std::map<std::string, Chooser> table = {
      {"basecamp", &storyCheck::getBaseCampEvent}, {"city", &storyCheck::getCityEvent},
      {"open", &storyCheck::getCastleEvent},       {"bar", &storyCheck::getBarEvent},
      {"training", &storyCheck::getTrainingEvent}, {"guild", &storyCheck::getGuildEvent},
  };
  return table;
}

std::optional<SceneEventObject> storyCheck::getEventOf(const std::string& sceneName) {
  const auto& table = sceneName2funcToGetEvent();
  const auto it = table.find(sceneName);
  if (it == table.end()) {
    platform::logLine("storyCheck: no scene is named \"" + sceneName + "\"");
    return std::nullopt;
  }
  return (this->*(it->second))();
}

// Takes the first event in the facade's order whose conditions are met. When none qualifies,
// `events` may still be filled while the other two fields are empty, a difference `getCastleEvent`
// relies on.
storyCheck::EventInfo storyCheck::getEventInfo(const std::string& sceneName) {
  EventInfo info;
  if (!facade_ || !Me::my) return info;
  info.events = facade_->getCommingEvents(sceneName);
  for (const auto& event : info.events) {
    if (Me::my->hasEventMeetsConditions(event->staticID.str())) {
      info.eventToGo = event;
      break;
    }
  }
  if (!info.eventToGo) return info;
  info.sceneEventObject = facade_->getSceneEventObjectToGo(*info.eventToGo);
  runningEvent = info.eventToGo;
  if (info.sceneEventObject->type == "nothingToDo") {
    // The ID is copied for the log since `runningEvent` may have changed by the time the promise
    // rejects. Nothing waits for that promise: the info is returned while the finishing may still
    // be under way.
    const std::string sid = runningEvent->staticID.str();
    movieClear().otherwise([sid](const platform::Error& e) {
      platform::logLine("storyCheck: the event " + sid + " stays unplayed: " + e.message());
    });
  }
  return info;
}

std::optional<SceneEventObject> storyCheck::getCastleEvent() {
  EventInfo info = getEventInfo("open");
  if (info.sceneEventObject) return info.sceneEventObject;
  if (info.events.empty()) return std::nullopt;
  // Events exist but none is ready: the caller gets a marker object rather than nothing, so it can
  // tell waiting from having no story here.
  SceneEventObject waiting;
  waiting.type = "nothingToDo";
  waiting.func = "addStoryMov";
  waiting.talk = std::vector<SpeechObject>{};
  return waiting;
}

// Builds the common part of an object from its master row and throws if the row is missing. `type`
// is left for the caller to set, and `talk` starts as an empty list that callers may replace.
SceneEventObject storyCheck::sceneEventObjectOf(const std::string& sceneEventSID) const {
  const auto scene = SceneEvent::findOneBySID(sceneEventSID);
  if (!scene) throw platform::Error("storyCheck: no scene event \"" + sceneEventSID + "\"");
  SceneEventObject o;
  o.staticID = sceneEventSID;
  o.talk = std::vector<SpeechObject>{};
  o.appearance = scene->appearance.row();
  if (o.appearance) o.img = o.appearance->image.row();
  o.x = numberOr0(scene->x);
  o.y = numberOr0(scene->y);
  o.comment = scene->text.str();
  o.func = scene->funcName.str();
  o.percent = numberOr0(scene->prob);
  return o;
}

std::optional<SceneEventObject> storyCheck::getGuildEvent() {
  if (auto story = getEventInfo("guild").sceneEventObject) return story;
  SceneEventObject o = sceneEventObjectOf(SceneEvent::ID_cailum);
  o.type = "talk";
  o.talk = facade_->getTalk(kGuildTalk);
  return o;
}

std::optional<SceneEventObject> storyCheck::getBarEvent() {
  if (auto story = getEventInfo("bar").sceneEventObject) return story;
  const auto& place = Me::my ? Me::my->position().place : nullptr;
  const auto keeper = place ? place->sceneEventAsBar.row() : nullptr;
  if (!keeper) {
    platform::logLine("storyCheck: the place has no bar keeper");
    return std::nullopt;
  }
  // The keeper's object keeps the empty talk list, unlike the guild and training objects, which
  // fetch theirs from the facade.
  SceneEventObject o = sceneEventObjectOf(keeper->staticID.str());
  o.type = "talk";
  return o;
}

std::string storyCheck::supportCharacter() {
  std::string id;
  if (Me::my) {
    const SituationWrapper situation(
        std::make_shared<Situation>(Situation::fromValue(Me::my->ownRecord().get("situation"))));
    id = situation.getSupportCharacter();
  }
  if (id.empty()) return SceneEvent::ID_B_radios;
  // Checked here because `sceneEventObjectOf` throws on an unknown ID; a stale or odd value in the
  // player's record must not stop the scene from opening.
  if (!SceneEvent::findOneBySID(id)) {
    platform::logLine("storyCheck: the support character " + platform::printableText(id) +
                      " is no scene event; the radio stands in");
    return SceneEvent::ID_B_radios;
  }
  return id;
}

std::optional<SceneEventObject> storyCheck::getTrainingEvent() {
  if (auto story = getEventInfo("training").sceneEventObject) return story;
  SceneEventObject o = sceneEventObjectOf(supportCharacter());
  o.type = "talk";
  o.talk = facade_->getTalk(kTrainingTalk);
  return o;
}

std::optional<SceneEventObject> storyCheck::getBaseCampEvent() {
  if (auto story = getEventInfo("basecamp").sceneEventObject) return story;
  SceneEventObject o = sceneEventObjectOf(supportCharacter());
  o.type = "talk";
  const double area = facade_->area_num();
  const double quest = facade_->point_num();
  const PlaceExplanation* last = nullptr;
  for (auto& guide : facade_->placeExpricateArray) {
    // Each unplayed guide for the current area and quest is marked played and the last one wins:
    // of three matches, all three are used up and the third is shown. Only when none matches does
    // a random tip follow.
    if (guide.played || guide.area != area || guide.quest != quest) continue;
    guide.played = true;
    last = &guide;
  }
  if (last) {
    o.talk = last->talk;
    return o;
  }
  const auto tips = facade_->getTipArraysOfTheArea(Me::my ? Me::my->position().areaSID : "");
  if (tips.empty()) {
    platform::logLine("storyCheck: the area has no tips");
    return std::nullopt;
  }
  // A draw of 0.5 over 5 tips gives floor(2.5) = 2, the third tip. The cap in the next line keeps
  // a draw of exactly 1 inside the array.
  const auto pick = static_cast<size_t>(std::floor(platform::SeededRandom::shared().next() * static_cast<double>(tips.size())));
  o.talk = tips[std::min(pick, tips.size() - 1)];
  return o;
}

int storyCheck::soldierOfToday(double normalPercent, double strongPercent) {
  int weekday = 0;
  const std::string date = today(weekday);
  // Outcomes are stored under the weekday, "0" to "6", so a new week overwrites old entries and
  // this method adds at most seven.
  const std::string key = std::to_string(weekday);
  Value stored = LocalKVS::load(KEY_SOLDIER_OF_DAY);
  platform::Record days = stored.isRecord() ? stored.asRecord() : platform::Record{};
  const Value& entry = days.get(key);
  // A weekday's outcome holds for its own date only, so that a draw does
  // not come back every week.
  if (entry.isRecord() && entry.asRecord().get("date").textOr("") == date) {
    // An entry without a number counts as 2, nobody; a number other than 0, 1 or 2 is ignored and
    // drawn again.
    const double n = entry.asRecord().get("num").numberOr(2);
    if (n == 0 || n == 1 || n == 2) {
      LocalKVS::save(KEY_SOLDIER_OF_DAY, Value(days));
      return static_cast<int>(n);
    }
  }
  // The third weight is what the two soldiers leave over: 30 and 10 give 60 for nobody. The index
  // drawn is the outcome itself, and a draw without a result also means nobody.
  const auto drawn = random_.get({normalPercent, strongPercent, 100 - normalPercent - strongPercent});
  const int outcome = drawn ? *drawn : 2;
  platform::Record record;
  record.set("num", Value(static_cast<double>(outcome)));
  record.set("date", Value(date));
  days.set(key, Value(record));
  // Nobody is stored as well; otherwise each visit to the city would be another chance at a
  // soldier.
  LocalKVS::save(KEY_SOLDIER_OF_DAY, Value(days));
  return outcome;
}

std::optional<SceneEventObject> storyCheck::getCityEvent() {
  if (auto story = getEventInfo("city").sceneEventObject) return story;
  Me* me = Me::my.get();
  // Without a signed-in player both daily offers are skipped and the city shows nobody.
  if (me && !me->hasEventPlayed(ID_UNCLE_AND_LADY)) {
    if (const auto present = Present::getTodays()) {
      SceneEventObject o = sceneEventObjectOf(present->sceneEventSID.str());
      o.type = "item";
      const auto talk = Talk::findOneBySID(present->sceneEventSID.view());
      const auto lines = talk ? talk->speeches() : std::vector<std::shared_ptr<Speech>>{};
      o.talk = lines.empty() ? std::string() : SpeechObject::getSpeechObject(*lines.front()).talk;
      if (const auto item = present->item.row())
        o.item = SceneEventObject::Gift{false, item->itemTypeSID.str(), numberOr0(item->quantity), item->mcStr.str()};
      o.finish = giftFinish(o.item);
      return o;
    }
    platform::logLine("storyCheck: no present for today");
  }
  if (me && !me->hasEventPlayed(ID_SOLDIERS)) {
    SceneEventObject normal = sceneEventObjectOf(ID_SOLDIER_NORMAL);
    SceneEventObject strong = sceneEventObjectOf(ID_SOLDIER_STRONG);
    const int outcome = soldierOfToday(normal.percent, strong.percent);
    if (outcome == 0 || outcome == 1) {
      SceneEventObject o = outcome == 0 ? normal : strong;
      o.num = outcome;
      o.type = "card";
      o.finish = soldierFinish();
      return o;
    }
  }
  SceneEventObject none = sceneEventObjectOf(ID_NONE);
  none.type = "nothingToDo";
  // This `finish` resolves without a card, so a caller can run it as it would for the other
  // objects.
  none.finish = [](const std::string&) { return Promise<std::optional<CardObject>>::resolved(std::nullopt); };
  return none;
}

// The closure returned shares one step list across its calls, which is what makes calling it again
// a resumption. Without a gift, or with an empty item ID, the list holds just the mark and the
// task step.
storyCheck::Finish storyCheck::giftFinish(const std::optional<SceneEventObject::Gift>& gift) {
  auto reward = std::make_shared<RewardSteps>();
  const bool hasItems = gift && !gift->itemSID.empty();
  const platform::Record items = hasItems ? platform::Record{{gift->itemSID, Value(gift->quantity)}} : platform::Record{};
  // The mark and the items are a pair the journal carries over a kill.
  reward->steps.push_back([hasItems, items] {
    return signedIn().then([hasItems, items] {
      // The journal entry is opened before the mark is sent, so a kill between the mark and the
      // items leaves a record of what is still owed.
      if (hasItems) RewardJournal::begin(RewardJournal::GIFT, ID_UNCLE_AND_LADY, items);
      return Me::my->markEventsPlayed({ID_UNCLE_AND_LADY});
    });
  });
  if (hasItems) {
    reward->steps.push_back([items] {
      return signedIn().then([items] {
        const auto noted = RewardJournal::noteGrants(RewardJournal::GIFT, ID_UNCLE_AND_LADY);
        // The entry closes only after the items were acquired; a failed request leaves it open for
        // the retry.
        return Me::my->acquireItems(items).then([] { RewardJournal::end(RewardJournal::GIFT, ID_UNCLE_AND_LADY); });
      });
    });
  }
  // Only this step uses the instance, so only it is guarded: the mark and the items still go
  // through if the scene is gone.
  reward->steps.push_back(lifetime_.guard([this] { return finalizeTasks(); }));
  return [reward](const std::string&) {
    return runFrom(reward).then([] { return std::optional<CardObject>(); });
  };
}

// `lot` and `card` are shared by the steps and the closure: the closure fills `lot` before the
// first step reads it, and the drawing step fills `card` for the final result.
storyCheck::Finish storyCheck::soldierFinish() {
  auto reward = std::make_shared<RewardSteps>();
  auto lot = std::make_shared<std::string>();
  auto card = std::make_shared<std::optional<CardObject>>();
  // The mark and the soldier are a pair the journal carries over a kill.
  reward->steps.push_back([lot] {
    return signedIn().then([lot] {
      RewardJournal::begin(RewardJournal::SOLDIER, ID_SOLDIERS, {}, *lot);
      return Me::my->markEventsPlayed({ID_SOLDIERS});
    });
  });
  reward->steps.push_back(lifetime_.guard([this, lot, card]() -> Promise<void> {
    if (!facade_) return Promise<void>::rejected(platform::Error("storyCheck: no facade to draw the soldier"));
    const auto noted = RewardJournal::noteGrants(RewardJournal::SOLDIER, ID_SOLDIERS);
    return facade_->getCardItems(*lot, 1).then([card](const std::vector<CardObject>& drawn) {
      // Throwing rejects this step, so `done` does not advance and the journal entry stays open.
      if (drawn.empty()) throw platform::Error("storyCheck: the soldier's lot gave no card");
      *card = drawn.front();
      RewardJournal::end(RewardJournal::SOLDIER, ID_SOLDIERS);
    });
  }));
  reward->steps.push_back(lifetime_.guard([this] { return finalizeTasks(); }));
  return [reward, lot, card](const std::string& lotSID) {
    // The lot of the first try is kept: a retry draws nothing new.
    if (reward->done == 0) *lot = lotSID;
    // The card is read after the last step. If only the task step fails, the next call repeats
    // just that step and still resolves with the card drawn earlier.
    return runFrom(reward).then([card] { return *card; });
  };
}

// The chapter is stored before the dialog, so the new number holds even if the download does not
// happen now.
Promise<void> storyCheck::chapterStep(double chapter) {
  LocalKVS::save("currentChapter", Value(chapter));
  ModelManager::currentChapter = chapter;
  if (!chapterUi_) {
    platform::logLine("storyCheck: the next chapter's data is loaded at the next start");
    return Promise<void>::resolved();
  }
  // The bool is dropped; `finishRunning` recognises a refusal by the message of the rejection.
  return ModelManager::showDialogToUpdate(*chapterUi_).then([](bool) {});
}

Promise<void> storyCheck::movieClear() {
  if (!runningEvent) return Promise<void>::rejected(platform::Error("movieClear: no story event is running"));
  return finishRunning();
}

// Needs `runningEvent` to be set, which `movieClear` checks. The local copy keeps the event alive
// and fixed while the chain runs, even if the member changes.
Promise<void> storyCheck::finishRunning() {
  const auto event = runningEvent;
  const std::string sid = event->staticID.str();
  std::vector<std::string> unlocked;
  // Collects the names of today's tasks that list this event as a prerequisite. The inner break
  // keeps a name from appearing twice when a task repeats the ID.
  for (const auto& task : Task::todaysInstances(sid)) {
    if (task->arrayOfEventSIDsAsPrerequisite.empty()) continue;
    for (const auto& need : task->arrayOfEventSIDsAsPrerequisite)
      if (need == sid) {
        unlocked.push_back(task->name.str());
        break;
      }
  }
  // A NaN chapter means no change, like 0; only a positive number runs the chapter step.
  const double chapter = std::isnan(event->chapterToCome) ? 0 : event->chapterToCome;
  const bool swap = sid == ID_PARTNER_SWAP;
  const bool fulfils = facade_ && facade_->haveTasksToBeFulfilledByFinishingEvent(sid);
  if ((!unlocked.empty() || chapter > 0 || swap || fulfils) && game_) game_->showLoading();

  Promise<void> step = Promise<void>::resolved();
  if (swap) step = step.then(lifetime_.guard([this] { return facade_->deleteRadiosAndAddPato(); }));
  if (chapter > 0) step = step.then(lifetime_.guard([this, chapter] { return chapterStep(chapter); }));
  // A refused download is turned into success so the promise resolves, and this shared flag makes
  // the later steps pass without acting. Other errors travel on and skip them by rejection.
  auto refused = std::make_shared<bool>(false);
  step = step.otherwise([refused](const platform::Error& e) -> Promise<void> {
    if (e.message() == ModelManager::CANCELED_BY_USER) {
      *refused = true;
      return Promise<void>::resolved();
    }
    return Promise<void>::rejected(e);
  });
  return step
      .then(lifetime_.guard([this, event, refused]() -> Promise<void> {
        if (*refused) return Promise<void>::resolved();
        if (!Me::my) return Promise<void>::rejected(platform::Error("movieClear: nobody is signed in"));
        return Me::my->finishEvent(*event).then(lifetime_.guard([this, event] {
          // Cleared only if it is still the same event, so one chosen while the request was
          // running is not lost.
          if (runningEvent == event) runningEvent.reset();
        }));
      }))
      .then(lifetime_.guard([this, unlocked, refused]() -> Promise<void> {
        if (*refused || unlocked.empty()) return Promise<void>::resolved();
        return showNewTasks(unlocked);
      }))
      .then(lifetime_.guard([this, refused]() -> Promise<void> {
        if (*refused) return Promise<void>::resolved();
        return finalizeTasks();
      }));
}

}  // namespace qwd
