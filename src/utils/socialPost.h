#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CallbackScope.h"
#include "platform/core/Subscription.h"
#include "platform/device/SocialService.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"

namespace qwd {

class GameShell;
class commentUtil;

// The social poster of the top menu bar: a picture of the whole screen of
// the moment, with a message the player types, posted to Facebook as a
// photo or handed to the tweet sheet. Its dialogs are drawn on the clip it
// was given. Objects marked private (the device-change code) are left out
// of the picture. Outcomes arrive from the social service on later turns;
// none reaches a poster that has gone.
class socialPost {
 public:
  static constexpr const char* TWITTER_UNAVAILABLE = "現在Twitterがご利用できません。";
  // A press where the device offers no social service.
  static constexpr const char* UNAVAILABLE = "この端末ではSNSへの投稿がご利用できません。";
  static constexpr const char* FACEBOOK_TITLE = "FACEBOOK投稿画面";
  static constexpr const char* TWITTER_TITLE = "TWITTER投稿画面";
  static constexpr const char* READ_PERMISSION = "public_profile";

  // The message of each outcome of a post.
  static std::string photoPostMessage(bool posted);
  static std::string tweetMessage(platform::TweetOutcome outcome);

  // `completion` is kept and never called.
  socialPost(std::shared_ptr<platform::DisplayObjectContainer> clip, GameShell* game, std::function<void()> completion);
  ~socialPost();
  socialPost(const socialPost&) = delete;
  socialPost& operator=(const socialPost&) = delete;

  // Once: listens to the sign-in reports and warns when the tweet sheet is
  // missing. Does nothing where the service is not available.
  void setUp();
  // Signs in to Facebook, or captures the screen and offers the posting
  // dialog. Where the service is not available either press says so.
  void fbTweet(platform::Event* event = nullptr);
  // Captures the screen and offers the tweet dialog.
  void tweet(platform::Event* event = nullptr);

 private:
  std::shared_ptr<platform::BitmapData> capture() const;
  void offer(const char* title, const std::shared_ptr<platform::BitmapData>& picture,
             std::function<void(const std::string& message, std::shared_ptr<platform::BitmapData> picture)> send);
  void message(const std::string& text);

  std::shared_ptr<platform::DisplayObjectContainer> clip_;
  GameShell* game_;
  std::function<void()> completion_;
  std::unique_ptr<commentUtil> comment_;
  platform::Subscription facebookEvents_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
