/*
 * Passes taps on to a callback while a one-shot timer, started by the first tap, runs toward the
 * end of the window.
 */
#include "view/under/tutorial/lesson/Scene5BattleTap.h"

#include "utils/soundUtil.h"
#include "view/under/tutorial/event/TutorialTouchEventType.h"

namespace qwd {

Scene5BattleTap::Scene5BattleTap(std::shared_ptr<const platform::Symbol> symbol)
    : platform::MovieClip(std::move(symbol)) {
  tap_ = addEventListener(TutorialTouchEventType::TOUCH_TAP, [this](platform::Event&) { tapped(); });
  removed_ = once(platform::Event::REMOVED_FROM_STAGE, [this](platform::Event&) { removed(); });
}

Scene5BattleTap::~Scene5BattleTap() = default;

void Scene5BattleTap::tapped() {
  if (!firstTap_) {
    firstTap_ = true;
    timer_ = std::make_unique<platform::Timer>(kWindowMs, 1);
    timer_->onTick([this](int) { onTapped(); });
    timer_->start();
  }
  if (onTap) onTap();
}

// Taps and the timer are ended before the callback runs. The callback is called through a copy,
// because removed() clears the member if the callback takes this area off the display.
void Scene5BattleTap::onTapped(unsigned) {
  soundUtil().setSoundByName("zangeki1");
  tap_ = {};
  if (timer_) timer_->stop();
  // The callback may take this area off the display.
  if (auto end = onTapTermEnd) end();
}

void Scene5BattleTap::removed() {
  if (timer_) timer_->stop();
  onTap = nullptr;
  onTapTermEnd = nullptr;
}

}  // namespace qwd
