#pragma once

#include "platform/device/ListenerList.h"
#include "platform/device/SocialService.h"

namespace platform {

// The desktop has no social network service: nothing is available, a sign-in
// fails and posts fail, each on a later turn.
class UnavailableSocial final : public SocialService {
 public:
  bool available() const override { return false; }
  void init(std::string_view, std::string_view) override {}
  bool facebookSupported() const override { return false; }
  bool tweetSheetAvailable() const override { return false; }
  bool signedIn() const override { return false; }
  void signIn(const std::vector<std::string>& readPermissions) override;
  Subscription onFacebookEvent(std::function<void(const FacebookEvent&)> listener) override;
  void postPhoto(std::string_view message, std::shared_ptr<const BitmapData> image,
                 std::function<void(bool)> done) override;
  void showTweetSheet(std::string_view message, std::shared_ptr<const BitmapData> image,
                      std::function<void(TweetOutcome)> done) override;

 private:
  ListenerList<FacebookEvent> listeners_;
};

}  // namespace platform
