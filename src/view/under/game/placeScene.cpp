/*
 * Assembles the parts a place page shares and keeps them working together: the event player talks
 * through the comment box, and both draw into the page's clip or the menu layer. Set-up happens in
 * the constructor; menu, picture and event are started separately, and closing takes them down
 * while the object itself stays.
 */
#include "view/under/game/placeScene.h"

#include "models/dataController.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "utils/commentUtil.h"
#include "view/setup/PageShell.h"
#include "view/under/game/gameMenuController.h"
#include "view/up/PageWiring.h"

namespace qwd {

placeScene::placeScene(platform::CallbackScope& scope, std::shared_ptr<platform::MovieClip> clip,
                       dataController* facade, PageShell& game, const Setting& setting,
                       EventProcessor::Handlers handlers)
    : scope_(scope), clip_(std::move(clip)), facade_(facade), game_(game), setting_(setting) {
  std::shared_ptr<platform::DisplayObjectContainer> dialogs = clip_;
  if (setting_.dialogsOverMenus) dialogs = game_.menuLayer();
  // The comment box must exist before the event player, which is given a reference to it. The
  // members are declared in the same order, so the player is also destroyed first.
  comment_ = std::make_unique<commentUtil>(dialogs, &game_);
  events_ = std::make_unique<EventProcessor>(scope_, clip_, facade_, game_, *comment_, room(), setting_.sceneName,
                                             std::move(handlers), setting_.sceneComment);
}

placeScene::~placeScene() = default;

std::shared_ptr<platform::DisplayObjectContainer> placeScene::room() const {
  return clip_->childAs<platform::DisplayObjectContainer>(setting_.room);
}

void placeScene::standOnMenu(const PlaceObject& place) {
  menu_ = gameMenuController::standOn(*clip_, facade_, game_, place, setting_.menuMark);
}

void placeScene::showPicture(const std::shared_ptr<Image>& image, const std::string& what,
                             std::function<void()> shown) {
  PageWiring::backPicture(scope_, image, room(), what,
                          [this, shown = std::move(shown)](std::shared_ptr<platform::Bitmap> picture) {
                            // The picture is stored before `shown` runs, so that a close from then
                            // on finds it. `shown` is called without a check and must not be
                            // empty.
                            picture_ = std::move(picture);
                            shown();
                          });
}

void placeScene::showPicture(const std::string& symbol) {
  picture_ = platform::Library::instance().createAs<platform::Bitmap>(symbol);
  picture_->setSmoothing(true);
  room()->addChild(picture_);
}

void placeScene::runEvent() {
  if (setting_.menuAfterEvent)
    scope_.on(*events_, EventProcessor::EVENT_COMPLETE, [this](platform::Event&) {
      rebuildMenu();
      // The scene does not stand empty once its event is over: whoever is
      // due next (the bar keeper, the support character, the next story)
      // comes on.
      events_->run();
    });
  events_->run();
}

void placeScene::rebuildMenu() {
  // A page that has not called standOnMenu has no menu to set up anew.
  if (!menu_) return;
  menu_->deleteBtn();
  auto under = clip_->childAs<platform::DisplayObjectContainer>("under");
  // Asks the facade for the current place again instead of keeping the first one, as an event may
  // have changed it.
  menu_->settingBtn(under, facade_->currentPlaceObject(), setting_.menuMark);
}

void placeScene::close() {
  // The event player stops first because it speaks through the comment box closed next. Both
  // objects stay allocated, so comment() and events() can still be used afterwards.
  events_->dispose();
  comment_->closeCommentWindow();
  if (picture_) picture_->removeFromParent();
  picture_.reset();
  if (menu_) menu_->deleteBtn(true);
}

}  // namespace qwd
