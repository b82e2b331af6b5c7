/*
 * Checks the texts and addresses used to invite friends: message and mail body, the mailto and
 * line addresses, and the picture address. Parts that contain separators are put in, and the
 * finished address is taken apart and decoded again to see that each comes back unchanged. The
 * links are static settings shared by all tests, so they are set before each test and cleared
 * after it.
 */
#include "view/under/friend/InviteLinks.h"

#include <gtest/gtest.h>

#include "platform/net/UrlEncoding.h"

namespace {

using platform::UrlEncoding;
using qwd::InviteLinks;

// The value of `name` in the query of a mailto address, decoded.
std::string field(const std::string& address, const std::string& name) {
  const size_t q = address.find('?');
  for (size_t at = q; at != std::string::npos;) {
    const size_t start = at + 1;
    const size_t end = address.find('&', start);
    const std::string pair = address.substr(start, end == std::string::npos ? end : end - start);
    if (pair.rfind(name + "=", 0) == 0) return UrlEncoding::decodeComponent(pair.substr(name.size() + 1));
    at = end;
  }
  return "<none>";
}

class InviteLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store links contain '&', '=', '?' and '#' themselves, so a text that carries them
    // unencoded would split an address.
    InviteLinks::urlToAppStore = "https://apps.example/app/id1?l=ja&mt=8";
    InviteLinks::urlToGooglePlay = "https://play.example/store/apps/details?id=jp.quell#top";
    InviteLinks::urlToOfficialSite = "https://quell.example/";
  }
  void TearDown() override {
    InviteLinks::urlToAppStore.clear();
    InviteLinks::urlToGooglePlay.clear();
    InviteLinks::urlToOfficialSite.clear();
    // Set by the picture test alone, and cleared here because that test begins by expecting no
    // setting.
    InviteLinks::urlToFacebookPicture.clear();
  }
};

TEST_F(InviteLinksTest, TheTextsCarryTheInvitationIdAndTheLinks) {
  const std::string line = InviteLinks::lineMessage("000004711");
  EXPECT_NE(line.find("▼招待ID:000004711▼アプリのダウンロードはコチラ\u3000→ iPhone https://apps.example/app/id1?l=ja&mt=8 "
                      "Android https://play.example/store/apps/details?id=jp.quell#top"),
            std::string::npos);
  // Finding the text at position 0 means that the message starts with it.
  EXPECT_EQ(line.rfind("※ご友人から", 0), 0u);
  const std::string body = InviteLinks::mailBody("000004711");
  EXPECT_NE(body.find("\u3000▼招待ID:000004711\u3000▼アプリのダウンロードはコチラ\u3000→ iPhone "), std::string::npos);
  EXPECT_NE(body.find(" ・ゲームの内容に関してはこちらのサイトでご確認いただけます! → https://quell.example/"), std::string::npos);
}

TEST_F(InviteLinksTest, EveryPartComesBackWholeAfterDecoding) {
  struct Case {
    const char* to;
    const char* subject;
    const char* body;
  };
  // The parts carry the characters that divide an address, as well as '%', '+', a line break and
  // an empty recipient. A plus sign must come back as a plus and "%20" as those three characters,
  // not as a space.
  const Case cases[] = {
      {"friend@example.jp", InviteLinks::MAIL_SUBJECT, "a&b=c?d#e"},
      {"odd?name@example.jp", "件名 & more = ?", "100% #1\n次の行"},
      {"", "?&#=", "+ と %20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subject);
    const std::string address = InviteLinks::mailAddress(c.to, c.subject, c.body);
    ASSERT_EQ(address.rfind("mailto:", 0), 0u);
    // The 7 is the length of "mailto:". Cutting at the first '?' works only because one in the
    // recipient, as in "odd?name", is encoded.
    const std::string to = address.substr(7, address.find('?') - 7);
    EXPECT_EQ(to.find_first_of("&#= "), std::string::npos);
    EXPECT_EQ(UrlEncoding::decodeComponent(to), c.to);
    EXPECT_EQ(field(address, "subject"), c.subject);
    EXPECT_EQ(field(address, "body"), c.body);
    // Nothing of the parts splits the query: exactly the two fields.
    EXPECT_EQ(std::count(address.begin(), address.end(), '&'), 1);
    EXPECT_EQ(std::count(address.begin(), address.end(), '?'), 1);
  }
  const std::string message = InviteLinks::lineMessage("000000001");
  const std::string line = InviteLinks::lineAddress(message);
  const std::string prefix = "line://msg/text/";
  ASSERT_EQ(line.rfind(prefix, 0), 0u);
  // The search starts behind the prefix, so it covers just the message, which has to be free of
  // separators and spaces.
  EXPECT_EQ(line.find_first_of("&?#= ", prefix.size()), std::string::npos);
  EXPECT_EQ(UrlEncoding::decodeComponent(line.substr(prefix.size())), message);
}

TEST_F(InviteLinksTest, ThePictureAddressCarriesTheIdEncoded) {
  EXPECT_EQ(InviteLinks::pictureAddress("100"), "") << "no setting, no picture";
  InviteLinks::urlToFacebookPicture = "https://graph.example/{id}/picture?type=square";
  EXPECT_EQ(InviteLinks::pictureAddress("1000123"), "https://graph.example/1000123/picture?type=square");
  // The ID is encoded before it replaces {id}: "../me" becomes "..%2Fme" and stays a single path
  // segment, and its '?', '&' and '#' can't begin a query or fragment.
  EXPECT_EQ(InviteLinks::pictureAddress("../me?x=1&y#z"), "https://graph.example/..%2Fme%3Fx%3D1%26y%23z/picture?type=square");
  // An empty ID gives no address even though the setting is present.
  EXPECT_EQ(InviteLinks::pictureAddress(""), "");
  InviteLinks::urlToFacebookPicture = "http://graph.example/{id}";
  EXPECT_EQ(InviteLinks::pictureAddress("1"), "") << "https only";
}

}  // namespace
