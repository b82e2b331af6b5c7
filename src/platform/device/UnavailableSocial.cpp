/*
 * Answers sign-in, photo posts and tweets with failure, since there is no network behind them.
 */
#include "platform/device/UnavailableSocial.h"

namespace platform {

void UnavailableSocial::signIn(const std::vector<std::string>&) {
  listeners_.post({FacebookEvent::SignInFailed, "no social service on this device", 0, false});
}

Subscription UnavailableSocial::onFacebookEvent(std::function<void(const FacebookEvent&)> listener) {
  return listeners_.add(std::move(listener));
}

void UnavailableSocial::postPhoto(std::string_view, std::shared_ptr<const BitmapData>, std::function<void(bool)> done) {
  // Posted instead of called directly, so `done` runs after this function has returned, as callers
  // of SocialService expect; an empty `done` is allowed.
  EventLoop::current().post([done = std::move(done)] {
    if (done) done(false);
  });
}

void UnavailableSocial::showTweetSheet(std::string_view, std::shared_ptr<const BitmapData>,
                                       std::function<void(TweetOutcome)> done) {
  EventLoop::current().post([done = std::move(done)] {
    if (done) done(TweetOutcome::Failed);
  });
}

}  // namespace platform
