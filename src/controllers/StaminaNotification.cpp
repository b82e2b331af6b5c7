/*
 * Keeps one notification in step with the player's stamina. Each stamina change reaches `update`,
 * which drops the old schedule and, if still needed, computes a new time.
 */
#include "controllers/StaminaNotification.h"

#include <string>

#include "models/dynamics/Me.h"
#include "platform/core/Log.h"

namespace qwd {

namespace {
StaminaNotification* theInstance = nullptr;
}

StaminaNotification::StaminaNotification() {
  if (supported()) {
    // Must precede the first `update`, because the base class schedules and cancels under this
    // code.
    NOTIFICATION_CODE = CODE;
    received_ = service().onReceived([](int code, const platform::LocalNotification& n) {
      platform::logLine("StaminaNotification: received " + std::to_string(code) + " " + n.title);
    });
  }
  staminaChange_ = Me::onStaminaChange([this](uint32_t stamina, uint32_t maximum) { update(stamina, maximum); });
  theInstance = this;
}

StaminaNotification::~StaminaNotification() {
  // A newer instance that has already taken the pointer keeps it.
  if (theInstance == this) theInstance = nullptr;
}

StaminaNotification* StaminaNotification::instance() { return theInstance; }

void StaminaNotification::update(uint32_t stamina, uint32_t maximum) {
  if (!supported()) return;
  cancel();
  // Also keeps the unsigned subtraction below from wrapping.
  if (!enable || stamina >= maximum) return;
  platform::LocalNotification n;
  // With stamina 20 of 50, 30 points x 600 gives 18000 seconds from now.
  n.timeSeconds = service().nowSeconds() + static_cast<int64_t>(maximum - stamina) * SECONDS_PER_POINT;
  n.title = TITLE;
  n.body = BODY;
  n.actionLabel = ACTION_LABEL;
  registerNotification(n);
}

void StaminaNotification::activate() { enable = true; }

void StaminaNotification::deactivate() {
  if (!supported()) return;
  if (registered) cancel();
  enable = false;
}

}  // namespace qwd
