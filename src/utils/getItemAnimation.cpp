/*
 * Shows gained items by spinning a picture or a set of cards into a target, then clearing it away
 * and calling a continuation. `setup` and `setupCards` start a run at once or queue it in
 * `waiting_` while `running_` is set, so that runs never overlap and can share `sprite_`,
 * `target_` and `badge_`. `runItem` and `runCards` chain their tweens through completion callbacks
 * guarded by `scope_`. Both end in `finish`, which frees the state, calls the continuation and
 * starts the next queued run.
 */
#include "utils/getItemAnimation.h"

#include <algorithm>

#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/soundUtil.h"

namespace qwd {

using platform::TweenVars;

namespace {
constexpr ChildUse kBadge[] = {{"num", ChildKind::Text}};
// The symbols created below by name; only the count badge needs a named child, the text field
// `num`.
constexpr SymbolUse kUses[] = {{"getItemNumberMc", kBadge}, {"itemBack", {}}, {"itemPlateName", {}}};

// A whole count prints without decimals, so 3 gives "3", while 2.5 gives "2.500000".
std::string countText(double count) {
  const auto n = static_cast<long long>(count);
  return static_cast<double>(n) == count ? std::to_string(n) : std::to_string(count);
}
}  // namespace

std::span<const SymbolUse> getItemAnimation::symbolUses() { return kUses; }

// The back is added first so that it lies beneath the picture, which is inset by 5; the name plate
// goes on last, above both, and is left out when the name is empty.
std::shared_ptr<platform::Sprite> getItemAnimation::onPlate(std::shared_ptr<platform::DisplayObject> detail,
                                                            const std::string& name) {
  auto holder = std::make_shared<platform::Sprite>();
  holder->addChild(platform::Library::instance().create("itemBack"));
  detail->setPosition(5, 5);
  holder->addChild(std::move(detail));
  if (!name.empty()) {
    auto plate = platform::Library::instance().createAs<platform::TextField>("itemPlateName");
    plate->setMouseEnabled(false);
    plate->setPosition(5, 240);
    plate->setText(name);
    holder->addChild(plate);
  }
  return holder;
}

getItemAnimation::getItemAnimation() : sound_(std::make_unique<soundUtil>()) {}

// The scope ends first so that no completion callback can reach the members being torn down.
// Queued starts hold `this` and are dropped unrun, so their continuations are not called, nor is
// that of a run cut short here.
getItemAnimation::~getItemAnimation() {
  scope_.end();
  waiting_.clear();
  if (sprite_) {
    platform::removeTweens(*sprite_);
    sprite_->removeFromParent();
  }
  badge_.deleteBmp();
}

void getItemAnimation::setup(std::shared_ptr<platform::DisplayObjectContainer> target,
                             std::shared_ptr<platform::DisplayObject> picture, double count, Continuation continuation,
                             platform::Value::List args) {
  // The arguments move into the closure because the run may start long after this call returns.
  // The closure is mutable so that it can move them on to `runItem`, which makes it good for one
  // call only.
  auto start = [this, target = std::move(target), picture = std::move(picture), count,
                continuation = std::move(continuation), args = std::move(args)]() mutable {
    runItem(std::move(target), std::move(picture), count, std::move(continuation), std::move(args));
  };
  if (running_) waiting_.push_back(std::move(start));
  else start();
}

void getItemAnimation::setupCards(std::shared_ptr<platform::DisplayObjectContainer> target,
                                  std::vector<std::shared_ptr<platform::DisplayObject>>& cards, double count,
                                  Continuation continuation, platform::Value::List args) {
  // The cards are taken over at once, even when the run has to wait: the caller's vector keeps its
  // length, but its entries become null, so he can't reuse a card that is due to be shown.
  std::vector<std::shared_ptr<platform::DisplayObject>> taken = cards;
  std::fill(cards.begin(), cards.end(), nullptr);
  auto start = [this, target = std::move(target), taken = std::move(taken), count,
                continuation = std::move(continuation), args = std::move(args)]() mutable {
    runCards(std::move(target), std::move(taken), count, std::move(continuation), std::move(args));
  };
  if (running_) waiting_.push_back(std::move(start));
  else start();
}

void getItemAnimation::runItem(std::shared_ptr<platform::DisplayObjectContainer> target,
                               std::shared_ptr<platform::DisplayObject> picture, double count,
                               Continuation continuation, platform::Value::List args) {
  running_ = true;
  target_ = std::move(target);
  picture_ = std::move(picture);
  sprite_ = std::make_shared<platform::Sprite>();
  sprite_->setName("getItemSprite");
  sprite_->setMouseEnabled(false);
  sprite_->setMouseChildren(false);
  sprite_->addChild(picture_);
  // The size is measured before the badge goes in, so the badge cannot change where the picture is
  // placed.
  const double w = picture_->width(), h = picture_->height();
  if (count > 1) {
    // The badge is added as a child of the picture, so a picture that is not a container shows no
    // count.
    if (auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(picture_.get())) {
      auto mc = platform::Library::instance().createAs<platform::MovieClip>("getItemNumberMc");
      mc->childAs<platform::TextField>("num")->setText(countText(count));
      auto badge = badge_.convertToBmp(mc);
      badge->setName("countBadge");
      badge->setPosition((w - badge->width()) / 2, (h - badge->height()) / 2);
      holder->addChild(badge);
    }
  }
  // This puts the picture's centre on the sprite's origin, so the sprite turns about the middle of
  // the picture.
  picture_->setPosition(-w / 2, -h / 2);
  // The target's size without the sprite, which reaches above it.
  const double targetW = target_->width(), targetH = target_->height();
  sprite_->setPosition(targetW / 2 - w / 4, START_Y);
  target_->addChild(sprite_);
  if (!args.empty() && args.front().isRecord() && args.front().asRecord().has("height"))
    offset_ = args.front()["height"].numberOr(0);
  // The callbacks hold their own pointer to the sprite, so it outlives the reset of `sprite_` in
  // `finish`.
  auto sprite = sprite_;
  // First the sprite drops and turns for 2 s, then the sound plays and it fades out along z for
  // another 2 s. With a target height of 600, a picture height of 200 and `offset_` 0, the drop
  // ends at y = 300 - 200 = 100.
  scope_.tween(*sprite, TweenVars()
                            .to("y", targetH / 2 - h + offset_)
                            .to("rotationY", TURNS)
                            .time(2)
                            .transition("easeOutQuint")
                            .onComplete(scope_.guard([this, sprite, continuation, args] {
                              platform::removeTweens(*sprite);
                              sound_->setSoundByName(SOUND);
                              scope_.tween(*sprite, TweenVars()
                                                        .to("z", FLY_Z)
                                                        .to("alpha", 0)
                                                        .time(2)
                                                        .transition("easeOutQuint")
                                                        .onComplete(scope_.guard([this, sprite, continuation, args] {
                                                          platform::removeTweens(*sprite);
                                                          // The picture leaves the sprite before `finish`
                                                          // runs, so the continuation receives it without a
                                                          // parent and can place it elsewhere.
                                                          picture_->removeFromParent();
                                                          sprite->removeFromParent();
                                                          badge_.deleteBmp();
                                                          finish(continuation, args);
                                                        })));
                            })));
}

void getItemAnimation::runCards(std::shared_ptr<platform::DisplayObjectContainer> target,
                                std::vector<std::shared_ptr<platform::DisplayObject>> cards, double count,
                                Continuation continuation, platform::Value::List args) {
  running_ = true;
  target_ = std::move(target);
  // A negative count gives 0 and a count beyond the list stops at its end. A null entry uses up
  // its place: count 3 over a, null, b, c shows a and b.
  const size_t wanted = std::min(cards.size(), static_cast<size_t>(std::max(0.0, count)));
  cards_.clear();
  for (size_t i = 0; i < wanted; ++i)
    if (cards[i]) cards_.push_back(cards[i]);
  const size_t n = cards_.size();
  sprite_ = std::make_shared<platform::Sprite>();
  sprite_->setName("getItemSprite");
  sprite_->setMouseEnabled(false);
  sprite_->setMouseChildren(false);
  double h = 0;
  for (auto& card : cards_) {
    sprite_->addChild(card);
    card->setPosition(-card->width() / 2, -card->height() / 2);
    // The height of the last card decides where the sprite stops; without cards it stays 0.
    h = card->height();
  }
  const double targetW = target_->width(), targetH = target_->height();
  sprite_->setPosition(targetW / 2, START_Y);
  target_->addChild(sprite_);
  auto sprite = sprite_;
  // The steps are built backwards, `end`, then `fade`, then `fan`, because each closure captures
  // the one that runs after it.
  auto end = [this, sprite, continuation, args] {
    for (auto& card : cards_) card->removeFromParent();
    cards_.clear();
    sprite->removeFromParent();
    finish(continuation, args);
  };
  auto fade = [this, n, end] {
    // Without cards there is no last tween to carry the callback, so the chain must move on
    // directly or the run would never finish.
    if (n == 0) return end();
    for (size_t i = 0; i < n; ++i) {
      TweenVars v = TweenVars().to("alpha", 0).time(1).delay(1).transition("easeOutQuint");
      // The tweens share one length and delay, so the last card's callback alone is enough to mark
      // the end of the step for the whole set.
      if (i + 1 == n) v.onComplete(scope_.guard(end));
      scope_.tween(*cards_[i], v);
    }
  };
  auto fan = [this, n, fade] {
    if (n == 0) return fade();
    for (size_t i = 0; i < n; ++i) {
      TweenVars v = TweenVars().to("rotation", fanAngle(i, n)).time(1).transition("easeOutQuint");
      if (i + 1 == n) v.onComplete(scope_.guard(fade));
      scope_.tween(*cards_[i], v);
    }
  };
  scope_.tween(*sprite, TweenVars()
                            .to("y", targetH / 2 - h + offset_)
                            .to("rotationY", TURNS)
                            .time(1.5)
                            .transition("easeOutQuint")
                            .onComplete(scope_.guard([this, sprite, fan] {
                              platform::removeTweens(*sprite);
                              sound_->setSoundByName(SOUND);
                              // The target alpha is 1, unlike in `runItem`: the sprite has to stay
                              // visible, since the cards still fan out and then fade one by one
                              // inside it.
                              scope_.tween(*sprite, TweenVars()
                                                        .to("z", FLY_Z)
                                                        .to("alpha", 1)
                                                        .time(1.5)
                                                        .transition("easeOutQuint")
                                                        .onComplete(scope_.guard([sprite, fan] {
                                                          platform::removeTweens(*sprite);
                                                          fan();
                                                        })));
                            })));
}

// The members are released before the continuation is called, because the continuation may call
// `setup` and fill them again.
void getItemAnimation::finish(const Continuation& continuation, const platform::Value::List& args) {
  sprite_.reset();
  picture_.reset();
  target_.reset();
  // With the flag down, a `setup` made by the continuation starts at once, ahead of the runs
  // already queued.
  running_ = false;
  if (continuation) continuation(args);
  // The flag is tested again for that case: if the continuation started a run, the queue waits for
  // the `finish` of that one. The entry is taken off the queue before it is called, so it cannot
  // run twice.
  if (!running_ && !waiting_.empty()) {
    auto next = std::move(waiting_.front());
    waiting_.pop_front();
    next();
  }
}

}  // namespace qwd
