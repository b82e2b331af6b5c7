/*
 * Plays a baked clip in three phases: a frame listener advances the sheet until its endFlag is
 * set, a timeout holds the last picture, and a tween fades it out. All three are registered on one
 * scope, which stop ends before it drops the picture and the sheet.
 */
#include "utils/bakedClipPlay.h"

#include "platform/display/Event.h"
#include "platform/tween/TweenVars.h"

namespace qwd {

bakedClipPlay::bakedClipPlay(std::shared_ptr<platform::DisplayObjectContainer> layer) : layer_(std::move(layer)) {}

bakedClipPlay::~bakedClipPlay() { stop(); }

void bakedClipPlay::stop() {
  scope_.end();
  if (picture_) picture_->removeFromParent();
  picture_.reset();
  if (sheet_) sheet_->end();
  sheet_.reset();
}

void bakedClipPlay::play(platform::MovieClip& clip, double y, int64_t holdMs, double fadeS, std::function<void()> done) {
  stop();
  scope_.begin();
  sheet_ = std::make_unique<convertFrameToBMDAnime>();
  baked_ = sheet_->convert(clip);
  picture_ = baked_.bmp;
  picture_->setPosition(0, y);
  layer_->addChild(picture_);
  baked_.nextFrame(true);
  auto fade = [this, fadeS, done = std::move(done)] {
    scope_.tween(*picture_, platform::TweenVars()
                                .to("alpha", 0)
                                .time(fadeS)
                                .transition("linear")
                                .onComplete(scope_.guard([this, done] {
                                  // stop comes before done, so a new play started from done is not
                                  // torn down by this one.
                                  stop();
                                  if (done) done();
                                })));
  };
  scope_.on(*picture_,
      platform::Event::ENTER_FRAME, scope_.guard([this, holdMs, fade](platform::Event&) {
        if (!sheet_ || sheet_->endFlag) return;
        baked_.nextFrame(true);
        if (sheet_->endFlag) scope_.setTimeout(holdMs, fade);
      }));
  // The first nextFrame above may already set endFlag; the listener would then return early on
  // each frame, so the hold has to start here.
  if (sheet_->endFlag) scope_.setTimeout(holdMs, fade);
}

}  // namespace qwd
