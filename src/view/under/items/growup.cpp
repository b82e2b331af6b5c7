/*
 * Plays the promotion movie with the promoted card in it, then settles the promotion tasks and
 * goes on to the card picker. The end of the animation, reported by the watcher, drives the second
 * half. The page parameters are kept unchanged from opening to leaving, so the picker receives
 * what this page was given.
 */
#include "view/under/items/growup.h"

#include "cevent/AnimationEvent.h"
#include "cevent/endMcEvent.h"
#include "connector/Logger.h"
#include "controllers/TaskProcessor.h"
#include "models/TempStore.h"
#include "models/consts/LogicToJudge.h"
#include "models/dataController.h"
#include "models/io/LocalKVS.h"
#include "movies/kakuseiMc.h"
#include "platform/display/Library.h"
#include "utils/cardImgController.h"
#include "utils/soundUtil.h"
#include "view/under/items/itemsKit.h"

namespace qwd {

namespace {
constexpr ChildUse kMovie[] = {{"cardLayer", ChildKind::Container}};
// Both movies need the same `cardLayer`, because the choice between them is made at run time and
// the code after it treats them alike.
constexpr SymbolUse kUses[] = {{"growupMc"}, {"kakuseiMc", kMovie}, {"kakuseiMcLow", kMovie}};
}  // namespace

std::span<const SymbolUse> growup::symbolUses() { return kUses; }

growup::growup(Clip clip, dataController* facade, PageShell& game) : PageController(std::move(clip), facade, game) {}

growup::~growup() = default;

void growup::openContents() {
  params_ = TempStore::getParamsFromPrevPage();
  game_.outUnderMenu();
  movie_ = platform::Library::instance().createAs<platform::MovieClip>(TempStore::iPhoneIsNewerThan4s ? "kakuseiMc" : "kakuseiMcLow");
  // Either variant gets the same instance name.
  movie_->setName("kakuseiMc");
  if (auto* m = dynamic_cast<SoundMovie*>(movie_.get())) m->se = LocalKVS::load(soundUtil::KEY_SE);
  movie_->setPosition(0, 0);
  clip_->addChild(movie_);
  watcher_ = std::make_unique<endMcEvent>();
  // The listener is in place before the watcher receives the movie, so the end can't be reported
  // while nobody listens.
  scope_.own(watcher_->once(AnimationEvent::ANIMATION_COMPLETE, [this](platform::Event&) { ended(); }));
  watcher_->setMc(movie_);
  game_.itemBoxClose();
  // Without a facade there is no card to fetch and no task to settle, and "start" is not triggered
  // from here.
  if (!facade_) return;
  processor_ = std::make_unique<TaskProcessor>(*facade_, game_);
  picture_ = std::make_unique<cardImgController>("evo");
  auto layer = movie_->childAs<platform::DisplayObjectContainer>("cardLayer");
  layer->setAlpha(0);
  // `select_item_obj` wins over `select_item_id`. The movie starts once this lookup settles,
  // whether it succeeded or failed, and it doesn't wait for the picture to finish drawing.
  facade_->getCardOwnedObjectByID(params_.get("select_item_obj").textOr(params_.get("select_item_id").textOr("")))
      .then(scope_.guard([this, layer](const CardOwnedObject& card) {
              picture_->addCardImg(itemsKit::holderIn(*layer), itemsKit::sourceOf(card)).otherwise([](const platform::Error&) {});
            }),
            scope_.guard([](const platform::Error& e) {
              Logger::log("growup", 1, "the promoted card failed: " + e.message());
            }))
      .always(scope_.guard([this] { movie_->gotoAndPlay("start"); }))
      .done();
}

// Runs once, at the end of the animation. It brings back the menu and the item box that
// `openContents` put away, and changes the page only after the tasks have been settled and shown.
void growup::ended() {
  watcher_->clear();
  game_.inUnderMenuWithSoundReset();
  game_.itemBoxOpen();
  const std::vector<std::string> logics = {LogicToJudge::promotionStatus};
  processor_->finalizeTasksAndShow(logics)
      .then(scope_.guard([this] {
        TempStore::setParamsForNextPage(params_);
        game_.autoPageChange(Pages::select_list);
      }))
      .done();
}

// Also works if the movie is still running: the watcher goes first, then the movie leaves the clip
// it was added to.
void growup::closeContents() {
  if (watcher_) watcher_->clear();
  watcher_.reset();
  if (picture_) picture_->deleteAllCardImg();
  if (movie_) movie_->removeFromParent();
  movie_.reset();
}

}  // namespace qwd
