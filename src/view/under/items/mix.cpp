/*
 * Plays the fusion animation, then hands the page parameters on to the fusion page. Opening
 * creates the movie and its completion watcher and loads the cards; when they arrive, the movie
 * gets its values, the fodder balls are placed, and they fade in one by one before the timeline
 * starts. The watcher's completion event ends the page. The target's id goes last in the request,
 * and the later steps rely on that order.
 */
#include "view/under/items/mix.h"

#include "cevent/AnimationEvent.h"
#include "cevent/endMcEvent.h"
#include "connector/Logger.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/io/LocalKVS.h"
#include "movies/mixMc.h"
#include "platform/display/Library.h"
#include "platform/tween/TweenVars.h"
#include "utils/cardImgController.h"
#include "utils/soundUtil.h"
#include "view/under/items/itemsKit.h"

namespace qwd {

using platform::DisplayObjectContainer;
using platform::Value;

namespace {
// Rings and balls are numbered 0 to 4, and the list names the two ends of that run.
constexpr ChildUse kMovie[] = {{"cardLayer", ChildKind::Container}, {"ballRingMc.waku0", ChildKind::Clip},
                               {"ballRingMc.ball0", ChildKind::Container}, {"ballRingMc.waku4", ChildKind::Clip},
                               {"ballRingMc.ball4", ChildKind::Container}};
constexpr SymbolUse kUses[] = {{"mixPage"}, {"mixMc", kMovie}, {"mixMcLow", kMovie}};
}  // namespace

std::span<const SymbolUse> mix::symbolUses() { return kUses; }

// The caller takes 0 as leaving the ring on the frame it already has.
int mix::ringFrame(const std::string& rarity) {
  static const std::pair<std::string_view, int> frames[] = {{"ESA", 1}, {"N", 2}, {"R", 3}, {"HR", 4}, {"SR", 5}, {"SSR", 6}};
  for (const auto& [r, f] : frames)
    if (rarity == r) return f;
  return 0;
}

mix::mix(Clip clip, dataController* facade, PageShell& game) : PageController(std::move(clip), facade, game) {}

mix::~mix() = default;

// Both movie symbols get the name "mixMc", whichever was created. The picture controller must
// exist before the load, because the reply uses it. Without a facade the movie is shown but
// nothing starts its timeline.
void mix::openContents() {
  params_ = TempStore::getParamsFromPrevPage();
  movie_ = platform::Library::instance().createAs<platform::MovieClip>(TempStore::iPhoneIsNewerThan4s ? "mixMc" : "mixMcLow");
  movie_->setName("mixMc");
  if (auto* m = dynamic_cast<mixMc*>(movie_.get())) {
    m->se = LocalKVS::load(soundUtil::KEY_SE);
  }
  movie_->setPosition(0, 0);
  clip_->addChild(movie_);
  game_.outUpMenu();
  game_.outUnderMenu();
  game_.itemBoxClose();
  watcher_ = std::make_unique<endMcEvent>();
  scope_.own(watcher_->once(AnimationEvent::ANIMATION_COMPLETE, [this](platform::Event&) { ended(); }));
  watcher_->setMc(movie_);
  picture_ = std::make_unique<cardImgController>("power_up");
  if (facade_) load();
}

// Takes at most five fodder ids, skipping entries that are not text, then appends the target.
// Fodder a and b with target t gives a, b, t. A failed load offers this same method as the retry.
void mix::load() {
  std::vector<std::string> ids;
  const Value& list = params_.get("power_selected_list");
  if (list.isList())
    for (const auto& v : list.asList())
      if (v.isText() && ids.size() < 5) ids.push_back(v.asText());
  ids.push_back(params_.get("select_item_id").textOr(""));
  facade_->getCardOwnedObjectByIDs(ids)
      .then(scope_.guard([this](const std::vector<CardOwnedObject>& cards) { prepared(cards); }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("mix", 1, "the cards failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { load(); }));
            }))
      .done();
}

// Expects the cards in the order they were requested: the last is the target and the rest are
// fodder.
void mix::prepared(const std::vector<CardOwnedObject>& cards) {
  const std::string skill = params_.get("skill_up").textOr("none");
  const auto& target = cards.back();
  if (auto* m = dynamic_cast<mixMc*>(movie_.get())) {
    m->repeatNum = params_.get("levelUpNum").numberOr(0);
    m->skill_up = skill == "battle" || skill == "siege";
    if (skill == "battle") m->battle_skill_up = true;
    if (skill == "siege") m->siege_skill_up = true;
    // Only a true flag counts; a number or text under this key leaves the mark off.
    m->excellent = params_.get("excellent").isFlag() && params_.get("excellent").asFlag();
    m->level = target.level;
  }
  auto layer = movie_->childAs<DisplayObjectContainer>("cardLayer");
  layer->setAlpha(0);
  // A picture that fails to compose is ignored, so the movie still plays.
  picture_->addCardImg(itemsKit::holderIn(*layer), itemsKit::sourceOf(target)).otherwise([](const platform::Error&) {});
  auto rings = movie_->childAs<DisplayObjectContainer>("ballRingMc");
  auto& lib = platform::Library::instance();
  // The bound leaves out the target. With three cards, i runs over 0 and 1 and fills waku0, ball0,
  // waku1 and ball1.
  for (size_t i = 0; i + 1 < cards.size(); ++i) {
    const int frame = ringFrame(cards[i].title);
    if (frame > 0) rings->childAs<platform::MovieClip>("waku" + std::to_string(i))->gotoAndStop(frame);
    auto ball = rings->childAs<DisplayObjectContainer>("ball" + std::to_string(i));
    auto mark = lib.create(itemsKit::markOf(cards[i].element));
    mark->setWidth(80);
    mark->setHeight(80);
    mark->setPosition(0, 0);
    ball->addChild(mark);
    ball->setAlpha(0);
    balls_.push_back(ball);
  }
  fadeBall(0);
}

// Each finished fade starts the next, and the step past the last ball starts the movie. Two balls
// take about one second; with no fodder the movie starts at once.
void mix::fadeBall(size_t i) {
  if (i >= balls_.size()) {
    started_ = true;
    movie_->gotoAndPlay("start");
    return;
  }
  scope_.tween(*balls_[i], platform::TweenVars()
                               .to("alpha", 1)
                               .time(kBallFadeSeconds)
                               .transition("linear")
                               .onComplete(scope_.guard([this, i] { fadeBall(i + 1); })));
}

// Brings back the menus and item box that opening put away. The received parameters travel on with
// one flag added, so the next page still gets the original selection.
void mix::ended() {
  watcher_->clear();
  game_.inUpMenu();
  game_.inUnderMenuWithSoundReset();
  game_.itemBoxOpen();
  params_.set("completedMixup", true);
  TempStore::setParamsForNextPage(params_);
  game_.autoPageChange(Pages::powerup);
}

// The pointers are tested because the page may close before they were all created. The balls are
// children of the movie, so removing it takes them off the screen.
void mix::closeContents() {
  if (watcher_) watcher_->clear();
  watcher_.reset();
  if (picture_) picture_->deleteAllCardImg();
  if (movie_) movie_->removeFromParent();
  movie_.reset();
  balls_.clear();
}

}  // namespace qwd
