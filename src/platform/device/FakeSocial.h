#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/device/ListenerList.h"
#include "platform/device/SocialService.h"

namespace platform {

// A social service for tests: what it offers is set by the test, and every
// sign-in, photo post and tweet sheet is kept with its message and image.
// Sign-in succeeds (a SignedIn event, next turn) unless `failSignIn`; posts
// and sheets answer on the next turn with the outcome set beforehand.
class FakeSocial final : public SocialService {
 public:
  struct Post {
    std::string message;
    std::shared_ptr<const BitmapData> image;
  };

  void setAvailable(bool v) { available_ = v; }
  void setFacebookSupported(bool v) { facebook_ = v; }
  void setTweetSheetAvailable(bool v) { tweetSheet_ = v; }
  void setSignedIn(bool v) { signedIn_ = v; }
  void failSignIn(bool v) { failSignIn_ = v; }
  void setPhotoPostSucceeds(bool v) { photoSucceeds_ = v; }
  void setTweetOutcome(TweetOutcome o) { tweetOutcome_ = o; }
  // Sends a sign-in or permission report to the listeners, next turn.
  void report(const FacebookEvent& event) { listeners_.post(event); }

  bool available() const override { return available_; }
  void init(std::string_view appId, std::string_view appSecret) override;
  bool facebookSupported() const override { return facebook_; }
  bool tweetSheetAvailable() const override { return tweetSheet_; }
  bool signedIn() const override { return signedIn_; }
  void signIn(const std::vector<std::string>& readPermissions) override;
  Subscription onFacebookEvent(std::function<void(const FacebookEvent&)> listener) override;
  void postPhoto(std::string_view message, std::shared_ptr<const BitmapData> image,
                 std::function<void(bool)> done) override;
  void showTweetSheet(std::string_view message, std::shared_ptr<const BitmapData> image,
                      std::function<void(TweetOutcome)> done) override;

  const std::string& appId() const { return appId_; }
  bool initialised() const { return initialised_; }
  const std::vector<std::vector<std::string>>& signIns() const { return signIns_; }
  const std::vector<Post>& photoPosts() const { return photoPosts_; }
  const std::vector<Post>& tweets() const { return tweets_; }
  bool hasListeners() const { return !listeners_.empty(); }

 private:
  bool available_ = true;
  bool facebook_ = true;
  bool tweetSheet_ = true;
  bool signedIn_ = false;
  bool failSignIn_ = false;
  bool photoSucceeds_ = true;
  TweetOutcome tweetOutcome_ = TweetOutcome::Finished;
  bool initialised_ = false;
  std::string appId_;
  std::vector<std::vector<std::string>> signIns_;
  std::vector<Post> photoPosts_;
  std::vector<Post> tweets_;
  ListenerList<FacebookEvent> listeners_;
  Lifetime lifetime_;
};

}  // namespace platform
