#include "platform/device/FakeSocial.h"

namespace platform {

void FakeSocial::init(std::string_view appId, std::string_view) {
  // The secret is not kept: nothing in a test needs to read it back.
  appId_ = std::string(appId);
  initialised_ = true;
}

void FakeSocial::signIn(const std::vector<std::string>& readPermissions) {
  signIns_.push_back(readPermissions);
  if (failSignIn_) {
    listeners_.post({FacebookEvent::SignInFailed, "sign-in failed", 1, false});
    return;
  }
  EventLoop::current().post(lifetime_.guard([this] { signedIn_ = true; }));
  listeners_.post({FacebookEvent::SignedIn, {}, 0, false});
}

Subscription FakeSocial::onFacebookEvent(std::function<void(const FacebookEvent&)> listener) {
  return listeners_.add(std::move(listener));
}

void FakeSocial::postPhoto(std::string_view message, std::shared_ptr<const BitmapData> image,
                           std::function<void(bool)> done) {
  photoPosts_.push_back({std::string(message), std::move(image)});
  EventLoop::current().post([done = std::move(done), ok = photoSucceeds_] {
    if (done) done(ok);
  });
}

void FakeSocial::showTweetSheet(std::string_view message, std::shared_ptr<const BitmapData> image,
                                std::function<void(TweetOutcome)> done) {
  tweets_.push_back({std::string(message), std::move(image)});
  EventLoop::current().post([done = std::move(done), o = tweetOutcome_] {
    if (done) done(o);
  });
}

}  // namespace platform
