/*
 * Runs a special attack as a chain of steps, each started by the end of the one before: press,
 * co-attack question, slide over the screen, gesture phase, slide out, result. phase_ picks the
 * gesture and the result, while this code moves the clips and calls the hooks. A chain result
 * plays a movie, places a new panel and enters the same steps again without a press. Three scopes
 * carry the listeners, timers and tweens, and beginning one afresh drops what it held, which is
 * how a step cancels its predecessor.
 */
#include "utils/spAttackPanel.h"

#include "connector/Logger.h"
#include "platform/core/Error.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/tween/TweenVars.h"
#include "utils/gameGesture.h"

namespace qwd {

namespace {

using platform::TweenVars;

constexpr std::string_view kButton[] = {"on", "off", "spAll"};
constexpr ChildUse kPanel[] = {{"attBtn", ChildKind::Clip, kButton}};
constexpr ChildUse kChain[] = {{"img", ChildKind::Container}};
constexpr SymbolUse kUses[] = {{"spAttackLayer", kPanel}, {"chainGestureMc", kChain}};

platform::Value cellsOf(const std::vector<int>& cells) {
  platform::Value::List list;
  for (int c : cells) list.push_back(platform::Value(static_cast<double>(c)));
  return platform::Value(std::move(list));
}

}  // namespace

std::span<const SymbolUse> spAttackPanel::symbolUses() { return kUses; }

spAttackPanel::spAttackPanel(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> page,
                             Hooks hooks, double skillAtPlusNum, double skillAtBase)
    : page_(std::move(page)),
      hooks_(std::move(hooks)),
      plusNum_(skillAtPlusNum),
      base_(skillAtBase),
      panelScope_(scope),
      phaseScope_(scope),
      movieScope_(scope) {
  panelScope_.end();
  phaseScope_.end();
  movieScope_.end();
}

spAttackPanel::~spAttackPanel() { close(); }

void spAttackPanel::close() {
  remove();
  // Each hook is tested before it is called, so emptying them silences whatever still reaches this
  // object.
  hooks_ = {};
}

void spAttackPanel::remove() {
  // Scopes end before the clips go, so no pending slide or timer meets a missing panel. The grid
  // is closed before the panel it was built on is released.
  phaseScope_.end();
  panelScope_.end();
  movieScope_.end();
  if (ags_) ags_->close();
  ags_.reset();
  if (movie_) movie_->removeFromParent();
  movie_.reset();
  if (panel_) panel_->removeFromParent();
  panel_.reset();
  buttonOn_ = false;
  // The flag stays set from the press through the effect or the loss. Until the page calls remove,
  // check does nothing.
  inPhase_ = false;
}

void spAttackPanel::addSpLayer() {
  panelScope_.begin();
  panel_ = platform::Library::instance().createAs<platform::MovieClip>("spAttackLayer");
  panel_->setName("spAttackLayer");
  panel_->setPosition(kOutX, kY);
  panel_->setMouseEnabled(false);  // only its button and the grid take presses
  page_->addChild(panel_);
  auto button = panel_->childAs<platform::MovieClip>("attBtn");
  // The press step ends this listener's scope: it runs on the next turn of the loop.
  panelScope_.on(*button, platform::PointerEvent::MOUSE_DOWN, panelScope_.guard([this](platform::Event&) {
    panelScope_.setTimeout(0, [this] { press(); });
  }));
  if (hooks_.added) hooks_.added();
}

void spAttackPanel::check(bool frontFull, bool canStart) {
  if (inPhase_) return;
  if (!frontFull) return closeSp();
  // A new panel reports `added` from addSpLayer and an existing one reports it here, so the hook
  // runs once per check either way. Only the new one slides in at the end.
  const bool fresh = !panel_;
  if (fresh) addSpLayer();
  else if (hooks_.added) hooks_.added();
  if (!canStart) {
    closeSp();
  } else {
    auto button = panel_->childAs<platform::MovieClip>("attBtn");
    // While party mode is armed the frame is left alone, since "on" would cut off the running
    // "spAll" sequence.
    if (!(hooks_.partyArmed && hooks_.partyArmed())) button->gotoAndStop("on");
    button->setMouseEnabled(true);
    buttonOn_ = true;
    // A tap area laid on the page since the panel came (after a hunter's
    // choice) would take the presses on the button's left edge.
    if (panel_->parent() == page_.get()) page_->bringToTop(*panel_);
  }
  if (fresh) panelScope_.tween(*panel_, TweenVars().to("x", kShownX).time(0.3).transition("easeInOutQuint"));
}

void spAttackPanel::closeSp() {
  if (!panel_) return;
  auto button = panel_->childAs<platform::MovieClip>("attBtn");
  button->gotoAndStop("off");
  button->setMouseEnabled(false);
  buttonOn_ = false;
}

void spAttackPanel::press() {
  // This runs a loop turn after the tap, when the panel may be gone or the button off. Of two
  // quick taps, the second finds buttonOn_ already false.
  if (!panel_ || !buttonOn_ || inPhase_) return;
  spMode(true);
}

void spAttackPanel::spMode(bool byPress) {
  inPhase_ = true;
  if (hooks_.pressed) hooks_.pressed();
  auto button = panel_->childAs<platform::MovieClip>("attBtn");
  button->setMouseEnabled(false);
  buttonOn_ = false;
  // Drops the button's listener and a slide-in that may still be running, which would otherwise
  // compete with the slide to kGridX.
  panelScope_.begin();
  card_ = hooks_.front ? hooks_.front() : Card{};
  // The chain's re-entry skips this, so the card's atTime is passed on once per press, not once
  // per phase.
  if (byPress) phase_.press(card_.atTime);
  phaseScope_.begin();
  // An answer, a missing hook and a failed question all continue here; the last two count as no
  // co-attack, so a failure costs the chain but not the special.
  auto start = phaseScope_.guard([this](const std::optional<CoattackObject>& co) { checkChain(co); });
  if (!hooks_.coattack) return start(std::optional<CoattackObject>());
  hooks_.coattack(card_.cardSID)
      .then(start, phaseScope_.guard([start](const platform::Error& e) mutable {
              Logger::log("spAttackPanel", 1, "no co-attack: " + e.message());
              start(std::optional<CoattackObject>());
            }));
}

void spAttackPanel::checkChain(const std::optional<CoattackObject>& coattack) {
  chainObject_ = coattack;
  // The grid and the time limit wait for the panel to lie over the screen.
  panelScope_.tween(*panel_, TweenVars().to("x", kGridX).time(0.5).transition("linear").onComplete(
                                 phaseScope_.guard([this] { addAttBtn(); })));
}

void spAttackPanel::addAttBtn() {
  ags_ = std::make_unique<gameGesture>(panel_, [this] { checkGesture(); });
  const bool armed = hooks_.partyArmed && hooks_.partyArmed();
  std::vector<int> cells = card_.own;
  switch (phase_.gesture(chainObject_.has_value(), armed)) {
    case SpAttackPhase::Gesture::Coattack: cells = chainObject_->gesture; break;
    case SpAttackPhase::Gesture::Combined: cells = card_.combined; break;
    case SpAttackPhase::Gesture::Own: break;
  }
  shown_ = cells;
  // If the grid refuses the cells, the phase still opens below, and its time limit takes the panel
  // away again.
  try {
    ags_->addSpBtn(cellsOf(cells));
  } catch (const platform::Error& e) {
    Logger::log("spAttackPanel", 1, "a special without a gesture cannot be traced: " + e.message());
  }
  phase_.beginPhase();
  // The interval is in whole milliseconds and at least 1: a tickMs of 250.7 becomes 250, and 0.4
  // becomes 1.
  const auto tick = static_cast<int64_t>(std::max(1.0, phase_.tickMs()));
  phaseScope_.setInterval(tick, [this] {
    // A stroke the grid has matched reports 0.5 s after its release; the
    // time limit waits for that report.
    if (phase_.tick(ags_ && ags_->attFlag())) enchantCheck();
  });
}

void spAttackPanel::enchantCheck() {
  // The time is up (the phase has cleared the chain flag): the panel leaves.
  if (ags_) ags_->deleteSpBtn();
  spClose();
}

void spAttackPanel::checkGesture() {
  if (phaseScope_.ended()) return;
  // A stroke that phase_ does not accept leaves the grid and the timer running, so the player can
  // try again until the time is up.
  if (!phase_.traced(SpAttackPhase::gestureDamage(card_.attack, card_.bslv, plusNum_, base_))) return;
  if (ags_) ags_->deleteSpBtn();
  spClose();
}

void spAttackPanel::spClose() {
  // The phase timer ends here; the phase scope begun afresh carries the slide out.
  phaseScope_.begin();
  panelScope_.begin();
  panelScope_.tween(*panel_, TweenVars()
                                 .to("x", kOutX)
                                 .time(0.5)
                                 .transition("easeInOutQuint")
                                 .onComplete(phaseScope_.guard([this] { spAttack(); })));
}

void spAttackPanel::spAttack() {
  switch (phase_.end(chainObject_.has_value())) {
    case SpAttackPhase::End::Chain:
      return addChainAnim();
    case SpAttackPhase::End::Effect: {
      // The sum is read now and captured by value, so the hook gets this figure 0.3 s later. The
      // delay sits in phaseScope_, so a remove in between cancels it.
      const double damage = phase_.damageSum();
      phaseScope_.setTimeout(300, [this, damage] {
        if (hooks_.effect) hooks_.effect(damage);
      });
      return;
    }
    case SpAttackPhase::End::Lost:
      if (hooks_.lost) hooks_.lost();
      return;
  }
}

void spAttackPanel::addChainAnim() {
  // The grid was built on this panel, so it closes first; the chain phase builds both anew.
  if (ags_) ags_->close();
  ags_.reset();
  panelScope_.end();
  if (panel_) panel_->removeFromParent();
  panel_.reset();
  if (hooks_.chainMovie) hooks_.chainMovie();
  movie_ = platform::Library::instance().createAs<platform::MovieClip>("chainGestureMc");
  movie_->setMouseEnabled(false);
  movie_->setMouseChildren(false);
  // Centred on a 640 by 960 stage: a movie 400 wide and 300 high lands at x 120, y 330.
  movie_->setPosition((kStageWidth - movie_->width()) / 2, (960 - movie_->height()) / 2);
  if (chainObject_ && chainObject_->image) {
    auto picture = std::make_shared<platform::Bitmap>(std::const_pointer_cast<platform::BitmapData>(
        chainObject_->image));
    if (auto img = movie_->childAs<platform::DisplayObjectContainer>("img")) img->addChild(picture);
  }
  page_->addChild(movie_);
  movie_->gotoAndPlay(1);
  movieScope_.begin();
  movieScope_.on(*movie_, platform::Event::ENTER_FRAME, movieScope_.guard([this](platform::Event&) {
    // Stopping at the last frame also makes isPlaying false, so later frame events cannot queue a
    // second re-entry.
    if (!movie_ || !movie_->isPlaying() || movie_->currentFrame() < movie_->totalFrames()) return;
    movie_->stop();
    // Waits for the next loop turn, so the movie is not removed during its own frame event.
    movieScope_.setTimeout(0, [this] {
      if (movie_) movie_->removeFromParent();
      movie_.reset();
      // The new panel starts at kOutX, and spMode slides it straight to the grid position without
      // resting at kShownX.
      addSpLayer();
      panel_->childAs<platform::MovieClip>("attBtn")->gotoAndStop("on");
      spMode(false);
    });
  }));
}

}  // namespace qwd
