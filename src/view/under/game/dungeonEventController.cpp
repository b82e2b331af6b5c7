#include "view/under/game/dungeonEventController.h"

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/statics/ItemHolder.h"
#include "platform/core/Error.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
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

}  // namespace qwd
