#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EventLoop.h"

namespace platform {

class BitmapData;

// A report of the social network's sign-in and permissions.
struct FacebookEvent {
  enum Kind {
    SignedIn,
    SignedOut,
    SignInCancelled,
    SignInFailed,
    ReadPermissionsUpdated,
    PublishPermissionsUpdated,
    ReadPermissionsFailed,
    PublishPermissionsFailed,
    PermissionsRefreshed,
    PermissionRefreshFailed,
  };
  Kind kind = SignedIn;
  std::string error;  // the error text, where there is one
  int code = 0;       // the error code, where there is one
  bool userFriendsGranted = false;
};

enum class TweetOutcome { Finished, Failed, Cancelled };

// The social service: Facebook sign-in with photo posts, and the tweet
// sheet. Reports and outcomes arrive on the event thread on later turns;
// callers tie their callbacks to their owner (Lifetime::guard).
class SocialService {
 public:
  virtual ~SocialService() = default;

  virtual bool available() const = 0;
  // Starts the service with the app's identifier and secret at the network.
  virtual void init(std::string_view appId, std::string_view appSecret) = 0;
  virtual bool facebookSupported() const = 0;
  virtual bool tweetSheetAvailable() const = 0;
  virtual bool signedIn() const = 0;

  // Starts the network's sign-in asking for `readPermissions`; its end comes
  // as a FacebookEvent.
  virtual void signIn(const std::vector<std::string>& readPermissions) = 0;
  virtual Subscription onFacebookEvent(std::function<void(const FacebookEvent&)> listener) = 0;

  // Posts `image` as a photo with `message`; `done` gets true when the
  // request's response arrived, false on any failure.
  virtual void postPhoto(std::string_view message, std::shared_ptr<const BitmapData> image,
                         std::function<void(bool posted)> done) = 0;
  // Shows the tweet sheet holding `message` and `image`.
  virtual void showTweetSheet(std::string_view message, std::shared_ptr<const BitmapData> image,
                              std::function<void(TweetOutcome)> done) = 0;
};

}  // namespace platform
