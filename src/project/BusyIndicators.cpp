/*
 * Manages two independent slots, each an owning pointer whose being non-null means filled.
 * Starting a filled slot does nothing, while out reuses the busy slot's controller or makes one.
 */
#include "project/BusyIndicators.h"

#include "platform/display/Sprite.h"
#include "utils/loadingController.h"

namespace qwd {

namespace {

// Takes an indicator off the menu layer and forgets it; nothing when none is up.
void takeDown(std::unique_ptr<loadingController>& indicator) {
  if (!indicator) return;
  indicator->deleteLoadingStage();
  indicator.reset();
}

}  // namespace

// Members initialise in declaration order, so menuLayer_ already holds the layer when busyLayer_
// falls back to it.
BusyIndicators::BusyIndicators(std::shared_ptr<platform::Sprite> menuLayer, GameShell& shell,
                               std::shared_ptr<platform::Sprite> busyLayer)
    : menuLayer_(std::move(menuLayer)), busyLayer_(busyLayer ? std::move(busyLayer) : menuLayer_), shell_(shell) {}

// Defined here because unique_ptr needs the complete loadingController to delete it.
BusyIndicators::~BusyIndicators() = default;

void BusyIndicators::reserve() {
  // A reserved slot counts as filled, so start shows nothing until stop has emptied it.
  if (!busy_) busy_ = std::make_unique<loadingController>();
}

void BusyIndicators::start() {
  if (busy_) return;
  busy_ = std::make_unique<loadingController>();
  busy_->loadingControllerMc(busyLayer_);
}

void BusyIndicators::stop() { takeDown(busy_); }

void BusyIndicators::out(std::function<void()> retry) {
  if (!busy_) busy_ = std::make_unique<loadingController>();
  // Clears the current display but keeps the controller, which then shows the dialog.
  busy_->deleteLoadingStage();
  busy_->connectOut(busyLayer_, &shell_, std::move(retry));
}

void BusyIndicators::barStart() {
  if (bar_) return;
  bar_ = std::make_unique<loadingController>();
  bar_->barLoader(menuLayer_);
}

void BusyIndicators::barStop() { takeDown(bar_); }

}  // namespace qwd
