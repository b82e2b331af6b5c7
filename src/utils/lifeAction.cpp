/*
 * Plays hits and heals on a battle page: gauges slide, clips are tinted and shaken, and damage
 * numbers fade over them. For the party, `lifeGaugeMath` gives the new gauge width and life, and
 * the life goes into `TempStore::myHp` at once while the gauge is still moving. `checkLifeBar`
 * reads that stored value, so it has to come after the store. Tweens and delayed callbacks run
 * under `scope_` and number clips are remembered in `numbers_`, which lets `close` stop and remove
 * what is still in progress.
 */
#include "utils/lifeAction.h"

#include <algorithm>

#include "models/TempStore.h"
#include "platform/core/Error.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/imgController.h"

namespace qwd {

namespace {

using platform::TweenVars;

// Shake paths: x offsets passed on the way back to the clip's own x.
const std::vector<double> kEnemyShake = {100, -90, 70, -60, 40, -25, 10};
// As in the enemy path, the offsets change sign and shrink, so the clip swings ever less until it
// is back at rest.
const std::vector<double> kThumbShake = {70, -60, 50, -40, 30, -15, 5};

// Turns offsets into absolute positions: x = 200 with the offsets 100 and -90 gives 300 and 110.
std::vector<double> pathFrom(double x, const std::vector<double>& offsets) {
  std::vector<double> out;
  for (double o : offsets) out.push_back(x + o);
  return out;
}

// The hit tint of a kind.
TweenVars dmObject(const std::string& kind) {
  // Lowering green and blue leaves red dominant. Poison takes blue down to 0.1 but keeps green at
  // 0.5, which shifts the tint towards yellow.
  return TweenVars()
      .to("greenMultiplier", 0.5)
      .to("blueMultiplier", kind == "poison" ? 0.1 : 0.5)
      .time(0.5)
      .transition("linear");
}

}  // namespace

lifeAction::lifeAction(std::shared_ptr<platform::DisplayObjectContainer> base, double myHpWidth, double enHpWidth,
                       const platform::Library& library, platform::SeededRandom& random)
    : base_(std::move(base)), my_hp_width(myHpWidth), en_hp_width(enHpWidth), library_(library), random_(random) {
  // Page-wide numbers are added to this clip, so a missing one is refused here rather than at the
  // first hit.
  if (!base_) throw platform::Error("lifeAction needs a page clip");
}

lifeAction::~lifeAction() { close(); }

void lifeAction::close() {
  // The scope ends before the clips are removed, so no completion handler works on a number that
  // is being taken away.
  scope_.end();
  // The entries are weak: a number that has already gone fails to lock and is skipped.
  for (auto& weak : numbers_)
    if (auto o = weak.lock()) o->removeFromParent();
  numbers_.clear();
}

std::vector<SymbolUse> lifeAction::symbolUses() {
  static constexpr ChildUse kNumber[] = {{"num", ChildKind::Text}};
  return {{"DamageMc", kNumber}};
}

// An empty callback stays empty instead of being wrapped, so there is never a wrapper around
// nothing to call.
lifeAction::Callback lifeAction::guarded(Callback f) {
  if (!f) return nullptr;
  return scope_.guard(std::move(f));
}

// Slides a gauge to an absolute width, not by a difference. `done` runs when the slide ends,
// unless the scope has ended by then.
void lifeAction::moveBar(platform::DisplayObject& bar, double width, double seconds, Callback done) {
  TweenVars v = TweenVars().to("width", width).time(seconds).transition("linear");
  if (done) v.onComplete(guarded(std::move(done)));
  scope_.tween(bar, v);
}

// --- hits ---------------------------------------------------------------

void lifeAction::attack(double damage, double hp, std::shared_ptr<platform::DisplayObject> bar,
                        std::shared_ptr<platform::DisplayObject> castle, Callback done) {
  // The damage is varied once here and handed on, so the gauge and the number shown agree.
  attackJittered(randomDamagePoint(damage), hp, std::move(bar), std::move(castle), std::move(done));
}

void lifeAction::attackJittered(double d, double hp, std::shared_ptr<platform::DisplayObject> bar,
                                std::shared_ptr<platform::DisplayObject> castle, Callback done) {
  moveBar(*bar, lifeGaugeMath::enemyBarAfter(bar->width(), d, hp, en_hp_width), 2, std::move(done));
  scope_.tween(*castle, TweenVars().to("greenMultiplier", 0.5).to("blueMultiplier", 0.5).time(0.5).delay(0.5)
                            .transition("linear"));
  // The delay of 1 s is the 0.5 s delay plus the 0.5 s duration of the tint above, so the colour
  // starts to return just as the tint is complete. Changing one time means changing the other.
  scope_.tween(*castle, TweenVars().resetColour().time(0.5).delay(1).transition("linear"));
  BattleDisplayDamagePointBase(d, -150);
}

// Tints for 0.5 s, then shakes for 1 s while the colour returns, so `done` comes 1.5 s after the
// call. The clip's x at the time of the call is where the shake ends, so the clip should be at
// rest.
void lifeAction::shakeEnemy(platform::DisplayObject& clip, const std::string& kind, Callback done) {
  scope_.tween(clip, dmObject(kind));
  TweenVars shake = TweenVars()
                        .to("x", clip.x())
                        .bezier("x", pathFrom(clip.x(), kEnemyShake))
                        .to("z", 0)
                        .resetColour()
                        .time(1)
                        .delay(0.5)
                        .transition("linear");
  if (done) shake.onComplete(guarded(std::move(done)));
  scope_.tween(clip, shake);
}

void lifeAction::mattack(double damage, double hp, std::shared_ptr<platform::DisplayObjectContainer> enemy,
                         Callback done, const std::string& kind) {
  const double d = randomDamagePoint(damage);
  auto gauge = enemy->child("enlife.gauge");
  // The gauge gets no callback. `done` belongs to the shake, which at 1.5 s outlasts the 1 s
  // slide.
  moveBar(*gauge, lifeGaugeMath::enemyBarAfter(gauge->width(), d, hp, en_hp_width), 1, nullptr);
  shakeEnemy(*enemy, kind, std::move(done));
  BattleDisplayDamagePoint(d, *enemy, -100);
}

void lifeAction::allattack(const std::vector<double>& damages, const platform::Value& enemies,
                           const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& clips, Callback done,
                           const std::string& kind) {
  // The three lists are matched by index. An empty one is refused because `done` hangs on the last
  // clip and would never run.
  if (clips.empty() || damages.size() != clips.size() || enemies.size() != clips.size())
    throw platform::Error("a hit on every enemy needs as many damages and enemy records as clips, at least one");
  for (size_t i = 0; i < clips.size(); ++i) {
    const double d = randomDamagePoint(damages[i]);
    auto gauge = clips[i]->child("enlife.gauge");
    moveBar(*gauge, lifeGaugeMath::enemyBarAfter(gauge->width(), d, enemies[i]["hp"].numberOr(0), en_hp_width), 1,
            nullptr);
    // Only the last clip carries `done`, so it runs once for the whole group. The shakes start
    // together and last equally long, so the others are finished by then too.
    shakeEnemy(*clips[i], kind, i + 1 == clips.size() ? std::move(done) : nullptr);
  }
  BattleDisplayDamagePointArray(damages, clips, -150);
}

void lifeAction::defence(double damage, double maxHp, std::shared_ptr<platform::DisplayObject> bar,
                         const Clips& thumbs) {
  defenceJittered(randomDamagePoint(damage), maxHp, std::move(bar), thumbs);
}

void lifeAction::defenceJittered(double d, double maxHp, std::shared_ptr<platform::DisplayObject> bar,
                                 const Clips& thumbs) {
  // The width is read before the slide starts, so the result follows from what the gauge shows now
  // together with the stored life.
  const auto after =
      lifeGaugeMath::partyAfterDamage({bar->width(), TempStore::myHp}, d, maxHp, true, my_hp_width);
  TempStore::myHp = after.hp;
  moveBar(*bar, after.width, 1, nullptr);
  for (const auto& t : thumbs) {
    // The shake and the tint share one tween from 0.5 s to 1 s, and the reset below takes over at
    // 1 s. An empty list of thumbnails is fine here, as no callback depends on them.
    scope_.tween(*t, TweenVars()
                         .to("x", t->x())
                         .bezier("x", pathFrom(t->x(), kThumbShake))
                         .to("greenMultiplier", 0.5)
                         .to("blueMultiplier", 0.5)
                         .time(0.5)
                         .delay(0.5)
                         .transition("linear"));
    scope_.tween(*t, TweenVars().resetColour().time(0.5).delay(1).transition("linear"));
  }
  checkLifeBar(*bar, maxHp);
  BattleDisplayDamagePointBase(d, 50);
}

void lifeAction::mdefence(double damage, double maxHp, std::shared_ptr<platform::DisplayObject> bar,
                          const Clips& thumbs, Callback done, const std::string& kind) {
  // Checked before the stored life changes, so a refused call leaves the state as it was. With no
  // thumbnail there would be no last tween to carry `done`.
  if (thumbs.empty()) throw platform::Error("a hit on the party needs at least one thumbnail");
  const double d = randomDamagePoint(damage);
  const auto after =
      lifeGaugeMath::partyAfterDamage({bar->width(), TempStore::myHp}, d, maxHp, false, my_hp_width);
  TempStore::myHp = after.hp;
  moveBar(*bar, after.width, 1.5, nullptr);
  for (size_t i = 0; i < thumbs.size(); ++i) {
    auto& t = *thumbs[i];
    scope_.tween(t, dmObject(kind));
    scope_.tween(t, TweenVars().to("x", t.x()).bezier("x", pathFrom(t.x(), kThumbShake)).time(0.5).delay(0.5)
                        .transition("linear"));
    TweenVars reset = TweenVars().resetColour().time(0.5).delay(0.5).transition("linear");
    // The last thumbnail's colour reset ends 1 s after the call and then runs `done`. The gauge
    // needs 1.5 s, so it is still sliding at that moment.
    if (i + 1 == thumbs.size() && done) reset.onComplete(guarded(std::move(done)));
    scope_.tween(t, reset);
  }
  checkLifeBar(*bar, maxHp);
  BattleDisplayDamagePointBase(d, 200);
}

void lifeAction::trap(std::shared_ptr<platform::DisplayObject> bar, double damage, double maxHp, bool exact,
                      Callback done) {
  // An exact trap takes the damage as given, so the number shown is the one passed in.
  const double d = exact ? damage : randomDamagePoint(damage);
  const auto after = lifeGaugeMath::partyAfterDamage({bar->width(), TempStore::myHp}, d, maxHp, true, my_hp_width);
  TempStore::myHp = after.hp;
  moveBar(*bar, after.width, 1, nullptr);
  checkLifeBar(*bar, maxHp);
  // Zero damage shows no number, yet the life text is refreshed and `done` still runs.
  if (d > 0) BattleDisplayDamagePointBase(d, -100);
  // The timer matches the 1 s slide of the gauge. It is set apart from the tween, so the wait is
  // the same for zero damage.
  if (done) scope_.setTimeout(1000, guarded(std::move(done)));
}

// --- heals --------------------------------------------------------------

void lifeAction::flash(platform::DisplayObject& clip, bool sp) {
  // Fades the clip in over 0.5 s, holds it until 1 s and fades it out by 1.5 s. Red is always
  // lowered; lowering blue as well leaves green strongest for SP, lowering green leaves blue
  // strongest for life.
  scope_.tween(clip, TweenVars()
                         .to("alpha", 1)
                         .to("redMultiplier", 0.7)
                         .to(sp ? "blueMultiplier" : "greenMultiplier", 0.7)
                         .time(0.5)
                         .transition("linear"));
  scope_.tween(clip, TweenVars().to("alpha", 0).resetColour().time(0.5).delay(1).transition("linear"));
}

void lifeAction::healing(std::shared_ptr<platform::DisplayObject> bar, std::shared_ptr<platform::DisplayObject> fl,
                         double width, double maxHp, Callback done) {
  // `width` is the gauge's target width, not the amount healed. The stored life is worked out from
  // that width, the party's full gauge width and `maxHp`.
  const auto after = lifeGaugeMath::partyAfterHeal(width, maxHp, my_hp_width);
  TempStore::myHp = after.hp;
  moveBar(*bar, after.width, 1.5, std::move(done));
  if (fl) flash(*fl, false);
  checkLifeBar(*bar, maxHp);
}

void lifeAction::healingWalk(std::shared_ptr<platform::DisplayObject> bar, double width, double maxHp) {
  healing(std::move(bar), nullptr, width, maxHp);
}

void lifeAction::enhealing(std::shared_ptr<platform::DisplayObject> bar, std::shared_ptr<platform::DisplayObject> fl,
                           double width, double maxWidth, Callback done) {
  // The target is capped at the full gauge: a width of 130 with a maximum of 120 slides to 120.
  moveBar(*bar, std::min(width, maxWidth), 1, std::move(done));
  if (fl) flash(*fl, false);
}

void lifeAction::sphealing(std::shared_ptr<platform::DisplayObject> bar, std::shared_ptr<platform::DisplayObject> fl,
                           double width, Callback done) {
  // The width is taken as it comes, so the caller keeps it within the gauge.
  moveBar(*bar, width, 1, std::move(done));
  if (fl) flash(*fl, true);
}

void lifeAction::sphealingAll(const std::vector<SpMember>& members, std::shared_ptr<platform::DisplayObject> fl,
                              double amount, Callback done) {
  for (const auto& m : members) {
    const double width = lifeGaugeMath::spAfterGain(m.gauge->width(), amount);
    moveBar(*m.gauge, width, 1, nullptr);
    // The test uses the target width, so a gauge that will be full switches to its "on" frame at
    // once, before its slide ends.
    if (lifeGaugeMath::spFull(width)) {
      m.gauge->gotoAndStop("on");
      if (m.back) m.back->gotoAndStop("on");
    }
    // `num` is the member's index in the shared list, which grows on demand: index 4 in a list of
    // 2 makes it 5 long, with zeros at 2 and 3.
    if (m.num >= TempStore::spArray.size()) TempStore::spArray.resize(m.num + 1, 0.0);
    TempStore::spArray[m.num] = width;
  }
  if (fl) flash(*fl, true);
  // Called before this method returns, without waiting for the slides or the flash, so a caller
  // must be ready for it at once.
  if (done) done();
}

void lifeAction::spMove(std::shared_ptr<platform::DisplayObject> bar, double width) {
  moveBar(*bar, width, 0.5, nullptr);
}

// --- the life check and the numbers -----------------------------------

void lifeAction::checkLifeBar(platform::DisplayObject& bar, double maxHp) {
  // Both the frame and the text are optional: a gauge that is no movie clip keeps its look, and a
  // parent without a "num" text field is passed over.
  if (auto* clip = dynamic_cast<platform::MovieClip*>(&bar)) clip->gotoAndStop(lifeGaugeMath::lifeFrame(TempStore::myHp, maxHp));
  if (auto* parent = bar.parent())
    if (auto num = std::dynamic_pointer_cast<platform::TextField>(parent->getChildByName("num")))
      num->setText(lifeGaugeMath::lifeText(TempStore::myHp, maxHp));
}

std::shared_ptr<platform::MovieClip> lifeAction::damageClip(double value) {
  auto mc = library_.createAs<platform::MovieClip>("DamageMc");
  // With the mouse off, a number lying over a button does not catch the tap meant for it.
  mc->setMouseChildren(false);
  mc->setMouseEnabled(false);
  mc->childAs<platform::TextField>("num")->setText(lifeGaugeMath::damageText(value));
  return mc;
}

void lifeAction::BattleDisplayDamagePointBase(double value, double offset) {
  auto mc = damageClip(value);
  // Centred on the layout and then shifted by `offset`: y grows downwards, so -150 lies above the
  // middle and 200 below it.
  mc->setPosition(kLayoutWidth / 2 - mc->width() / 2, kLayoutHeight / 2 - mc->height() / 2 + offset);
  base_->addChild(mc);
  showNumber(mc, *base_);
}

void lifeAction::BattleDisplayDamagePoint(double value, platform::DisplayObjectContainer& target, double offset) {
  auto mc = damageClip(value);
  // A child is placed in its parent's unscaled coordinates, while width and height include the
  // scale. At scale 0.5 a clip 200 wide reports 100, and the number would be centred on 50 instead
  // of 100. The scale is therefore set to 1 for the measurement and put back afterwards.
  const double sx = target.scaleX(), sy = target.scaleY();
  target.setScaleX(1);
  target.setScaleY(1);
  mc->setPosition(target.width() / 2 - mc->width() / 2, target.height() / 2 - mc->height() / 2 + offset);
  target.addChild(mc);
  target.setScaleX(sx);
  target.setScaleY(sy);
  showNumber(mc, target);
}

void lifeAction::BattleDisplayDamagePointArray(
    const std::vector<double>& values, const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& targets,
    double offset) {
  // The shorter list sets the end, so surplus values or targets are ignored.
  for (size_t i = 0; i < targets.size() && i < values.size(); ++i) BattleDisplayDamagePoint(values[i], *targets[i], offset);
}

// The number is shown as a snapshot: one bitmap instead of a text field
// redrawn on every frame of its fade.
void lifeAction::showNumber(std::shared_ptr<platform::MovieClip> number, platform::DisplayObjectContainer& parent) {
  auto shot = convertToBmp(*number, parent);
  auto sprite = shot.sprite;
  sprite->setAlpha(0);
  sprite->setName("damageNumber");
  // Both are recorded because the hidden original stays in the parent beside its snapshot until
  // the fade ends.
  numbers_.push_back(number);
  numbers_.push_back(sprite);
  // Alpha starts and ends at 0 and is pulled towards 1 in between. The quartic ease starts slowly:
  // halfway, at 0.75 s, progress is 0.5^4 = 0.0625, so the number has sunk by only about 0.6 of
  // its 10 px. The handler holds the clip and the snapshot, which keeps them alive until the
  // cleanup.
  scope_.tween(*sprite, TweenVars()
                            .to("y", sprite->y() + 10)
                            .to("alpha", 0)
                            .bezier("alpha", {1, 1})
                            .time(1.5)
                            .transition("easeInQuart")
                            .onComplete(scope_.guard([number, shot] { deleteDisplayDamage(*number, shot); })));
}

lifeAction::Snapshot lifeAction::convertToBmp(platform::DisplayObject& clip, platform::DisplayObjectContainer& parent) {
  const platform::Rect b = clip.getBounds(&clip);
  // Sizes are cut to whole pixels but never below 1: 80.7 gives 80, and a clip without content
  // still gets a picture of 1 × 1.
  auto picture = std::make_shared<platform::BitmapData>(std::max(1, static_cast<int>(b.width)),
                                                        std::max(1, static_cast<int>(b.height)), true,
                                                        imgController::kClear);
  // The clip's content need not start at its origin. Shifting by the negated bounds brings it to
  // the picture's top left corner, so bounds starting at x = -20 are drawn 20 px further right.
  picture->draw(clip, platform::Matrix::translation(-b.x, -b.y), {}, platform::BlendMode::Normal, nullptr, true);
  clip.setVisible(false);
  auto sprite = std::make_shared<platform::Sprite>();
  auto bmp = std::make_shared<platform::Bitmap>(picture);
  bmp->setSmoothing(true);
  sprite->addChild(bmp);
  sprite->setMouseEnabled(false);
  sprite->setPosition(clip.x(), clip.y());
  parent.addChild(sprite);
  return {sprite, picture};
}

// Stops the object's tweens first, so none goes on moving it once it is off its parent. Without
// `remove` it stays where it is.
void lifeAction::deleteTweens(platform::DisplayObject& object, bool remove) {
  platform::removeTweens(object);
  if (remove) object.removeFromParent();
}

void lifeAction::deleteDisplayDamage(platform::DisplayObject& number, const Snapshot& shot) {
  deleteTweens(number, false);
  // Frees the pixels without waiting for the last reference to go, so the snapshot cannot be shown
  // again after this.
  shot.picture->dispose();
  deleteTweens(*shot.sprite, true);
  number.removeFromParent();
}

}  // namespace qwd
