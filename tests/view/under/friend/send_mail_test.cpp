#include "view/under/friend/send_mail.h"

#include <gtest/gtest.h>

#include "FaultSwitch.h"
#include "view/under/friend/FriendPageFixture.h"

namespace {

using qwd::send_mail;
using qwd::TempStore;

qwd::PartyObject chosen(const char* username, const char* name) {
  qwd::PartyObject p;
  p.user.username = username;
  p.user.name_id = name;
  return p;
}

qwd::MessageRow mailFrom(const char* username, const char* name) {
  qwd::MessageRow m;
  m.user_id = username;
  m.name_id = name;
  return m;
}

// The recipient: the chosen player before the open mail's sender, with
// "NO NAME" for an empty nickname.
TEST(SendMailRules, RecipientOfTheMemory) {
  struct Case {
    const char* what;
    qwd::FriendTabMemory memory;
    std::optional<std::pair<std::string, std::string>> recipient;
  };
  std::vector<Case> cases(4);
  cases[0] = {"nothing", {}, std::nullopt};
  cases[1].what = "a reply";
  cases[1].memory.mail = mailFrom("u-mail", "ミオ");
  cases[1].recipient = {{"u-mail", "ミオ"}};
  cases[2].what = "the chosen friend before the mail";
  cases[2].memory.mail = mailFrom("u-mail", "ミオ");
  cases[2].memory.selectedFriend = chosen("u-friend", "ケン");
  cases[2].recipient = {{"u-friend", "ケン"}};
  cases[3].what = "no nickname";
  cases[3].memory.selectedFriend = chosen("u-friend", "");
  cases[3].recipient = {{"u-friend", "NO NAME"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = send_mail::recipientOf(c.memory);
    ASSERT_EQ(r.has_value(), c.recipient.has_value());
    if (!r) continue;
    EXPECT_EQ(r->username, c.recipient->first);
    EXPECT_EQ(r->name, c.recipient->second);
  }
}

// After a send: from the mail article to the mail list, from another
// player's profile to the players list, otherwise back.
TEST(SendMailRules, WhereASentMessageLeavesTo) {
  using Route = qwd::PageRequests::Route;
  const std::pair<std::optional<Route>, send_mail::Leave> cases[] = {
      {Route{"friend", 9}, send_mail::Leave::MailList}, {Route{"game", 9}, send_mail::Leave::Players},
      {Route{"friend", 1}, send_mail::Leave::Back},     {Route{"friend", 7}, send_mail::Leave::Back},
      {std::nullopt, send_mail::Leave::Back},
  };
  for (const auto& [previous, leave] : cases) EXPECT_EQ(send_mail::leaveAfterSend(previous), leave);
}

class SendMailPage : public testfriend::FriendPageFixture {};

// Back hands the page parameters found on opening to the page before; a
// failed send keeps the page and its texts; closing ends the recipient and
// the request flag, so that the next message is a plain one.
TEST_F(SendMailPage, BackHandsTheParametersOnAndAFailedSendKeepsTheTexts) {
  signUpPlayer();
  Player other = signUpPlayer();
  TempStore::appDataFriend.selectedFriend = chosen(other.name().c_str(), "ケン");
  TempStore::appDataFriend.isRequest = true;
  visit<send_mail>("sendMail", platform::Record{{"select_item_id", "u-1"}, {"setting", "s"}});
  EXPECT_EQ(textOf("title"), "メッセージ送信");
  EXPECT_EQ(textOf("name_id"), "ケン");
  clip->childAs<platform::TextField>("body")->setText("よろしく");
  server->faults().set(devserver::FaultSwitch::Kind::NG, "messages/send", 1);
  tap("btn0");
  ASSERT_TRUE(dialogShows("ケンさんにメッセージを送信しますか？"));
  yes();
  ASSERT_TRUE(until([&] { return dialogShows(send_mail::SEND_FAILED); }));
  EXPECT_EQ(textOf("body"), "よろしく");
  tapOn(dialogBox(*clip));
  EXPECT_FALSE(dialogBox(*clip)) << "a tap closes the notice";
  tap("prevBtn");
  EXPECT_TRUE(lastCall("goBackPrev"));
  EXPECT_EQ(TempStore::getParamsFromPrevPage().get("select_item_id").textOr(""), "u-1");
  closePage();
  EXPECT_FALSE(TempStore::appDataFriend.selectedFriend);
  EXPECT_FALSE(TempStore::appDataFriend.isRequest);
  TempStore::appDataFriend.mail = mailFrom(other.name().c_str(), "");
  visit<send_mail>("sendMail");
  EXPECT_EQ(textOf("subject"), "") << "no request left over";
  EXPECT_EQ(textOf("name_id"), "NO NAME");
}

}  // namespace
