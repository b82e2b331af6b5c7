/*
 * Shows the outcome of a card draw in one of two modes chosen by setCardNum. A single card is
 * asked for through dataController and filled in when the promise resolves; more cards slide past
 * in a chain of tweens where each completion starts the next. Only the end of that chain sets
 * browsing_, which opens the swipe and arrow handlers, and both of these go through turn. The
 * shared index_ picks the strip's position, the visible arrows and the comment text.
 */
#include "view/under/tutorial/assets/Scene3GachaResult.h"

#include <algorithm>
#include <cmath>

#include "models/app/CardOwnedObject.h"
#include "models/dataController.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"
#include "utils/GameShell.h"
#include "utils/cardImgController.h"
#include "utils/soundUtil.h"
#include "view/under/tutorial/TutorialShell.h"
#include "view/under/tutorial/event/TutorialTouchEventType.h"

namespace qwd {

namespace {
constexpr double kCommentFrom = 1200;
constexpr double kCommentTo = 760;
constexpr double kCommentSeconds = 1.5;
constexpr const char* kWanderer = "さすらいの兵士。各地域のどこかに属している。";

void setText(const platform::DisplayObjectContainer& root, std::string_view path, const std::string& text) {
  if (auto tf = std::dynamic_pointer_cast<platform::TextField>(root.findChild(path))) tf->setText(text);
}
}  // namespace

const std::array<const char*, Scene3GachaResult::kMaxCards> Scene3GachaResult::kComments = {
    "下級貴族の若き騎士。父の後を追って王国に仕える。",
    "山育ちの若き弓使い。すばしこい獲物を狩って腕を磨いた。",
    "病の両親のために修行を積む若き剣士。",
    "自分だけの魔法を夢見る、勝ち気な魔法使いの少女。",
    kWanderer, kWanderer, kWanderer, kWanderer, kWanderer, kWanderer,
};

Scene3GachaResult::Scene3GachaResult(std::shared_ptr<const platform::Symbol> symbol)
    : platform::MovieClip(std::move(symbol)) {
  if (auto cards = findChild("cards_mc"))
    press_ = cards->addEventListener(TutorialTouchEventType::TOUCH_BEGIN,
                                     [this](platform::Event& e) { pressed(static_cast<platform::PointerEvent&>(e)); });
  for (auto [name, step, handle] : {std::tuple{"leftNav_mc", TURN_LEFT, &left_}, std::tuple{"rightNav_mc", TURN_RIGHT, &right_}}) {
    auto arrow = findChild(name);
    if (!arrow) continue;
    arrow->setVisible(false);
    *handle = arrow->addEventListener(TutorialTouchEventType::TOUCH_TAP, [this, step = step](platform::Event&) {
      // Taps count only once the slide is over, so turn does not compete with the slide's tweens
      // for the strip's x.
      if (!browsing_) return;
      soundUtil().setSound();
      turn(step);
    });
  }
}

Scene3GachaResult::~Scene3GachaResult() = default;

void Scene3GachaResult::placed() {
  if (auto* scene = dynamic_cast<platform::MovieClip*>(parent())) scene->stop();
}

void Scene3GachaResult::setParameter(const std::string& key, const platform::Value& value) {
  // A cardNum that is not a number reads as 0, which setCardNum raises to 1, so it starts the real
  // draw.
  if (key == "cardNum") setCardNum(static_cast<int>(value.numberOr(0)));
  else if (key == "frame") setFrame(value.isText() ? value.asText() : value.toText());
  else platform::MovieClip::setParameter(key, value);
}

std::shared_ptr<platform::MovieClip> Scene3GachaResult::strip() const {
  return std::dynamic_pointer_cast<platform::MovieClip>(findChild("cards_mc"));
}

void Scene3GachaResult::setCardNum(int n) {
  // The comment texts bound a strip to ten cards.
  cardNum_ = std::clamp(n, 1, kMaxCards);
  auto cards = strip();
  if (cardNum_ == 1) {
    if (cards) cards->gotoAndStop(1);
    askDraw();
    return;
  }
  if (cards) cards->gotoAndStop(2);
  index_ = 0;
  // The label frame_ is read only when the slide ends, so it may be set after cardNum.
  slideStep();
}

void Scene3GachaResult::askDraw() {
  auto* dc = dataController::getInstance();
  if (!dc) return;
  // The retry runs askDraw again from the top, so a second failure opens the dialog again; with no
  // current shell nothing is shown.
  auto retry = scope_.guard([this](const platform::Error&) {
    if (auto* shell = TutorialShell::current()) shell->loadingOut(scope_.guard([this] { askDraw(); }));
  });
  platform::Promise<CardOwnedObject> draw;
  // Only a failure that arrives through the promise leads to the retry dialog; an error thrown at
  // once is logged and ends the request.
  try {
    draw = dc->tryGachaTutorial();
  } catch (const platform::Error& e) {
    // No signed-in player or no leader: nothing to draw for.
    platform::logLine(std::string("Scene3GachaResult: ") + e.what());
    return;
  }
  draw.then(scope_.guard([this](const CardOwnedObject& card) { showDrawn(card); })).otherwise(retry);
}

void Scene3GachaResult::showDrawn(const CardOwnedObject& card) {
  auto cards = strip();
  if (!cards) return;
  setText(*cards, "card.card_title", card.name_id);
  setText(*cards, "card.stars", card.stars);
  if (auto back = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(cards->findChild("card.back"))) {
    cic_ = std::make_unique<cardImgController>("gacha");
    cardImgSource source = cardImgSource::fromCardObject(card);
    // A picture that cannot be composed leaves the card's back plain.
    cic_->addCardImg(back, source).otherwise([](const platform::Error&) {});
  }
  riseComment(card.detail_text);
}

void Scene3GachaResult::slideStep() {
  soundUtil().setSound();
  auto cards = strip();
  if (!cards) return;
  const bool first = index_ == 0;
  // Card i rests at 44 - 550 * i: index 0 goes to x 44, index 1 to -506 and index 2 to -1056.
  scope_.tween(*cards, platform::TweenVars()
                           .to("x", stripX(index_))
                           .delay(first ? 2 : 0)
                           .time(first ? 0.1 : 0.8)
                           .onComplete(scope_.guard([this] {
                             ++index_;
                             if (index_ < cardNum_) slideStep();
                             else slideEnded();
                           })));
}

void Scene3GachaResult::slideEnded() {
  browsing_ = true;
  // The last completion leaves index_ equal to cardNum_; with ten cards that would read past the
  // end of kComments, so it steps back to the last card first.
  index_ = cardNum_ - 1;
  updateArrows();
  riseComment(kComments[index_]);
  if (onAnimationComplete) {
    onAnimationComplete();
  } else if (!frame_.empty()) {
    if (auto* scene = dynamic_cast<platform::MovieClip*>(parent())) scene->gotoAndPlay(frame_);
  }
}

void Scene3GachaResult::riseComment(const std::string& text) {
  auto window = std::dynamic_pointer_cast<platform::MovieClip>(findChild("commentWindow"));
  if (!window) return;
  if (window->hasLabel("left")) window->gotoAndStop("left");
  setComment(text);
  // The window is put back at its start each time, so it rises the full 440 px even if it already
  // stood at 760.
  window->setY(kCommentFrom);
  scope_.tween(*window, platform::TweenVars().to("y", kCommentTo).time(kCommentSeconds));
}

void Scene3GachaResult::setComment(const std::string& text) { setText(*this, "commentWindow.comment", text); }

void Scene3GachaResult::pressed(const platform::PointerEvent& e) {
  if (!browsing_) return;
  pressX_ = e.stageX();
  // While a press is being followed, a new one only moves the reference point and adds no
  // listener.
  if (following_) return;
  auto* s = stage();
  if (!s) return;
  following_ = true;
  move_ = s->addEventListener(TutorialTouchEventType::TOUCH_MOVE,
                              [this](platform::Event& ev) { moved(static_cast<platform::PointerEvent&>(ev)); });
}

void Scene3GachaResult::moved(const platform::PointerEvent& e) {
  const double d = pressX_ - e.stageX();
  // Small moves shift the reference point, so one report alone must cover the distance: 300 to 295
  // turns nothing, then 295 to 280 gives d 15 and the next card.
  if (std::abs(d) < kSwipe) {
    pressX_ = e.stageX();
    return;
  }
  // Dropping the listener before turning limits one press to one card.
  following_ = false;
  move_ = {};
  turn(d > 0 ? TURN_RIGHT : TURN_LEFT);
}

void Scene3GachaResult::turn(int step) {
  // The clamp holds the ends: with 3 cards, turning right at index 2 stays at 2.
  index_ = std::clamp(index_ + step, 0, cardNum_ - 1);
  updateArrows();
  if (auto cards = strip()) scope_.tween(*cards, platform::TweenVars().to("x", stripX(index_)).time(1));
}

void Scene3GachaResult::updateArrows() {
  auto left = findChild("leftNav_mc");
  auto right = findChild("rightNav_mc");
  if (cardNum_ <= 1) {
    if (left) left->setVisible(false);
    if (right) right->setVisible(false);
    return;
  }
  if (left) left->setVisible(index_ > 0);
  if (right) right->setVisible(index_ < cardNum_ - 1);
  // After a turn the text changes at once, before the strip arrives. The single-card case has
  // returned above, so the drawn card's own text is not overwritten.
  setComment(kComments[index_]);
}

}  // namespace qwd
