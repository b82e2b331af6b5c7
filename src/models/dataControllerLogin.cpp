// Sign-in completion, the stamina refill by time, the daily rebuild of the
// area list, the push token and the notification preferences.
#include <cmath>

#include "connector/Utils.h"
#include "models/ModelManager.h"
#include "models/dataController.h"
#include "models/io/LocalKVS.h"
#include "platform/core/Error.h"
#include "platform/core/LocalTime.h"

namespace qwd {

namespace {

using platform::Promise;

std::optional<platform::Date> storedTime(const char* key) {
  platform::Value v = LocalKVS::load(key);
  if (!v.isDate()) return std::nullopt;
  return v.asDate();
}

void storeTime(const char* key, platform::Date when) { LocalKVS::save(key, platform::Value(when)); }

Promise<void> setPreferenceFlag(const char* key, bool on) {
  if (!Me::my) return Promise<void>::rejected(platform::Error("no player is signed in"));
  return Me::my->setPreference(platform::Record{{key, on}});
}

}  // namespace

Promise<bool> dataController::onLogin(const platform::Record& userRecord) {
  const bool hadPlayer = Me::my != nullptr;
  try {
    Me::createInstance(userRecord);
  } catch (const platform::Error& e) {
    return Promise<bool>::rejected(e);
  }
  // Nothing built for an earlier account may be read again.
  update();
  // The observer list follows the player from one `my` to the next; it is a
  // new one only when no player was signed in before.
  if (!attached_ || !hadPlayer) {
    Me::my->attach(hook_);
    attached_ = true;
  }
  const platform::Value& staminaPref = Me::my->preference.get("staminaFilledNotification");
  if (staminaPref.isFlag() && !staminaPref.asFlag() && shell_.deactivateStaminaNotification)
    shell_.deactivateStaminaNotification();
  return countMailAtSignIn()
      .then([this](int) { return fillStaminaEveryTenMinutes(); })
      .then([this] { return setTokenId(); })
      .then([this] { return finishRewardsLeftHalfGranted(); })
      .then([] { return true; });
}

Promise<int> dataController::countMailAtSignIn() {
  if (ModelManager::syncRemote) return getNumOfNewMessages();
  // Without server sync no mail is sent to this player: a data source that
  // keeps no mail collection means an empty mailbox, not a sign-in that can
  // never complete.
  return getNumOfNewMessages().then([](int count) { return count; },
                                    [this](const platform::Error&) {
                                      mailLoaded({});
                                      return 0;
                                    });
}

void dataController::updateAreaArray() { areaArray = makeAreaArray(); }

Promise<void> dataController::fillStaminaEveryTenMinutes() {
  if (refillUnderWay_ && refillUnderWay_->isPending()) return *refillUnderWay_;
  refillUnderWay_ = startRefill();
  return *refillUnderWay_;
}

Promise<void> dataController::startRefill() {
  const platform::Date now = Utils::now();
  if (!Me::my) return Promise<void>::resolved();
  const auto last = storedTime(LAST_TIME_OF_FILLING);
  if (!last) {
    storeTime(LAST_TIME_OF_FILLING, now);
    return Promise<void>::resolved();
  }
  Me& me = *Me::my;
  if (me.stamina >= me.staminaMax) {
    me.stamina = me.staminaMax;
    storeTime(LAST_TIME_OF_FILLING, now);
    return Promise<void>::resolved();
  }
  const int64_t elapsed = now.ms - last->ms;
  if (elapsed < STAMINA_INTERVAL_MS) return Promise<void>::resolved();
  double addon = std::floor(static_cast<double>(elapsed) / static_cast<double>(STAMINA_INTERVAL_MS));
  if (me.stamina + addon > me.staminaMax) addon = std::floor(me.staminaMax - me.stamina);
  // The clock moves to the moment counted from, and only once the server
  // has the points: a failure offers the same points next time.
  return me.fillStamina(addon).then([now] { storeTime(LAST_TIME_OF_FILLING, now); });
}

void dataController::updateAreaArrayDaily() {
  const platform::Date now = Utils::now();
  const auto last = storedTime(LAST_TIME_OF_UPDATING);
  if (!last) {
    storeTime(LAST_TIME_OF_UPDATING, now);
    return;
  }
  // Only the day of the month counts.
  if (platform::localCalendar(*last).tm_mday == platform::localCalendar(now).tm_mday) return;
  if (shell_.loadingStart) shell_.loadingStart();
  updateAreaArray();
  if (shell_.loadingStop) shell_.loadingStop();
  storeTime(LAST_TIME_OF_UPDATING, now);
}

Promise<void> dataController::setTokenId() {
  std::optional<std::string> token = shell_.pushToken ? shell_.pushToken() : std::nullopt;
  if (!token || token->empty() || !Me::my) return Promise<void>::resolved();
  return Me::my->setTokenId("tokenGcm", *token);
}

Promise<void> dataController::pushTokenArrived() { return setTokenId(); }

Promise<void> dataController::setStaminaNotification(bool on) {
  return setPreferenceFlag("staminaFilledNotification", on);
}
Promise<void> dataController::setMessageNotification(bool on) {
  return setPreferenceFlag("messageArrivalNotification", on);
}
Promise<void> dataController::setRankingNotification(bool on) {
  return setPreferenceFlag("recordRankedNotification", on);
}

}  // namespace qwd
