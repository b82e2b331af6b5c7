/*
 * Arranges the cards on a ring from one number, the tweened ratio, and derives position, size,
 * drawing order and selection from it. A turn clears the selection, lays the cards out at each
 * tween update, and at its end lays them out once more, picks the topmost child and reports. The
 * SP figures are kept in no field: the width of each gauge bar is the value.
 */
#include "view/under/tutorial/lesson/Scene5Cards.h"

#include <algorithm>
#include <cmath>

#include "models/dataController.h"
#include "platform/tween/TweenVars.h"
#include "utils/cardImgController.h"
#include "utils/soundUtil.h"

namespace qwd {

namespace {
void showGauge(platform::MovieClip& card, const char* label) {
  for (const char* part : {"sp_mc.gauge", "sp_mc.back"})
    if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(card.findChild(part)); clip && clip->hasLabel(label))
      clip->gotoAndStop(label);
}
}  // namespace

// The cosine is 1 at the front and -1 at the back, and y rises with it from -80 to 0. Both
// formulas give -30 at cosine 0, so a card does not jump between them. At ratio 0, card 0 stands
// at (0, 0) with scale 1, and card 1, at 72 degrees, at about (119, -14) with scale 0.83.
Scene5Cards::Place Scene5Cards::layoutOf(double ratio, int i) {
  const double theta = ratio + i * kStep;
  const double c = std::cos(theta);
  const double y = c > 0 ? -30 + 30 * c * (2 - std::abs(c)) : -30 + 50 * c;
  return {125 * std::sin(theta), y, 0.75 + 0.25 * c};
}

Scene5Cards::Scene5Cards(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  for (int i = 0; i < kCards; ++i) {
    auto c = card(i);
    if (!c) continue;
    if (i == 0) drawInto(c);
    if (i == 1)
      if (auto bar = spBar(1)) bar->setWidth(kSpStart);
    c->gotoAndStop(i + 1);
  }
  layout();
  turned();
}

Scene5Cards::~Scene5Cards() = default;

void Scene5Cards::drawInto(const std::shared_ptr<platform::MovieClip>& c0) {
  auto* dc = dataController::getInstance();
  if (!dc) return;
  std::weak_ptr<platform::MovieClip> target = c0;
  auto show = scope_.guard([this, target](const CardOwnedObject& drawn) {
    auto card = target.lock();
    auto thum = card ? std::dynamic_pointer_cast<platform::DisplayObjectContainer>(card->findChild("thum")) : nullptr;
    if (!thum) return;
    cic_ = std::make_unique<cardImgController>("thum_battle");
    cardImgSource source = cardImgSource::fromCardObject(drawn);
    // A picture that cannot be composed leaves the thumbnail empty.
    cic_->addCardImg(thum, source).otherwise([](const platform::Error&) {});
  });
  // A failed draw can show up as a throw from the call itself or through otherwise, so both are
  // handled.
  try {
    dc->tryGachaTutorial().then(show).otherwise([](const platform::Error&) {});
  } catch (const platform::Error&) {
    // No player to draw for: the thumbnail stays empty.
  }
}

std::shared_ptr<platform::MovieClip> Scene5Cards::card(int i) const {
  return std::dynamic_pointer_cast<platform::MovieClip>(getChildByName(std::string("c").append(std::to_string(i))));
}

std::shared_ptr<platform::DisplayObject> Scene5Cards::spBar(int i) const {
  auto c = card(i);
  return c ? c->findChild("sp_mc.gauge") : nullptr;
}

double Scene5Cards::sp(int i) const {
  auto bar = spBar(i);
  return bar ? bar->width() : 0;
}

void Scene5Cards::layout() {
  std::vector<std::shared_ptr<platform::MovieClip>> depth;
  for (int i = 0; i < kCards; ++i) {
    auto c = card(i);
    if (!c) continue;
    const Place p = layoutOf(ratio(), i);
    c->setScale(p.scale);
    c->setX(p.x);
    c->setY(p.y);
    depth.push_back(c);
  }
  // Raised in order of y, the front card ends up on top, which turned() relies on.
  std::stable_sort(depth.begin(), depth.end(), [](const auto& a, const auto& b) { return a->y() < b->y(); });
  for (auto& c : depth) bringToTop(*c);
}

void Scene5Cards::turned() {
  // The layout raised the card with the greatest y last.
  if (numChildren() > 0) selected_ = std::dynamic_pointer_cast<platform::MovieClip>(getChildAt(numChildren() - 1));
}

void Scene5Cards::rotateCard(double r, double time) {
  selected_.reset();
  scope_.tween(*ratio_, platform::TweenVars()
                            .to("ratio", r)
                            .time(time)
                            .transition("easeOutQuad")
                            .onUpdate(scope_.guard([this] { layout(); }))
                            .onComplete(scope_.guard([this] {
                              // turned() reads the drawing order, so the final layout must come
                              // first. onComplete is copied because it may start the next turn and
                              // so replace the member.
                              layout();
                              turned();
                              if (auto done = onComplete) done();
                            })));
}

void Scene5Cards::rotateNextCard(std::function<void()> done) {
  onComplete = std::move(done);
  // A step down brings the next index forward: from ratio 0 the ring goes to -2π/5, where card 1
  // has angle 0.
  rotateCard(ratio() - kStep, kTurnSeconds);
}

void Scene5Cards::attacked(double delay) {
  soundUtil().setSoundByName("zangeki1");
  for (int i = 0; i < kCards; ++i) {
    auto bar = spBar(i);
    if (!bar) continue;
    // From 156 a hit gives 173, which is cut to 170 and shows the gauge as full; from 100 it gives
    // 117.
    const double grown = bar->width() + kSpPerHit;
    if (grown >= kSpFull) {
      bar->setWidth(kSpFull);
      showGauge(*card(i), "on");
    } else {
      bar->setWidth(grown);
    }
  }
  shake_.start(handle(), delay);
}

void Scene5Cards::finished() {
  auto c1 = card(1);
  if (!c1) return;
  showGauge(*c1, "off");
  if (auto bar = spBar(1)) scope_.tween(*bar, platform::TweenVars().to("width", 0).time(1));
}

}  // namespace qwd
