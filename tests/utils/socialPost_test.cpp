/*
 * Follows a post to Facebook or Twitter from the press to the closing message, with a fake social
 * service in place of the real networks. The poster finds the service through the installed device
 * set, so a test that swaps the service must install a new set before it makes a poster. A press
 * opens a posting dialog on the bar, its buttons post or cancel, and the outcome comes back as a
 * message that a tap closes. The fake records what was posted, picture included.
 */
#include "utils/socialPost.h"

#include <gtest/gtest.h>

#include "platform/device/Devices.h"
#include "platform/device/FakeSocial.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/render/StageCapture.h"
#include "support/DialogFixture.h"
#include "support/DisplaySearch.h"

namespace {

using platform::FakeSocial;
using platform::TweetOutcome;
using qwd::socialPost;

class SocialPostTest : public testsupport::DialogFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, since the stage and the shell used below belong to it.
    DialogFixture::SetUp();
    platform::DeviceSet set;
    set.social = social;
    devices = std::make_unique<platform::Devices::Scope>(set);
    // The bar's clip the poster draws on, and a page below it.
    page->graphics().beginFill(0x2040A0);
    page->graphics().drawRect(0, 0, 640, 960);
    stage->addChild(page);
    stage->addChild(bar);
  }
  void TearDown() override {
    // Taken down in the reverse order of set-up: the poster goes while the devices, the bar and
    // the shell it works with still exist.
    poster.reset();
    devices.reset();
    DialogFixture::TearDown();
  }
  socialPost& make() {
    poster = std::make_unique<socialPost>(bar, &shell, [] {});
    poster->setUp();
    // Gives a warning raised during setUp time to appear before the test looks for it.
    driver.advance(10);
    return *poster;
  }
  // Null while no dialog is open, which is why `says` tests it before searching for text.
  std::shared_ptr<platform::DisplayObjectContainer> dialog() { return testsupport::dialogBox(*bar); }
  bool says(const std::string& text) { return dialog() && testsupport::showsText(*dialog(), text); }
  // Types `text` into the open posting dialog and taps `button`.
  void answer(const std::string& button, const std::string& text = "") {
    auto box = dialog();
    // A failed ASSERT leaves only this helper, not the calling test, so the caller still has to
    // check the result itself.
    ASSERT_TRUE(box);
    // The text is set even when none is given, so the default argument empties the input box.
    box->childAs<platform::TextField>("tbox.title")->setText(text);
    tapObject(box->child(button));
    driver.advance(10);
  }

  std::shared_ptr<FakeSocial> social = std::make_shared<FakeSocial>();
  std::unique_ptr<platform::Devices::Scope> devices;
  std::shared_ptr<platform::Shape> page = std::make_shared<platform::Shape>();
  std::shared_ptr<platform::Sprite> bar = std::make_shared<platform::Sprite>();
  std::unique_ptr<socialPost> poster;
};

TEST_F(SocialPostTest, EachOutcomeHasItsMessage) {
  struct Case {
    // Each row prepares a fresh fake, picks the network and names the message expected at the end.
    const char* what;
    std::function<void(FakeSocial&)> make;
    bool facebook;
    const char* text;
  };
  const Case cases[] = {
      {"photo posted", [](FakeSocial&) {}, true, "FaceBookへの投稿が完了しました！"},
      {"photo failed", [](FakeSocial& s) { s.setPhotoPostSucceeds(false); }, true,
       "FaceBookへの投稿は失敗しました。再度インターネット接続などをご確認の上、投稿してみてください。"},
      {"tweet finished", [](FakeSocial&) {}, false, "Twitterへの投稿が完了しました！"},
      {"tweet failed", [](FakeSocial& s) { s.setTweetOutcome(TweetOutcome::Failed); }, false,
       "Twitterでエラーが発生しました。再度インターネット接続などをご確認の上、投稿してみてください。"},
      {"tweet cancelled", [](FakeSocial& s) { s.setTweetOutcome(TweetOutcome::Cancelled); }, false,
       "Twitterへのアクセスがキャンセルされました。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    social = std::make_shared<FakeSocial>();
    // Already signed in, so the first press leads straight to the posting dialog.
    social->setSignedIn(true);
    c.make(*social);
    platform::DeviceSet set;
    set.social = social;
    // The old scope must end before the new one starts. Assigning directly would construct the new
    // scope first and destroy the old one after it.
    devices.reset();
    devices = std::make_unique<platform::Devices::Scope>(set);
    auto& p = make();
    if (c.facebook) p.fbTweet();
    else p.tweet();
    EXPECT_TRUE(says(c.facebook ? socialPost::FACEBOOK_TITLE : socialPost::TWITTER_TITLE));
    // Includes a hash, an ampersand, a question mark and Japanese text, all of which must reach
    // the network unchanged.
    answer("btn0", "初めての勝利！ #quellwind & more?");
    const auto& posts = c.facebook ? social->photoPosts() : social->tweets();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].message, "初めての勝利！ #quellwind & more?");
    ASSERT_TRUE(posts[0].image);
    // The picture has the size of the page, 640 by 960.
    EXPECT_EQ(posts[0].image->width(), 640);
    EXPECT_EQ(posts[0].image->height(), 960);
    EXPECT_TRUE(says(c.text));
    // Closes the message, so the next row starts with no dialog on the bar.
    tapObject(dialog());
    driver.advance(10);
    EXPECT_FALSE(dialog());
  }
}

TEST_F(SocialPostTest, SignInComesFirstAndCancelPostsNothing) {
  auto& p = make();
  EXPECT_TRUE(social->hasListeners());
  // The fake starts signed out. The sign-in asks for the public profile only, and the press is not
  // remembered: the user has to press again to post.
  p.fbTweet();
  driver.advance(10);
  EXPECT_FALSE(dialog()) << "signed out: the press only starts the sign-in";
  ASSERT_EQ(social->signIns().size(), 1u);
  EXPECT_EQ(social->signIns()[0], std::vector<std::string>{"public_profile"});
  p.fbTweet();
  ASSERT_TRUE(says(socialPost::FACEBOOK_TITLE)) << "signed in now: the posting dialog";
  // btn1 cancels and btn0 posts; after a cancel the dialog closes without a request to the
  // network.
  answer("btn1");
  EXPECT_FALSE(dialog()) << "cancel shows no message";
  EXPECT_TRUE(social->photoPosts().empty());
  // An empty input box posts the picture with an empty message.
  p.tweet();
  answer("btn0");
  ASSERT_EQ(social->tweets().size(), 1u);
  EXPECT_EQ(social->tweets()[0].message, "");
}

TEST_F(SocialPostTest, TheSetUpWarnsOnceWithoutATweetSheetAndGuardsAMissingService) {
  // The service itself is there and only the tweet sheet is missing, so the user is told at
  // set-up.
  social->setTweetSheetAvailable(false);
  make();
  EXPECT_TRUE(says(socialPost::TWITTER_UNAVAILABLE));
  tapObject(dialog());
  driver.advance(10);
  EXPECT_FALSE(dialog());

  social = std::make_shared<FakeSocial>();
  social->setAvailable(false);
  // The sheet is missing here as well, yet no warning appears: without the service the set-up
  // stays silent and registers no listeners.
  social->setTweetSheetAvailable(false);
  platform::DeviceSet set;
  set.social = social;
  devices.reset();
  devices = std::make_unique<platform::Devices::Scope>(set);
  auto& p = make();
  EXPECT_FALSE(dialog());
  EXPECT_FALSE(social->hasListeners());
  // A press says the networks cannot be used here, and nothing is asked of them.
  for (int network = 0; network < 2; ++network) {
    if (network == 0) p.fbTweet();
    else p.tweet();
    EXPECT_TRUE(says(socialPost::UNAVAILABLE));
    tapObject(dialog());
    driver.advance(10);
  }
  // Neither press got as far as a sign-in or a post.
  EXPECT_TRUE(social->signIns().empty());
  EXPECT_TRUE(social->tweets().empty());
}

TEST_F(SocialPostTest, ThePictureIsTheScreenOfThePressWithoutPrivateContent) {
  social->setSignedIn(true);
  // A device-change code on the page, marked private.
  auto code = std::make_shared<platform::Shape>();
  code->graphics().beginFill(0xFF0000);
  code->graphics().drawRect(100, 600, 200, 100);
  code->setProp(platform::StageCapture::PRIVATE_PROP, platform::Value(true));
  // Children are drawn in the order they were added, so the bar is taken off and put back to place
  // the code between the page and the bar.
  stage->removeChild(*bar);
  stage->addChild(code);
  stage->addChild(bar);
  // A plain capture keeps private content, which proves that the code really covers this point:
  // (150, 650) lies inside the rectangle from (100, 600) to (300, 700).
  EXPECT_EQ(platform::StageCapture::capture(*stage).getPixel(150, 650), 0xFF0000u) << "shown on the screen";
  auto& p = make();
  p.tweet();
  answer("btn0", "見て！");
  ASSERT_EQ(social->tweets().size(), 1u);
  const auto& shot = *social->tweets()[0].image;
  // The code is left out of the drawing and not painted over, so the page's own colour appears in
  // its place.
  EXPECT_EQ(shot.getPixel(150, 650), 0x2040A0u) << "the page shows where the code was";
  EXPECT_EQ(shot.getPixel(50, 50), 0x2040A0u);
  EXPECT_TRUE(code->visible()) << "and the code is shown again";
}

}  // namespace
