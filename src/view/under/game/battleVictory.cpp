/*
 * Plays out a won battle as a chain of steps, each starting the next from a promise, a dialog tap
 * or the end of a movie. A drop is put in the stock before it is shown; the counter posts and the
 * task pass follow, and the flags of the fight then decide how much of the road is left. Steps
 * hand data on through fight_, itemGotten_, gotLevelUp and the run-wide TempStore, so their order
 * matters. Movies share one slot, filled by play and emptied by removeMovie.
 */
#include "view/under/game/battleVictory.h"

#include <cmath>

#include "cevent/AnimationEvent.h"
#include "connector/Logger.h"
#include "controllers/TaskProcessor.h"
#include "models/TempStore.h"
#include "models/consts/LogicToJudge.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Card.h"
#include "models/statics/Fortune.h"
#include "models/statics/Lot.h"
#include "movies/ResultMovie.h"
#include "movies/levelUpEvent.h"
#include "platform/core/Error.h"
#include "platform/display/Library.h"
#include "platform/display/Sprite.h"
#include "utils/DialogOptions.h"
#include "utils/cardImgController.h"
#include "utils/cardImgSource.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/getItemAnimation.h"
#include "utils/lootSummary.h"
#include "utils/treasureBoxController.h"
#include "view/setup/PageShell.h"

namespace qwd {

namespace {
constexpr double kMovieY = 126;
constexpr double kMovieWidth = 640;

}  // namespace

// The default initializer of movieScope_ reads scope_, so scope_ has to stay declared ahead of it
// in the class.
battleVictory::battleVictory(platform::CallbackScope& scope, dataController& dc, PageShell& game, TaskProcessor& tasks,
                             Host host)
    : dc_(dc), game_(game), tasks_(tasks), host_(std::move(host)), getAnim(std::make_unique<getItemAnimation>()),
      scope_(scope) {}

battleVictory::~battleVictory() {
  eme.clear();
  if (cards_) cards_->deleteAllCardImg();
  removeMovie();
}

void battleVictory::getItems(Fight fight) {
  // Kept as a member because the later steps read it on later turns, after this call has returned.
  fight_ = std::move(fight);
  // The cast drops the fraction: a totalExp of 12.9 adds 12.
  TempStore::mission_exp += static_cast<int>(fight_.totalExp);
  if (!fight_.fortune) return addToCounterGeneral();
  try {
    itemGotten_ = dataController::getItemObject(fight_.fortune->pick(), fight_.fortune.get());
  } catch (const platform::Error& e) {
    // A drop the master data cannot name is no drop.
    Logger::log("battleVictory", 1, "no drop: " + e.message());
    itemGotten_.reset();
  }
  if (!itemGotten_) return addToCounterGeneral();
  if (itemGotten_->isCard()) return getCard();
  getAnythingButCard();
}

void battleVictory::getCard() {
  const std::string lot = itemGotten_->lot ? itemGotten_->lot->staticID.str() : "";
  // The quantity is cut to a whole number and raised to at least one: 2.7 draws 2 cards, 0 draws
  // 1.
  const int n = std::max(1, static_cast<int>(itemGotten_->quantity));
  dc_.pickAndGetCardObject(lot, n)
      .then(scope_.guard([this](std::vector<CardObject> cards) {
        // Stocking happens here and not in showCards, so a retry after a failed picture does not
        // stock the same cards twice. The loop takes references because the expInitial set on a
        // card must be in both the stocked card and the one shown.
        for (CardObject& card : cards) {
          if (itemGotten_->expInitial > 0) card.ext.set("expInitial", itemGotten_->expInitial);
          TempStore::stock.addCard(card);
        }
        showCards(cards);
      }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("battleVictory", 1, "card draw failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { getCard(); }));
            }))
      .done();
}

void battleVictory::showCards(const std::vector<CardObject>& cards) {
  if (cards.empty()) return addToCounterGeneral();
  // A retry enters this method again, so the images of the previous attempt are deleted before
  // their controller is replaced.
  if (cards_) cards_->deleteAllCardImg();
  cards_ = std::make_unique<cardImgController>("battle");
  const auto& lib = platform::Library::instance();
  std::vector<std::shared_ptr<platform::DisplayObject>> clips;
  std::vector<platform::Promise<void>> drawn;
  for (const auto& card : cards) {
    auto clip = lib.createAs<platform::MovieClip>(cards.size() == 1 ? "friendCardBase" : "soliderCardBase");
    clips.push_back(clip);
    const auto base = Card::findOneBySID(card.cardSID);
    if (!base) {
      // A card unknown to the master data becomes a rejected promise, so it ends in the same error
      // branch as a failed picture load.
      drawn.push_back(platform::Promise<void>::rejected(platform::Error("no card " + card.cardSID)));
      continue;
    }
    drawn.push_back(cards_->addCardImg(clip, cardImgSource::fromCard(*base)));
  }
  // The title comes from the first card only, while the number covers the whole draw: three cards
  // read as that title followed by ×3.
  const std::string text = cards.front().nameOfTitle + "×" + std::to_string(cards.size()) + CARDS_GOT;
  platform::all(drawn)
      .then(scope_.guard([this, clips, text]() mutable {
        const auto then = scope_.guard([this, text](const platform::Value::List&) { getItemCheck(text); });
        if (clips.size() == 1) getAnim->setup(host_.layer, clips.front(), 1, then);
        else getAnim->setupCards(host_.layer, clips, static_cast<double>(clips.size()), then);
      }),
            scope_.guard([this, cards](const platform::Error& e) {
              Logger::log("battleVictory", 1, "card picture failed: " + e.message());
              game_.loadingOut(scope_.guard([this, cards] { showCards(cards); }));
            }))
      .done();
}

void battleVictory::getAnythingButCard() {
  // A copy, so the callback that runs after the animation does not depend on itemGotten_.
  const ItemObject item = *itemGotten_;
  // Counted before the picture is requested; the retry inside dropItem repeats only the picture
  // and leaves the stock alone.
  TempStore::stock.countUp(item.name_id, item.quantity);
  dropItem(item.name_id, item.quantity, [this, item] {
    getItemCheck(item.itemTypeName + "×" + countText(item.quantity, Rounding::Ceil) + ITEMS_GOT);
  });
}

// Shows one falling item and then calls `then`; both the ordinary drop and the first-clear stone
// use it. The lambdas capture the arguments by value because they run after the caller's
// references may have ended.
void battleVictory::dropItem(const std::string& itemTypeSID, double count, std::function<void()> then) {
  dc_.getItemMc(itemTypeSID, "detail")
      .then(scope_.guard([this, count, then](const std::shared_ptr<platform::MovieClip>& detail) {
        getAnim->setup(host_.layer, getItemAnimation::onPlate(detail), count, scope_.guard([then](const platform::Value::List&) { then(); }));
      }),
            scope_.guard([this, itemTypeSID, count, then](const platform::Error& e) {
              Logger::log("battleVictory", 1, "drop picture failed: " + e.message());
              game_.loadingOut(scope_.guard([this, itemTypeSID, count, then] { dropItem(itemTypeSID, count, then); }));
            }))
      .done();
}

// The road resumes only when the player taps the dialog. With a loot button, its animation plays
// first and its callback moves on; without one, the tap moves on directly.
void battleVictory::getItemCheck(const std::string& text) {
  dialog(text, 100, true, [this] {
    if (host_.lootButton) host_.lootButton->startAnim(scope_.guard([this] { addToCounterGeneral(); }));
    else addToCounterGeneral();
  });
}

// Every path through the drop steps meets here, whether something dropped or not. The record is
// rebuilt from fight_ on each call, so a retry posts the same counts.
void battleVictory::addToCounterGeneral() {
  platform::Record counts;
  for (const auto& [key, n] : fight_.counters) counts.set(key, static_cast<double>(n));
  dc_.addToCounterOfBattle(Me::counterName_general, counts)
      .then(scope_.guard([this] { addToCounterDefeat(); }),
            scope_.guard([this](const platform::Error&) {
              game_.loadingOut(scope_.guard([this] { addToCounterGeneral(); }));
            }))
      .done();
}

void battleVictory::addToCounterDefeat() {
  if (dc_.getCurrentRestTasks(std::string(LogicToJudge::defeat)).empty()) return processTasksAfterWin();
  platform::Record defeated;
  // Tallies the enemies by ID, with a missing key read as 0: the list a, b, a gives a = 2 and b =
  // 1.
  for (const auto& sid : fight_.enemies) defeated.set(sid, defeated.get(sid).numberOr(0) + 1);
  dc_.addToCounterOfBattle(Me::counterName_defeat, defeated)
      .then(scope_.guard([this] { processTasksAfterWin(); }),
            scope_.guard([this](const platform::Error&) {
              game_.loadingOut(scope_.guard([this] { addToCounterDefeat(); }));
            }))
      .done();
}

void battleVictory::processTasksAfterWin() {
  tasks_.finalizeTasksAndShow(TaskProcessor::Logics{LogicToJudge::stepUp, LogicToJudge::defeat})
      .then(scope_.guard([this] {
        // The story flag is tested first, so a story fight goes to questClearMovie even when boss
        // is false.
        if (fight_.story) return questClearMovie();
        // This exit skips clearTempAndClose, so the loot and experience stay in TempStore and the
        // next battle adds to them.
        if (!fight_.boss) return host_.leaveForExploration();
        if (fight_.firstBoss) return getStone();
        questClearMovie();
      }))
      .done();
}

void battleVictory::getStone() {
  // Stocked ahead of questClearMovie, so the stone is already in the run loot when winBattleOfRun
  // is called and when the loot summary is made.
  TempStore::stock.countUp(kStone, 1);
  dropItem(kStone, 1, [this] { dialog(FIRST_CLEAR, 0, false, [this] { questClearMovie(); }); });
}

void battleVictory::questClearMovie() {
  dc_.winBattleOfRun(fight_.place)
      .then(scope_.guard([this](bool rose) {
        // Stored because levelUpMovie needs the answer only after the clear movie has ended.
        gotLevelUp = rose;
        playClearMovie();
      }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("battleVictory", 1, "battle/win failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { questClearMovie(); }));
            }))
      .done();
}

void battleVictory::playClearMovie() {
  const auto& lib = platform::Library::instance();
  const std::string& name = fight_.place.event_mov;
  // A place without a usable clear movie is no failure: the step is logged and skipped, and the
  // level-up check still runs.
  if (name.empty() || !lib.has(name)) {
    Logger::log("battleVictory", 1, "no quest-clear movie \"" + name + "\" in the library");
    return levelUpMovie();
  }
  auto movie = lib.createAs<platform::MovieClip>(name);
  // A ResultMovie gets the experience in its typed field, and any clip also gets it as a property.
  // Both are set before play starts the timeline.
  if (auto result = std::dynamic_pointer_cast<ResultMovie>(movie)) result->exp = TempStore::mission_exp;
  movie->setProp("exp", platform::Value(TempStore::mission_exp));
  play(movie, [this] {
    removeMovie();
    levelUpMovie();
  });
}

void battleVictory::levelUpMovie() {
  if (!gotLevelUp || !Me::my) return itemGetMovie();
  auto movie = std::dynamic_pointer_cast<levelUpEvent>(platform::Library::instance().create("levelUpEvent"));
  if (!movie) {
    Logger::log("battleVictory", 1, "the level-up movie is not bound");
    return itemGetMovie();
  }
  // The movie receives the level below the current one: with Me::my->level at 8 it gets 7.
  movie->level = Me::my->level - 1;
  play(movie, [this] {
    if (host_.title) host_.title("");
    removeMovie();
    itemGetMovie();
  });
}

void battleVictory::itemGetMovie() {
  // With nothing in the stock there is no summary to show, but the cleanup and the exit must still
  // run.
  if (!TempStore::stock.isStocked()) return clearTempAndClose();
  lootSummary::make(TempStore::stock)
      .then(scope_.guard([this](const std::shared_ptr<platform::MovieClip>& summary) {
        play(summary, [this] {
          removeMovie();
          clearTempAndClose();
        });
      }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("battleVictory", 1, "loot summary failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { itemGetMovie(); }));
            }))
      .done();
}

void battleVictory::clearTempAndClose() {
  // Emptied only now because the clear movie reads mission_exp and the summary is built from the
  // stock.
  TempStore::stock.reset();
  TempStore::mission_exp = 0;
  if (host_.lootButton) host_.lootButton->checkItem();
  if (fight_.story || fight_.place.label == "colosseo") return host_.endQuest();
  // Copied into a list of its own so that conquer can be appended to the shared constant's
  // entries.
  TaskProcessor::Logics logics(LogicToJudge::enableToJudgeOnlyWhenClearedMission.begin(),
                               LogicToJudge::enableToJudgeOnlyWhenClearedMission.end());
  logics.emplace_back(LogicToJudge::conquer);
  tasks_.finalizeTasksAndShow(logics).then(scope_.guard([this] { host_.endQuest(); })).done();
}

// Guards the tap here, which lets callers pass plain lambdas that capture `this`.
void battleVictory::dialog(const std::string& text, double height, bool transparent, std::function<void()> tap) {
  host_.dialog->tapWindow(text, height, transparent, scope_.guard(std::move(tap)));
}

// Puts a movie in the single slot and calls `ended` when it completes. The listener is attached
// before eme gets the clip and before the clip starts, so a completion cannot come ahead of it.
void battleVictory::play(std::shared_ptr<platform::MovieClip> movie, std::function<void()> ended) {
  removeMovie();
  emc_ = movie;
  movie->setPosition(0, kMovieY);
  movie->setWidth(kMovieWidth);
  movie->setMouseEnabled(false);
  host_.layer->addChild(movie);
  movieScope_.begin();
  movieScope_.on(eme, AnimationEvent::ANIMATION_COMPLETE, [this, ended](platform::Event&) {
    // Must come before ended(), which may play the next movie and begin this same scope again;
    // ending it afterwards would cut off the new listener.
    movieScope_.end();
    ended();
  });
  eme.setMc(movie);
  if (movie->hasLabel("start")) movie->gotoAndPlay("start");
  else movie->play();
}

// Runs repeatedly on the normal path, since a completion callback calls it and the next play calls
// it again; the null check on emc_ covers an empty slot.
void battleVictory::removeMovie() {
  eme.clear();
  movieScope_.end();
  if (emc_) emc_->removeFromParent();
  emc_.reset();
}

}  // namespace qwd
