/*
 * Takes a picture of the screen, asks the player for a text and hands both to the device's social
 * service. fbTweet and tweet check the service, capture, and open the dialog through offer; its
 * action passes text and picture on, and the outcome comes back as a message in the same comment_
 * window. The callbacks given to the service and the dialog are wrapped by scope_, which the
 * destructor ends, because several of them hold a plain this.
 */
#include "utils/socialPost.h"

#include "connector/Logger.h"
#include "platform/device/Devices.h"
#include "platform/display/Stage.h"
#include "platform/render/StageCapture.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"

namespace qwd {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;

struct TweetText {
  platform::TweetOutcome outcome;
  const char* text;
};
constexpr TweetText kTweetTexts[] = {
    {platform::TweetOutcome::Finished, "Twitterへの投稿が完了しました！"},
    {platform::TweetOutcome::Failed,
     "Twitterでエラーが発生しました。再度インターネット接続などをご確認の上、投稿してみてください。"},
    {platform::TweetOutcome::Cancelled, "Twitterへのアクセスがキャンセルされました。"},
};
constexpr const char* kPhotoPosted = "FaceBookへの投稿が完了しました！";
constexpr const char* kPhotoFailed =
    "FaceBookへの投稿は失敗しました。再度インターネット接続などをご確認の上、投稿してみてください。";

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// later; the last return covers values outside the list.
const char* eventName(platform::FacebookEvent::Kind kind) {
  using K = platform::FacebookEvent::Kind;
  switch (kind) {
    case K::SignedIn: return "signed in";
    case K::SignedOut: return "signed out";
    case K::SignInCancelled: return "sign-in cancelled";
    case K::SignInFailed: return "sign-in failed";
    case K::ReadPermissionsUpdated: return "read permissions updated";
    case K::PublishPermissionsUpdated: return "publish permissions updated";
    case K::ReadPermissionsFailed: return "read permissions failed";
    case K::PublishPermissionsFailed: return "publish permissions failed";
    case K::PermissionsRefreshed: return "permissions refreshed";
    case K::PermissionRefreshFailed: return "permission refresh failed";
  }
  return "event";
}

}  // namespace

std::string socialPost::photoPostMessage(bool posted) { return posted ? kPhotoPosted : kPhotoFailed; }

std::string socialPost::tweetMessage(platform::TweetOutcome outcome) {
  for (const auto& t : kTweetTexts)
    if (t.outcome == outcome) return t.text;
  // An outcome missing from the table gets the text of the Failed row, so that row has to stay at
  // index 1.
  return kTweetTexts[1].text;
}

// clip_ and game_ are declared before comment_, so they are already set when the window helper is
// built from them; the parameter clip is empty by then.
socialPost::socialPost(std::shared_ptr<platform::DisplayObjectContainer> clip, GameShell* game,
                       std::function<void()> completion)
    : clip_(std::move(clip)), game_(game), completion_(std::move(completion)),
      comment_(std::make_unique<commentUtil>(clip_, game_)) {}

// Ending the scope first keeps guarded callbacks from running while the window closes. The
// destructor is defined here because the header only forward-declares commentUtil, which
// unique_ptr needs complete to delete.
socialPost::~socialPost() {
  scope_.end();
  comment_->closeCommentWindow();
}

void socialPost::setUp() {
  auto& social = platform::Devices::social();
  if (!social.available()) return;
  facebookEvents_ = social.onFacebookEvent(scope_.guard([](const platform::FacebookEvent& e) {
    // A failed sign-in with error "timeout" and code 5 is logged as "facebook: sign-in failed:
    // timeout (5); user_friends not granted".
    std::string line = std::string("facebook: ") + eventName(e.kind);
    if (!e.error.empty()) line += ": " + e.error + " (" + std::to_string(e.code) + ")";
    line += e.userFriendsGranted ? "; user_friends granted" : "; user_friends not granted";
    Logger::log("socialPost", 0, line);
  }));
  if (!social.facebookSupported()) return;
  if (!social.tweetSheetAvailable()) message(TWITTER_UNAVAILABLE);
}

std::shared_ptr<platform::BitmapData> socialPost::capture() const {
  platform::DisplayObject* stage = clip_->stage();
  // A clip that is not on a stage has no screen to capture, so the post gets a plain white picture
  // of the same size.
  if (!stage) return std::make_shared<platform::BitmapData>(kWidth, kHeight, true, 0xFFFFFFFF);
  return std::make_shared<platform::BitmapData>(platform::StageCapture::captureForSharing(*stage, kWidth, kHeight));
}

void socialPost::offer(const char* title, const std::shared_ptr<platform::BitmapData>& picture,
                       std::function<void(const std::string&, std::shared_ptr<platform::BitmapData>)> send) {
  auto options = std::make_shared<DialogOptions>();
  options->input = true;
  options->cover = platform::Value(true);
  options->img = picture;
  options->actionParams = std::vector<DialogArg>{platform::Value(std::string()), picture};
  // The arguments are read by position and checked by type: a missing or different first one gives
  // an empty text, a missing or different second one a null picture. The guard also covers send,
  // whose lambdas hold a plain this.
  options->action = scope_.guard([send = std::move(send)](const std::vector<DialogArg>& args) {
    std::string typed;
    std::shared_ptr<platform::BitmapData> shot;
    if (!args.empty())
      if (const auto* v = std::get_if<platform::Value>(&args[0]); v && v->isText()) typed = v->asText();
    if (args.size() > 1)
      if (const auto* b = std::get_if<std::shared_ptr<platform::BitmapData>>(&args[1])) shot = *b;
    send(typed, std::move(shot));
  });
  comment_->commentWindow(title, true, options);
}

void socialPost::message(const std::string& text) {
  comment_->commentWindow(text, false, std::make_shared<DialogOptions>());
}

void socialPost::fbTweet(platform::Event*) {
  auto& social = platform::Devices::social();
  if (!social.available()) {
    message(UNAVAILABLE);
    return;
  }
  // A press while signed out only starts the sign-in. Nothing resumes the post afterwards, so the
  // player presses again once signed in.
  if (!social.signedIn()) {
    social.signIn({READ_PERMISSION});
    return;
  }
  // capture() runs as an argument, before offer opens its dialog, so the dialog is not in the
  // picture. The same holds in tweet.
  offer(FACEBOOK_TITLE, capture(), [this](const std::string& text, std::shared_ptr<platform::BitmapData> shot) {
    platform::Devices::social().postPhoto(text, std::move(shot),
                                          scope_.guard([this](bool posted) { message(photoPostMessage(posted)); }));
  });
}

void socialPost::tweet(platform::Event*) {
  if (!platform::Devices::social().available()) {
    message(UNAVAILABLE);
    return;
  }
  offer(TWITTER_TITLE, capture(), [this](const std::string& text, std::shared_ptr<platform::BitmapData> shot) {
    platform::Devices::social().showTweetSheet(
        text, std::move(shot), scope_.guard([this](platform::TweetOutcome o) { message(tweetMessage(o)); }));
  });
}

}  // namespace qwd
