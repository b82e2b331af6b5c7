#include "view/under/game/dungeonEventController.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/ItemHolder.h"
#include "platform/core/Error.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/random/RandomUniformedPercent.h"
#include "utils/soundUtil.h"
#include "view/setup/PageShell.h"
#include "view/under/game/game_dungeons.h"

namespace qwd {

dungeonEventController::dungeonEventController(PageShell& game, std::shared_ptr<platform::MovieClip> base,
                                               dataController* dc, game_dungeons& dungeon,
                                               std::shared_ptr<platform::MovieClip> dcmc, soundUtil& sound_util,
                                               TaskProcessor* taskProcessor)
    : game_(game),
      base_(std::move(base)),
      dc_(dc),
      dungeon_(dungeon),
      dcmc_(std::move(dcmc)),
      sound_(sound_util),
      taskProcessor_(taskProcessor) {
  if (dc_) questObject_ = dc_->currentPlaceObject();
}

dungeonEventController::~dungeonEventController() { deleteItems(); }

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
                                   game_.autoPageChange(5, "normal", "game");
                                 })));
}

void dungeonEventController::meetEnWithPartySIDOfEnemy() {
  game_.itemBoxOpen();
  std::optional<std::string> party;
  if (selectedHolder && selectedHolder->itemHolder) party = selectedHolder->itemHolder->getPartySIDOfEnemiesAsPunishment();
  if (party) TempStore::setParamsForNextPage(platform::Record{{"partySIDOfEnemy", *party}});
  meetEn();
}

void dungeonEventController::endQuietly() { dungeon_.restartGs(); }

void dungeonEventController::hitBox() { endQuietly(); }
void dungeonEventController::hitTraveler() { endQuietly(); }
void dungeonEventController::hitWalker() { endQuietly(); }
void dungeonEventController::hitTrap() { endQuietly(); }
void dungeonEventController::poisonDamage(double) {}

void dungeonEventController::deleteItems() {
  scope_.end();
  if (flashLayer_) flashLayer_->removeFromParent();
  flashLayer_.reset();
}

namespace {

// The doll's amounts and their weights; a negative amount is "all held".
struct DollDraw {
  std::vector<double> amounts;
  std::vector<double> weights;
};
const DollDraw kGetMoney{{500, 1000, 3000, 100000}, {80, 15, 4, 1}};
const DollDraw kLoseMoney{{500, 1000, -1}, {80, 15, 5}};
const DollDraw kGetCrystals{{100, 500, 1000, 50000}, {80, 15, 4, 1}};
const DollDraw kLoseCrystals{{100, 500, -1}, {80, 15, 5}};

double dollAmount(const DollDraw& draw, double held) {
  RandomUniformedPercent chooser;
  const size_t index = static_cast<size_t>(chooser.get(draw.weights).value_or(0));
  const double amount = draw.amounts.at(std::min(index, draw.amounts.size() - 1));
  // The holdings are read as signed 32-bit whole numbers.
  const double whole = static_cast<double>(static_cast<int32_t>(std::max(0.0, std::min(held, 2147483647.0))));
  return amount < 0 ? whole : std::min(amount, whole);
}

platform::Promise<double> sendAmount(platform::Promise<void> call, double amount) {
  return call.then([amount] { return amount; });
}

platform::Promise<double> nobody() { return platform::Promise<double>::rejected(platform::Error("nobody is signed in")); }

}  // namespace

platform::Promise<double> dungeonEventController::dollGetMoneyAction() {
  if (!Me::my) return nobody();
  const double amount = dollAmount(kGetMoney, 2147483647.0);
  return sendAmount(Me::my->acquireMoney(amount), amount);
}

platform::Promise<double> dungeonEventController::dollLostMoneyAction() {
  if (!Me::my) return nobody();
  const double amount = dollAmount(kLoseMoney, Me::my->money);
  return sendAmount(Me::my->consumeMoney(amount), amount);
}

platform::Promise<double> dungeonEventController::dollGetCrystalAction() {
  if (!Me::my) return nobody();
  const double amount = dollAmount(kGetCrystals, 2147483647.0);
  return sendAmount(Me::my->acquireCrystals(amount), amount);
}

platform::Promise<double> dungeonEventController::dollLostCrystalAction() {
  if (!Me::my) return nobody();
  const double amount = dollAmount(kLoseCrystals, Me::my->numOfCrystals());
  return sendAmount(Me::my->consumeCrystals(amount), amount);
}

}  // namespace qwd
