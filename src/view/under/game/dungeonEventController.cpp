/*
 * Runs the events that can interrupt a step of the exploration. It owns the flows for meetings,
 * holders, traps and the step counter and gives them shared parts: dialogs, the comment line, the
 * event picture and the timed attempt. The fields of the current event, filled for a holder by
 * chooseHolder, decide in attemptTick which flow gets the outcome. resetEvents ends an event and
 * restarts the exploration. Delayed work is bound to scope_, which deleteItems ends before it
 * takes the rest down.
 */
#include "view/under/game/dungeonEventController.h"

#include <cmath>
#include <random>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/ItemHolder.h"
#include "platform/core/Error.h"
#include "platform/core/RandomSource.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/getItemAnimation.h"
#include "utils/random/RandomUniformedPercent.h"
#include "utils/soundUtil.h"
#include "view/setup/PageShell.h"
#include "view/under/game/dungeonTrapEvent.h"
#include "view/under/game/game_dungeons.h"
#include "view/under/game/holderEvents.h"
#include "view/under/game/meetingEvents.h"
#include "view/under/game/stepUpCounter.h"

namespace qwd {

dungeonEventController::dungeonEventController(platform::CallbackScope& scope, PageShell& game,
                                               std::shared_ptr<platform::MovieClip> base, dataController* dc,
                                               game_dungeons& dungeon, std::shared_ptr<platform::MovieClip> dcmc,
                                               soundUtil& sound_util, TaskProcessor* taskProcessor)
    : game_(game),
      base_(std::move(base)),
      dc_(dc),
      dungeon_(dungeon),
      dcmc_(std::move(dcmc)),
      sound_(sound_util),
      taskProcessor_(taskProcessor),
      random_(platform::RandomSource::seed()),
      scope_(scope) {
  if (dc_) questObject_ = dc_->currentPlaceObject();
  comment_ = std::make_unique<commentUtil>(base_, &game_);
  getItem_ = std::make_unique<getItemAnimation>();
  meetings_ = std::make_unique<meetingEvents>(scope_, *this);
  holders_ = std::make_unique<holderEvents>(scope_, *this);
  traps_ = std::make_unique<dungeonTrapEvent>(scope_, *this);
  stepUp_ = std::make_unique<stepUpCounter>(scope_, *this);
  // The team loads in the background, and ready_ turns true only when it has arrived. Without a
  // data controller or a signed-in player, or after a failed load, ready_ is not set here.
  if (!dc_ || !Me::my) return;
  dc_->getCardOwnedObjectsInMainTeam(Me::my)
      .then(scope_.guard([this](const std::vector<CardOwnedObject>& cards) {
        team_ = StepRules::teamOf(cards);
        soldierScout = false;
        ready_ = true;
      }),
            scope_.guard([](const platform::Error& e) {
              platform::logLine(std::string("step events: the main team did not load: ") + e.what());
            }));
}

dungeonEventController::~dungeonEventController() {
  deleteItems();
  // The flows hold callbacks of the scope; they go before the scope does.
  stepUp_.reset();
  traps_.reset();
  holders_.reset();
  meetings_.reset();
}

// Slides the panel out while the flash fades in; the end of the flash, not of the slide, opens the
// battle page. The tweens of both are removed first so that none runs on into the page change.
void dungeonEventController::meetEn() {
  sound_.setDownSound();
  auto momc = base_->childAs<platform::DisplayObjectContainer>("momc");
  flashLayer_ = platform::Library::instance().create("flashLayer");
  flashLayer_->setPosition(0, 0);
  flashLayer_->setWidth(640);
  flashLayer_->setHeight(960);
  flashLayer_->setAlpha(0);
  momc->addChild(flashLayer_);
  scope_.tween(*dcmc_, platform::TweenVars().to("y", 960).time(kPanelSlideSeconds).transition("easeInQuint"));
  game_.outUpMenu();
  dcmc_->childAs<platform::TextField>("comment")->setHtmlText(MEET_ENEMY);
  scope_.tween(*flashLayer_, platform::TweenVars()
                                 .to("alpha", 1)
                                 .time(kFlashSeconds)
                                 .transition("easeInQuint")
                                 .onComplete(scope_.guard([this] {
                                   platform::removeTweens(*dcmc_);
                                   if (flashLayer_) platform::removeTweens(*flashLayer_);
                                   game_.autoPageChange(Pages::game_battle);
                                 })));
}

void dungeonEventController::meetEnWithPartySIDOfEnemy() {
  game_.itemBoxOpen();
  std::optional<std::string> party;
  // The party has to be stored before meetEn, whose last step changes the page. With no holder
  // chosen, or none that has a party, the parameters for the next page are not touched.
  if (selectedHolder && selectedHolder->itemHolder) party = selectedHolder->itemHolder->getPartySIDOfEnemiesAsPunishment();
  if (party) TempStore::setParamsForNextPage(platform::Record{{"partySIDOfEnemy", *party}});
  meetEn();
}

void dungeonEventController::hitBox() { holders_->hitBox(); }
void dungeonEventController::hitTraveler() { holders_->hitTraveler(); }
void dungeonEventController::hitWalker() { meetings_->hitWalker(); }
void dungeonEventController::hitTrap() { traps_->hitTrap(); }
void dungeonEventController::poisonDamage(double kind) { traps_->poisonDamage(kind); }
void dungeonEventController::addTrapAnimation(const std::string& kind) { traps_->addTrapAnimation(kind); }
void dungeonEventController::deleteAnim() { traps_->deleteAnim(); }

void dungeonEventController::deleteItems() {
  // The scope ends first, so that no guarded callback starts while the flows and pictures are
  // taken down. The destructor comes through here too, and a repeated call finds the clips already
  // null.
  scope_.end();
  if (meetings_) meetings_->end();
  if (holders_) holders_->end();
  if (traps_) traps_->deleteItems();
  if (stepUp_) stepUp_->end();
  if (comment_) comment_->closeCommentWindow();
  for (auto* clip : {&flashLayer_, &walkerMc, &leaderPicture, &eventPicture})
    if (*clip) {
      (*clip)->removeFromParent();
      clip->reset();
    }
}

// ---- Meetings and holders: the shared steps --------------------------------

void dungeonEventController::initAccident() {
  // attemptTick branches on accidentLevel, trapLevel and soldierScout, so a value left over from
  // the last event would send the next attempt to the wrong flow.
  accidentType = 0;
  trapLevel = 0;
  accidentRank = 0;
  accidentLevel = 0;
  soldierScout = false;
  boxP = travelerP = soldierP = 0;
  selectedHolder = nullptr;
  eventBitmap_.reset();
}

const PlaceObject::Floor* dungeonEventController::floor() const {
  // mission_num counts from 0. The negated test turns away NaN as well as negative numbers; with 3
  // floors, 2.7 gives the last one and 3 gives null. The pointer reaches into questObject_ and
  // holds only while its mission list is unchanged.
  const double f = TempStore::mission_num;
  if (!(f >= 0) || f >= static_cast<double>(questObject_.mission.size())) return nullptr;
  return &questObject_.mission[static_cast<size_t>(f)];
}

std::shared_ptr<platform::DisplayObjectContainer> dungeonEventController::momc() const {
  return base_->childAs<platform::DisplayObjectContainer>("momc");
}

int dungeonEventController::roll() { return rolls ? rolls() : StepRules::roll(random_); }

void dungeonEventController::comment(const std::string& html) {
  dcmc_->childAs<platform::TextField>("comment")->setHtmlText(html);
}

// An empty yes or no leaves that option unset, and an empty size keeps the default of
// DialogOptions. Both callbacks are guarded, so an answer that comes after the scope has ended
// does nothing.
void dungeonEventController::dialog(const std::string& text, bool withButtons, std::function<void()> yes,
                                    std::function<void()> no, const std::string& size) {
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->tcover = platform::Value(true);
  options->height = 100;
  if (!size.empty()) options->size = size;
  if (yes) options->action = scope_.guard([yes](const std::vector<DialogArg>&) { yes(); });
  if (no) options->no_action = scope_.guard([no](const std::vector<DialogArg>&) { no(); });
  comment_->commentWindow(text, withButtons, options);
}

void dungeonEventController::showDialog(const std::string& text, std::shared_ptr<DialogOptions> options,
                                        std::function<void()> then) {
  // This replaces an action the caller may have put in options; then itself may be empty.
  options->action = scope_.guard([then](const std::vector<DialogArg>&) {
    if (then) then();
  });
  comment_->commentWindow(text, false, options);
}

void dungeonEventController::retry(std::function<void()> again) { game_.loadingOut(scope_.guard(std::move(again))); }

// The common way out of an event. It leaves leaderPicture, which quitWalker removes beforehand,
// and the event's values, which initAccident clears.
void dungeonEventController::resetEvents() {
  for (auto* clip : {&walkerMc, &flashLayer_})
    if (*clip) {
      (*clip)->removeFromParent();
      clip->reset();
    }
  dungeon_.restartGs();
  removeEventPicture();
}

void dungeonEventController::quitWalker() {
  if (leaderPicture) leaderPicture->removeFromParent();
  leaderPicture.reset();
  resetEvents();
}

void dungeonEventController::removeEventPicture() {
  if (eventPicture) eventPicture->removeFromParent();
  eventPicture.reset();
}

// Picks a holder at random and records it once its picture has loaded or failed. Without a
// playable pick the event ends in resetEvents and then is not called. The holder is kept as a
// pointer into holders, so that list has to outlive the loading and the use of selectedHolder.
// then must not be empty, as it is called without a test.
void dungeonEventController::chooseHolder(const std::vector<PlaceObject::Holder>& holders, std::function<void()> then) {
  const std::optional<size_t> i = StepRules::pickHolder(holders.size(), random_);
  if (!i || !StepRules::playable(holders[*i])) {
    platform::logLine(i ? "step events: a holder outside the tables; the step goes on" : "step events: no holder here");
    resetEvents();
    return;
  }
  const PlaceObject::Holder* holder = &holders[*i];
  std::function<void(std::shared_ptr<platform::BitmapData>)> chosen =
      scope_.guard([this, holder, then](std::shared_ptr<platform::BitmapData> bmp) {
    selectedHolder = holder;
    eventBitmap_ = std::move(bmp);
    accidentType = static_cast<uint32_t>(holder->typeNumber);
    accidentLevel = static_cast<uint32_t>(holder->level);
    accidentRank = static_cast<int32_t>(holder->rank);
    then();
  });
  holder->getImage().then(chosen, scope_.guard([chosen](const platform::Error& e) {
    platform::logLine(std::string("step events: the holder's picture did not load: ") + e.what());
    // A picture that fails to load does not stop the event: eventBitmap_ becomes null, and
    // showEventPicture goes straight on without a fade.
    chosen(nullptr);
  }));
}

void dungeonEventController::showEventPicture(double dy, std::function<void()> then) {
  removeEventPicture();
  if (!eventBitmap_) {
    then();
    return;
  }
  auto bmp = std::make_shared<platform::Bitmap>(eventBitmap_, platform::Bitmap::PixelSnapping::Auto, true);
  // The picture is centred on the 640 x 960 page and raised by dy: at 200 x 300 with a dy of 50 it
  // stands at 220, 280.
  bmp->setPosition(320 - bmp->width() / 2, 480 - bmp->height() / 2 - dy);
  bmp->setAlpha(0);
  momc()->addChild(bmp);
  eventPicture = bmp;
  scope_.tween(*bmp, platform::TweenVars().to("alpha", 1).time(1).transition("easeInQuint").onComplete(
                         scope_.guard([then] { then(); })));
}

void dungeonEventController::tryAction(const std::string& progress) {
  game_.itemBoxClose();
  dungeon_.prevBlock();
  attemptText_ = progress;
  comment(attemptText_);
  attemptTick(1);
}

void dungeonEventController::attemptTick(int tick) {
  // Each tick sets the next one. Ticks 1 to 3 add a dot and tick 4 the exclamation marks, so "A"
  // ends as "A・・・！！！" and the outcome comes about 4 seconds after tryAction.
  scope_.setTimeout(1000, [this, tick] {
    if (tick < 4) {
      attemptText_ += "・";
      comment(attemptText_);
      attemptTick(tick + 1);
      return;
    }
    attemptText_ += "！！！";
    comment(attemptText_);
    // An accident goes before a trap, and a scout before the label of the place: with soldierScout
    // set, a "dungeon" still leads to successScout, not to openBox. With both levels 0 the attempt
    // ends the event.
    if (accidentLevel > 0) {
      dungeon_.prevOpen();
      if (soldierScout) {
        meetings_->successScout();
        game_.itemBoxOpen();
      } else if (questObject_.label == "dungeon") {
        holders_->openBox();
      } else {
        holders_->successNegotiate();
      }
    } else if (trapLevel > 0) {
      traps_->tryCheckLiftTrap();
    } else {
      resetEvents();
    }
  });
}

void dungeonEventController::holderTrap(const std::string& kind) { traps_->addTrapAnimation(kind); }

void dungeonEventController::escape() { traps_->escapeTry(); }

void dungeonEventController::boxBadEventCheck() { holders_->boxBadEventCheck(); }

// An empty counterKey makes the job's name serve as the key.
void dungeonEventController::showStepUpCount(const std::string& job, const std::string& counterKey, double n) {
  stepUp_->show(job, counterKey.empty() ? job : counterKey, n);
}

platform::Promise<double> dungeonEventController::dollGetMoneyAction() { return dollAction(StepRules::DollAction::GetMoney); }
platform::Promise<double> dungeonEventController::dollLostMoneyAction() { return dollAction(StepRules::DollAction::LoseMoney); }
platform::Promise<double> dungeonEventController::dollGetCrystalAction() {
  return dollAction(StepRules::DollAction::GetCrystal);
}
platform::Promise<double> dungeonEventController::dollLostCrystalAction() {
  return dollAction(StepRules::DollAction::LoseCrystal);
}

// Draws an amount from the table for the action and the player's holdings, then sends the matching
// call. The draw happens once, outside send, so a retry asks for the same amount. The promise is
// rejected here only when nobody is signed in; after a failed call it stays pending until a repeat
// succeeds.
platform::Promise<double> dungeonEventController::dollAction(StepRules::DollAction action) {
  using A = StepRules::DollAction;
  if (!Me::my) return platform::Promise<double>::rejected(platform::Error("step events: nobody signed in"));
  const bool money = action == A::GetMoney || action == A::LoseMoney;
  // The holdings as the record keeps them, whole.
  const double held = static_cast<double>(static_cast<int32_t>(money ? Me::my->money : Me::my->numOfCrystals()));
  // A dollSeed of 0 means that no seed is given; another value is passed to the chooser as it is.
  RandomUniformedPercent chooser{dollSeed != 0 ? platform::Value(dollSeed) : platform::Value()};
  const double amount = StepRules::pickOutWithProbDist(StepRules::dollAmounts(action, held), chooser);
  platform::Deferred<double> done;
  auto send = std::make_shared<std::function<void()>>();
  // The function needs itself for the retry. A strong pointer inside it would form a cycle and
  // never be freed, so it holds a weak one, and dollCalls_ keeps the function alive until the
  // reply comes.
  std::weak_ptr<std::function<void()>> again = send;
  *send = [this, action, amount, done, again] {
    platform::Promise<void> call = action == A::GetMoney    ? Me::my->acquireMoney(amount)
                                   : action == A::LoseMoney  ? Me::my->consumeMoney(amount)
                                   : action == A::GetCrystal ? Me::my->acquireCrystals(amount)
                                                             : Me::my->consumeCrystals(amount);
    call.then(scope_.guard([done, amount] { done.resolve(amount); }),
              scope_.guard([this, again](const platform::Error& e) {
                platform::logLine(std::string("step events: the doll's call failed: ") + e.what());
                // The same amount again: a repeat of the request, never a second grant.
                if (auto f = again.lock()) retry([f] { (*f)(); });
              }));
  };
  dollCalls_.push_back(send);
  (*send)();
  return done.promise();
}

}  // namespace qwd
