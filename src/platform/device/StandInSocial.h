#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/FakeSocial.h"

namespace platform {

// The social networks of the desktop, switched on where no real ones exist,
// so that a person can post in the window. A post goes nowhere: its picture
// (PNG) and message are kept in the stand-in's folder, numbered, for the
// person to look at, and the outcome comes on a later turn as
// behaviour.json in that folder says:
//   {"signedIn": false, "tweetSheet": true, "photoPost": "posted" | "failed",
//    "tweet": "finished" | "failed" | "cancelled"}
// (each optional; these are the defaults). Sign-in succeeds.
class StandInSocial final : public SocialService {
 public:
  struct Behaviour {
    bool signedIn = false;
    bool tweetSheet = true;
    bool photoPosted = true;
    TweetOutcome tweet = TweetOutcome::Finished;
  };
  // Throws platform::Error naming the fault for any other shape, an unknown
  // key or value.
  static Behaviour readBehaviour(std::string_view json);
  // The stand-in over `folder` (made when missing). Throws platform::Error
  // when the folder or the behaviour file cannot be used.
  static std::shared_ptr<StandInSocial> open(const std::filesystem::path& folder);

  StandInSocial(std::filesystem::path folder, const Behaviour& behaviour);

  bool available() const override { return true; }
  void init(std::string_view appId, std::string_view appSecret) override { social_.init(appId, appSecret); }
  bool facebookSupported() const override { return true; }
  bool tweetSheetAvailable() const override { return social_.tweetSheetAvailable(); }
  bool signedIn() const override { return social_.signedIn(); }
  void signIn(const std::vector<std::string>& readPermissions) override { social_.signIn(readPermissions); }
  Subscription onFacebookEvent(std::function<void(const FacebookEvent&)> listener) override {
    return social_.onFacebookEvent(std::move(listener));
  }
  void postPhoto(std::string_view message, std::shared_ptr<const BitmapData> image,
                 std::function<void(bool)> done) override;
  void showTweetSheet(std::string_view message, std::shared_ptr<const BitmapData> image,
                      std::function<void(TweetOutcome)> done) override;

  // The files of the posts kept so far (the pictures).
  const std::vector<std::filesystem::path>& kept() const { return kept_; }

 private:
  void keep(const char* network, std::string_view message, const std::shared_ptr<const BitmapData>& image);

  std::filesystem::path folder_;
  FakeSocial social_;
  std::vector<std::filesystem::path> kept_;
};

}  // namespace platform
