#pragma once

#include <cstdint>

#include "controllers/GameNotification.h"
#include "platform/core/EventLoop.h"

namespace qwd {

// The one "スタミナ全快" notification: set for the moment the player's
// stamina will be full again, moved at every change of stamina (it listens
// to Me::onStaminaChange), removed when stamina is full. The shell makes the
// one instance right after the facade and owns it; `instance` is valid while
// it lives.
class StaminaNotification final : public GameNotification {
 public:
  static constexpr int CODE = 100;
  // One stamina point comes back every ten minutes.
  static constexpr int64_t SECONDS_PER_POINT = 10 * 60;
  static constexpr const char* TITLE = "スタミナ全快";
  static constexpr const char* BODY = "スタミナが全快しました。";
  static constexpr const char* ACTION_LABEL = "OK";

  // Starts enabled; where local notifications are supported takes code 100
  // and writes each received notification to the debug log. Listens to the
  // player's stamina changes until it ends. Becomes `instance`.
  StaminaNotification();
  ~StaminaNotification() override;

  // The one instance, or null before the facade made it and after it ended.
  static StaminaNotification* instance();

  // Cancels the notification; when enabled and `stamina` is below `maximum`,
  // schedules it (maximum - stamina) x 10 minutes from now.
  void update(uint32_t stamina, uint32_t maximum);
  // Allows scheduling again, from the next `update` on.
  void activate();
  // Where supported: cancels a registered notification and stops scheduling
  // until `activate`.
  void deactivate();

 private:
  bool enable = true;
  platform::Subscription received_;
  platform::Subscription staminaChange_;
};

}  // namespace qwd
