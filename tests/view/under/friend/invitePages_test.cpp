/*
 * Checks the pages that invite people from outside the game: the menu, the LINE page, the mail
 * page and the invitation detail. Each test opens a page, taps its buttons and reads two records:
 * the page changes asked of the shell and the addresses handed to a fake URL opener. Nothing
 * therefore leaves the test, and the exact link text can be compared. The links and the user
 * number are set up before a page opens, as the messages are built from them.
 */
#include <gtest/gtest.h>

#include "models/TempStore.h"
#include "platform/device/Devices.h"
#include "platform/device/FakeUrlOpener.h"
#include "platform/display/TextField.h"
#include "platform/net/UrlEncoding.h"
#include "support/LayoutCheck.h"
#include "view/under/friend/InviteLinks.h"
#include "view/under/friend/friend_detail.h"
#include "view/under/friend/friend_invite.h"
#include "view/under/friend/invite_line.h"
#include "view/under/friend/invite_other_android.h"
#include "view/under/game/PageFixture.h"

namespace {

using qwd::InviteLinks;

// Adds a replaced URL opener and the invitation links to the page fixture. The links are static,
// so they outlive a test and are cleared after it.
class InvitePagesTest : public testgame::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    platform::DeviceSet set;
    set.urls = urls;
    // The scope keeps the fake opener installed for as long as the pointer holds it.
    devices = std::make_unique<platform::Devices::Scope>(set);
    InviteLinks::urlToAppStore = "https://apps.example/app?id=1&l=ja";
    InviteLinks::urlToGooglePlay = "https://play.example/details?id=jp.quell";
    InviteLinks::urlToOfficialSite = "https://quell.example/";
    // The number 4711 shows up in the invitations padded to nine digits, as 000004711.
    signInOffline({{"userNumber", 4711.0}});
  }
  void TearDown() override {
    // The page goes down first, while the fake devices are still installed; the scope ends after
    // it.
    PageFixture::TearDown();
    devices.reset();
    InviteLinks::urlToAppStore.clear();
    InviteLinks::urlToGooglePlay.clear();
    InviteLinks::urlToOfficialSite.clear();
    // Set by a single test, but cleared here so that a failed assertion there cannot leak it into
    // the next one.
    InviteLinks::urlToFacebookPicture.clear();
  }
  // Takes the page down by hand, so that a test can open a second one: the visit ends and the
  // contents close while the page object still exists, then the page and its clip go.
  void leave() {
    page->endVisit();
    page->closeContents();
    page.reset();
    clip->removeFromParent();
  }
  // Searches the whole record, not just the last entry, so other calls may follow the one looked
  // for.
  bool asked(const std::string& call) {
    return std::find(shell.calls.begin(), shell.calls.end(), call) != shell.calls.end();
  }
  std::string field(const std::string& name) { return clip->childAs<platform::TextField>(name)->text(); }

  // Shared, because the device set holds the same opener that the tests read back.
  std::shared_ptr<platform::FakeUrlOpener> urls = std::make_shared<platform::FakeUrlOpener>();
  std::unique_ptr<platform::Devices::Scope> devices;
};

TEST_F(InvitePagesTest, TheMenuLeadsToLineAndBack) {
  open<qwd::friend_invite>("friendInvite");
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*clip, "friendInvite"));
  tapOn(clip->child("btn0"));
  EXPECT_TRUE(asked(testsupport::pageChange(qwd::Pages::invite_line, qwd::Transition::left)));
  tapOn(clip->child("prevBtn"));
  EXPECT_TRUE(asked(testsupport::pageChange(qwd::Pages::my_friend, qwd::Transition::right)));
}

TEST_F(InvitePagesTest, TheLineButtonOpensLineOnceWithTheInvitation) {
  // Visited twice: one press opens LINE once.
  for (int visit = 0; visit < 2; ++visit) {
    open<qwd::invite_line>("inviteLine");
    // The first page is left, the second stays open for the tap. A handler surviving from the
    // first would show as a second opened address.
    if (visit == 0) leave();
  }
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*clip, "inviteLine"));
  tapOn(clip->child("lineBtn"));
  ASSERT_EQ(urls->opened().size(), 1u);
  const std::string& opened = urls->opened()[0];
  // rfind from position 0 tests for the prefix. The prefix is 16 characters long, which is why the
  // message starts at substr(16).
  ASSERT_EQ(opened.rfind("line://msg/text/", 0), 0u);
  const std::string message = platform::UrlEncoding::decodeComponent(opened.substr(16));
  EXPECT_EQ(message, InviteLinks::lineMessage("000004711"));
  EXPECT_NE(message.find("招待ID:000004711"), std::string::npos);
  tapOn(clip->child("prevBtn"));
  EXPECT_TRUE(asked(testsupport::pageChange(qwd::Pages::friend_invite, qwd::Transition::right)));
}

TEST_F(InvitePagesTest, TheMailProgramGetsTheFieldsAsTheyStandAtThePress) {
  open<qwd::invite_other_android>("inviteOtherAndroid");
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*clip, "inviteOtherAndroid"));
  EXPECT_EQ(field("subject"), InviteLinks::MAIL_SUBJECT);
  EXPECT_EQ(field("description"), InviteLinks::mailBody("000004711"));
  EXPECT_EQ(field("sendBtn.title"), "以上の招待メッセージを送信する");
  EXPECT_EQ(field("mail"), "");
  // An empty recipient still opens the mail program.
  tapOn(clip->child("sendBtn"));
  ASSERT_EQ(urls->opened().size(), 1u);
  EXPECT_EQ(urls->opened()[0], InviteLinks::mailAddress("", InviteLinks::MAIL_SUBJECT, InviteLinks::mailBody("000004711")));
  EXPECT_EQ(urls->opened()[0].rfind("mailto:?subject=", 0), 0u);

  // The description is left alone, so the second address must combine two edited fields with the
  // body filled in on opening.
  clip->childAs<platform::TextField>("mail")->setText("tomo@example.jp");
  clip->childAs<platform::TextField>("subject")->setText("いっしょに遊ぼう & 冒険?");
  tapOn(clip->child("sendBtn"));
  ASSERT_EQ(urls->opened().size(), 2u);
  EXPECT_EQ(urls->opened()[1],
            InviteLinks::mailAddress("tomo@example.jp", "いっしょに遊ぼう & 冒険?", InviteLinks::mailBody("000004711")));
  tapOn(clip->child("prevBtn"));
  EXPECT_TRUE(asked(testsupport::pageChange(qwd::Pages::friend_invite, qwd::Transition::right)));
}

TEST_F(InvitePagesTest, TheInvitationDetailShowsTheUserAndSendsNothing) {
  // The id is escaped before it replaces {id}: in 42&x=1 the & becomes %26 and the = becomes %3D,
  // giving 42%26x%3D1.
  InviteLinks::urlToFacebookPicture = "https://127.0.0.1:1/{id}/picture";
  qwd::TempStore::appData.set(
      "friend", platform::Record{{"search_result", platform::Record{{"id", "42&x=1"}, {"name", "山田 花子"}}}});
  auto& detail = open<qwd::friend_detail>("friendDetail");
  EXPECT_EQ(field("id"), "山田 花子");
  EXPECT_EQ(detail.pictureAddress(), "https://127.0.0.1:1/42%26x%3D1/picture");
  // The picture cannot be had: its place stays empty and the page works.
  driver.advance(1000);
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*clip, "friendDetail"));
  clip->childAs<platform::TextField>("commentBox")->setText("一緒にやろう!");
  tapOn(clip->child("sendBtn"));
  // The gathered id is the raw one; the escaping applies to the picture address alone.
  EXPECT_EQ(detail.gathered().get("id"), platform::Value("42&x=1"));
  EXPECT_EQ(detail.gathered().get("comment"), platform::Value("一緒にやろう!"));
  EXPECT_TRUE(urls->opened().empty());
  tapOn(clip->child("prevBtn"));
  EXPECT_TRUE(asked(testsupport::pageChange(qwd::Pages::friend_detail_prof, qwd::Transition::right)));
}

}  // namespace
