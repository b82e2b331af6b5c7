/*
 * Drives the power-up movie by frame scripts, while the gauge bar runs on a timeline of its own.
 * The two meet in `count`: the bar raises it, and the movie loops its ball frames until it reaches
 * `repeatNum`. The scripts read the host's fields only when their frames run, so these must be set
 * before playing. A skip press jumps over whatever is left to "last".
 */
#include "movies/mixMc.h"

#include "movies/mixGaugeBar.h"
#include "platform/display/ColorTransform.h"

namespace qwd {

namespace {

std::string ball(int i) { return "ballRingMc.ball" + std::to_string(i); }

}  // namespace

const FrameAction<mixMc> mixMc::kScript[] = {
    {1, &mixMc::waitForHost}, {2, &mixMc::armSkip},         {78, &mixMc::powerUpSound},
    {104, &mixMc::startGauge}, {112, &mixMc::repeatOrEnd},  {kEndFrame, &mixMc::endGauge},
    {190, &mixMc::showCard},  {266, &mixMc::fadeCard},      {267, &mixMc::fadeCard},
    {268, &mixMc::fadeCard},  {269, &mixMc::fadeCard},      {270, &mixMc::fadeCard},
    {271, &mixMc::fadeCard},  {272, &mixMc::fadeCard},      {273, &mixMc::fadeCard},
    {274, &mixMc::fadeCard},  {275, &mixMc::fadeCard},
};

mixMc::mixMc(std::shared_ptr<const platform::Symbol> symbol) : SoundMovie(std::move(symbol), true) {
  addFrameActions<mixMc>(*this, kScript, [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
  addFrameScript("last", [this] { last(); });
}

mixMc::~mixMc() = default;

void mixMc::waitForHost() { stop(); }

void mixMc::armSkip() {
  // mixMcLow arms on frame 1 and then reaches frame 2 as well; this keeps a second listener from
  // being added and a used control from coming back.
  if (skip_.active() || skipped_) return;
  skip_ = child("skipBtn")->addEventListener(platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
    skipped_ = true;
    skip_.reset();
    gotoAndStop("last");
  });
}

void mixMc::powerUpSound() { playSe(kPowerUpSound); }

void mixMc::startGauge() {
  childAs<mixGaugeBar>("mixGauge.bar")->gotoAndStop("top");
  playSe(kSpinSound);
}

// The jump to "end" overrides the one to "repeat". With `repeatNum` 2.3 the loop goes on while
// `count` is 0, 1 or 2 and ends at 3.
void mixMc::repeatOrEnd() {
  gotoAndPlay("repeat");
  if (repeatNum > count) ballStep();
  else gotoAndPlay("end");
}

// One pass takes five steps of the shared `lightness`: from 0 the balls get offsets 5, 10, 15, 20
// and 25. Pass 10 ends at 250, so in pass 11 the first ball reaches 255 and the other four begin
// to fade.
void mixMc::ballStep() {
  for (int i = 0; i < kBalls; ++i) brightenBall(*child(ball(i)), lightness);
}

void mixMc::brightenBall(platform::DisplayObject& b, double& lightness) {
  if (lightness < 255) {
    lightness += 5;
    platform::ColorTransform ct;
    ct.redOffset = ct.greenOffset = ct.blueOffset = lightness;
    b.setColorTransform(ct);
  } else {
    b.setAlpha(b.alpha() - 0.1);
  }
}

void mixMc::endGauge() {
  // A second timer would overwrite the id by which `fadeBalls` clears the first.
  if (!fading()) {
    std::vector<std::shared_ptr<platform::DisplayObject>> balls;
    for (int i = 0; i < kBalls; ++i) balls.push_back(child(ball(i)));
    // The callback shares ownership of the timer state and the balls and does not capture the
    // movie, so it can outlive it.
    fade_->id = platform::EventLoop::current().setInterval(
        kFadePeriodMs, [fade = fade_, balls = std::move(balls)] { fadeBalls(*fade, balls); });
  }
  if (skill_up) childAs<platform::MovieClip>("skill")->gotoAndPlay("start");
}

void mixMc::fadeBalls(Fade& fade, const std::vector<std::shared_ptr<platform::DisplayObject>>& balls) {
  for (const auto& b : balls) {
    // A faded ball ends the timer; the other balls of this tick still fade.
    if (b->alpha() <= 0) {
      platform::EventLoop::current().clearTimer(fade.id);
      fade.id = 0;
    } else {
      b->setAlpha(b->alpha() - 0.1);
    }
  }
}

// Full alpha gives `fadeCard` its starting point: ten frames of 0.1 each bring the layer down to
// about 0.
void mixMc::showCard() { child("cardLayer")->setAlpha(1); }

void mixMc::fadeCard() {
  auto layer = child("cardLayer");
  layer->setAlpha(layer->alpha() - 0.1);
}

void mixMc::last() { stop(); }

void mixMc::movieRemoved() { skip_.reset(); }

// Also lists the symbols of the gauge bar and the skill effect, whose classes declare no uses of
// their own.
std::vector<SymbolUse> mixMc::symbolUses() {
  static constexpr std::string_view kStart[] = {"start"};
  static constexpr ChildUse kChildren[] = {
      {"cardLayer", ChildKind::Container}, {"ballRingMc.waku0"}, {"ballRingMc.waku1"}, {"ballRingMc.waku2"},
      {"ballRingMc.waku3"}, {"ballRingMc.waku4"}, {"ballRingMc.ball0"}, {"ballRingMc.ball1"},
      {"ballRingMc.ball2"}, {"ballRingMc.ball3"}, {"ballRingMc.ball4"}, {"mixGauge.bar", ChildKind::Clip},
      {"excellentMc", ChildKind::Clip, kStart}, {"skill", ChildKind::Clip, kStart}, {"skipBtn"}};
  static constexpr ChildUse kBarChildren[] = {{"levelup", ChildKind::Clip, kStart}, {"levelup.level", ChildKind::Text}};
  static constexpr std::string_view kLogoLabels[] = {"battle", "siege"};
  static constexpr ChildUse kSkillChildren[] = {{"skill_up_logo", ChildKind::Clip, kLogoLabels}};
  return {{"mixMc", kChildren}, {"mixMcLow", kChildren}, {"mixGaugeBar", kBarChildren}, {"skill_smork", kSkillChildren}};
}

}  // namespace qwd
