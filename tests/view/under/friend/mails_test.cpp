/*
 * Plays mail through the list, article, compose and friend pages, with real accounts on the test
 * server. One test carries a friendship request and a reply between two players; the other makes
 * the server fail while a mail is taken and while the list loads. The pages pass the open mail,
 * the recipient and the mode flags to each other through TempStore::appDataFriend, so the order of
 * visits and taps matters. Progress is judged by the texts shown, the calls the server counted and
 * the page changes the shell recorded.
 */
#include "view/under/friend/mails.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "models/io/LocalKVS.h"
#include "platform/display/MovieClip.h"
#include "FaultSwitch.h"
#include "view/under/friend/FriendPageFixture.h"
#include "view/under/friend/article.h"
#include "view/under/friend/friends_list.h"
#include "view/under/friend/send_mail.h"
#include "view/under/my_friend.h"

namespace {

using qwd::TempStore;

// Helpers for finding rows, sort choices and badges by what the player sees or by the names in the
// clip.
class MailExchangeTest : public testfriend::FriendPageFixture {
 protected:
  qwd::PartyObject partyOf(const Player& p) {
    auto found = facade->getPartyObjectByUsername(p.name());
    EXPECT_TRUE(settle(found));
    // The outer value is the settled reply, the inner one the player it may hold, so the name must
    // belong to an existing account.
    return found.value().value();
  }
  // The row of the mail list whose kind label reads `label`.
  std::shared_ptr<platform::DisplayObjectContainer> rowLabelled(qwd::mails& list, const std::string& label) {
    for (const auto& row : list.rows())
      if (textIn(*row, "client") == label) return row;
    // Null when no row carries the label; callers assert on the row before using it where its
    // absence is a likely failure.
    return nullptr;
  }
  // The popup is recognised by its symbol name among the direct children of the page clip. FAIL
  // ends this helper but not the calling test, which goes on to its next check.
  void tapPopupChoice(int i) {
    for (const auto& c : clip->children())
      if (c->symbol() && c->symbol()->name == "mailSortPage")
        return tapOn(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c)->findChild("btn" + std::to_string(i)));
    FAIL() << "no sort popup";
  }
  bool badgeShows(int button) { return clip->findChild("btn" + std::to_string(button) + ".c0")->visible(); }
};

// Two accounts on the stand-in: a friend request, its acceptance, a message
// back through the friend list, and the other player reading, claiming,
// keeping and deleting his mail.
TEST_F(MailExchangeTest, TwoPlayersBecomeFriendsAndExchangeMail) {
  // The account signed up last is the one playing, so B acts first without a switch.
  Player a = signUpPlayer("はなこ");
  Player b = signUpPlayer("たろう");

  // B asks A for friendship from A's profile.
  TempStore::appDataFriend.selectedFriend = partyOf(a);
  // Together with the chosen player this flag turns the compose page into a friend request, which
  // fills in the subject by itself.
  TempStore::appDataFriend.isRequest = true;
  visit<qwd::send_mail>("sendMail");
  EXPECT_EQ(textOf("name_id"), "はなこ");
  EXPECT_EQ(textOf("subject"), "友人申し込み");
  tap("btn0");
  ASSERT_TRUE(dialogShows("はなこさんにメッセージを送信しますか？"));
  yes();
  ASSERT_TRUE(until([&] { return lastCall("goBackPrev"); }));
  // The recipient and the flag are cleared when the page closes, so the page must be closed before
  // they are checked.
  closePage();
  EXPECT_FALSE(TempStore::appDataFriend.selectedFriend) << "the recipient ends with the compose page";
  EXPECT_FALSE(TempStore::appDataFriend.isRequest);

  // A finds the request beside the operator's welcome notice.
  switchTo(a);
  auto unread = facade->getNumOfNewMessages();
  ASSERT_TRUE(settle(unread));
  // Two unread mails: B's request and the welcome notice that comes with a new account.
  EXPECT_EQ(unread.value(), 2);
  visit<qwd::my_friend>("myFriend");
  EXPECT_TRUE(badgeShows(2));
  EXPECT_EQ(textOf("btn2.c0.counter"), "2");
  EXPECT_FALSE(badgeShows(0));
  EXPECT_FALSE(badgeShows(1));
  EXPECT_FALSE(badgeShows(3));
  tap("btn2");
  EXPECT_TRUE(lastCall(testsupport::pageChange(qwd::Pages::mails, qwd::Transition::left)));

  auto& list = visit<qwd::mails>("mailsPage");
  ASSERT_TRUE(until([&] { return list.rows().size() == 2; })) << list.list().size() << " " << shell.calls.back();
  // The kind label tells the rows apart: 承認 for a request, 運営 for an operator notice, 友人 for a
  // friend's message.
  auto request = rowLabelled(list, "承認");
  ASSERT_TRUE(request);
  ASSERT_TRUE(rowLabelled(list, "運営"));
  driver.advance(800);  // the rows slide in
  tapOn(request->findChild("btn"));
  EXPECT_TRUE(lastCall(testsupport::pageChange(qwd::Pages::article, qwd::Transition::left)));
  ASSERT_TRUE(TempStore::appDataFriend.mail);

  auto& requestPage = visit<qwd::article>("articlePage");
  ASSERT_TRUE(until([&] { return requestPage.shown(); }));
  EXPECT_EQ(textOf("btnText2"), "承認する");
  EXPECT_EQ(textOf("btnText3"), "拒否する");
  EXPECT_EQ(textOf("text0"), "最終プレイ:");
  tap("btn2");
  ASSERT_TRUE(dialogShows("友人の申請を承認しますか?"));
  yes();
  ASSERT_TRUE(until([&] { return lastCall(testsupport::pageChange(qwd::Pages::mails, qwd::Transition::right)); }));
  EXPECT_TRUE(qwd::Me::my->isFriendOfMine(b.name()));

  // A writes back through the friend list in recipient mode.
  TempStore::appDataFriend.send = true;
  auto& friends = visit<qwd::friends_list>("friendsList");
  ASSERT_TRUE(until([&] { return friends.rows().size() == 1; }));
  EXPECT_EQ(textOf("main_title"), "宛先選択");
  EXPECT_EQ(textOf("max_member"), "1/10");
  EXPECT_EQ(friends.rows()[0]->childAs<platform::MovieClip>("btn")->currentLabel(), "send_out");
  driver.advance(800);
  tapOn(friends.rows()[0]->findChild("btn"));
  EXPECT_TRUE(lastCall(testsupport::pageChange(qwd::Pages::send_mail, qwd::Transition::left)));
  visit<qwd::send_mail>("sendMail");
  EXPECT_EQ(textOf("subject"), "") << "a plain message";
  clip->childAs<platform::TextField>("subject")->setText("ありがとう");
  clip->childAs<platform::TextField>("body")->setText("<b>よろしく</b>");
  // Where the compose page goes after sending depends on the page before it. Route 1 of the friend
  // tab means simply back, whereas route 9 would lead to the mail list.
  shell.previous = qwd::PageRequests::Route{"friend", 1};
  tap("btn0");
  yes();
  ASSERT_TRUE(until([&] { return lastCall("goBackPrev"); }));

  // B reads his mail: the friend's message and the welcome notice.
  switchTo(b);
  // Noted before the notice is opened, because opening it claims the attached gifts; the checks
  // below compare with these amounts.
  const double stones = qwd::Me::my->creditsFree;
  const double potions = qwd::Me::my->getQuantityByItemType("potion");
  const size_t cards = qwd::Me::my->cardsOwned().length();
  auto& inbox = visit<qwd::mails>("mailsPage", platform::Record{{"top", true}});
  ASSERT_TRUE(until([&] { return inbox.rows().size() == 2; }));
  auto fromA = rowLabelled(inbox, "友人");
  ASSERT_TRUE(fromA);
  EXPECT_EQ(textIn(*fromA, "subject"), "ありがとう");
  tap("sortBtn");
  // Choice 2 sorts by admin, which puts operator notices last. The choice is also stored on the
  // device, and the later visit must start with it.
  tapPopupChoice(2);
  EXPECT_EQ(inbox.sortParam(), "admin");
  EXPECT_EQ(textIn(*inbox.rows().back(), "client"), "運営") << "operator notices last";
  EXPECT_EQ(qwd::LocalKVS::load("_sortConfig-mail_list").textOr(""), "admin");
  driver.advance(800);
  tapOn(inbox.rows().back()->findChild("btn"));

  auto& welcome = visit<qwd::article>("articlePage");
  ASSERT_TRUE(until([&] { return welcome.shown(); }));
  // No button was tapped for this: showing the article took the mail and credited 5 stones, a
  // potion and a card.
  EXPECT_EQ(qwd::Me::my->creditsFree, stones + 5);
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType("potion"), potions + 1);
  EXPECT_EQ(qwd::Me::my->cardsOwned().length(), cards + 1) << "the attached soldier joins";
  EXPECT_FALSE(clip->findChild("btn1")->visible()) << "no sender for a notice";
  EXPECT_EQ(textOf("text1"), "");
  tap("btn0");
  ASSERT_TRUE(until([&] { return textOf("btnText0") == "保護解除"; }));
  EXPECT_EQ(clip->childAs<platform::MovieClip>("btn3")->currentLabel(), "block");
  tap("btn3");
  EXPECT_FALSE(dialogBox(*clip)) << "a kept mail cannot be deleted";
  tap("prevBtn");
  EXPECT_TRUE(lastCall("goBackPrev"));
  // Leaving the article clears the open mail, so a later compose page does not take its sender as
  // the recipient.
  EXPECT_FALSE(TempStore::appDataFriend.mail);

  auto& again = visit<qwd::mails>("mailsPage");
  ASSERT_TRUE(until([&] { return again.rows().size() == 2; }));
  EXPECT_EQ(again.sortParam(), "admin") << "the order is kept";
  driver.advance(800);
  tapOn(rowLabelled(again, "友人")->findChild("btn"));
  auto& message = visit<qwd::article>("articlePage");
  ASSERT_TRUE(until([&] { return message.shown(); }));
  EXPECT_EQ(textOf("body"), "<b>よろしく</b>") << "the sender's text as written";
  EXPECT_EQ(textOf("btnText2"), "返信する");
  tap("btn3");
  ASSERT_TRUE(dialogShows("このメッセージを削除しますか？"));
  yes();
  ASSERT_TRUE(until([&] { return lastCall("goBackPrev"); }));

  // The top parameter decides where back leads: with it to my_game, without it to my_friend, as
  // the next test shows.
  auto& last = visit<qwd::mails>("mailsPage", platform::Record{{"top", true}});
  ASSERT_TRUE(until([&] { return last.rows().size() == 1; }));
  EXPECT_EQ(textIn(*last.rows()[0], "client"), "運営");
  // The kept notice is the mail that remains, marked as protected and no longer as new since it
  // was opened.
  EXPECT_TRUE(last.rows()[0]->findChild("protectFlag"));
  EXPECT_FALSE(last.rows()[0]->findChild("newFlag"));
  tap("prevBtn");
  EXPECT_TRUE(lastCall(testsupport::pageChange(qwd::Pages::my_game, qwd::Transition::right)))
      << "opened from the entrance page's mail icon";
  EXPECT_EQ(facade->numOfNewMessages(), 0);
}

// A take whose reply is lost is offered again and claims once; a failed
// load of the list offers one retry, and gives up when that fails too.
TEST_F(MailExchangeTest, ARetriedTakeClaimsOnce) {
  // A fresh account has one mail, the welcome notice with its gifts, so the single row is the one
  // to take.
  signUpPlayer("はなこ");
  const double stones = qwd::Me::my->creditsFree;
  auto& list = visit<qwd::mails>("mailsPage");
  ASSERT_TRUE(until([&] { return list.rows().size() == 1; }));
  driver.advance(800);
  tapOn(list.rows()[0]->findChild("btn"));
  // The server carries out the take but its reply never arrives. The page cannot tell this from a
  // take that did nothing, so it offers a retry.
  server->faults().set(devserver::FaultSwitch::Kind::DropAfterApply, "messages/takeMessage", 1);
  auto& page = visit<qwd::article>("articlePage");
  ASSERT_TRUE(until([&] { return lastCall("loadingOut"); }));
  EXPECT_FALSE(page.shown());
  EXPECT_TRUE(shell.tapRetry());
  ASSERT_TRUE(until([&] { return page.shown(); }));
  // The lost call already granted the 5 stones; the retry must show the mail without adding
  // another 5.
  EXPECT_EQ(qwd::Me::my->creditsFree, stones + 5) << "granted once";
  // The call whose reply was lost and its retry.
  EXPECT_EQ(callsTo("messages/takeMessage"), 2u);

  server->faults().set(devserver::FaultSwitch::Kind::NG, "messages", 1);
  // Earlier steps have already left loadingOut in the record. Waiting for the count to grow past
  // this number proves that the new page has finished its failed load.
  const auto retries = std::count(shell.calls.begin(), shell.calls.end(), "loadingOut");
  auto& failed = visit<qwd::mails>("mailsPage");
  ASSERT_TRUE(until([&] { return std::count(shell.calls.begin(), shell.calls.end(), "loadingOut") > retries; }));
  EXPECT_TRUE(failed.rows().empty());
  // No control reacts before the list has been shown, back included.
  for (const char* control : {"prevBtn", "sortBtn", "btn1"}) tap(control);
  driver.advance(100);
  EXPECT_TRUE(lastCall("loadingOut")) << "nothing but the retry is offered";
  EXPECT_TRUE(shell.tapRetry());
  ASSERT_TRUE(until([&] { return failed.rows().size() == 1; }));
  tap("prevBtn");
  EXPECT_TRUE(lastCall(testsupport::pageChange(qwd::Pages::my_friend, qwd::Transition::right)));

  // A retry that fails as well gives up: the plain error, and back.
  server->faults().set(devserver::FaultSwitch::Kind::NG, "messages", 2);
  const auto offered = std::count(shell.calls.begin(), shell.calls.end(), "loadingOut");
  visit<qwd::mails>("mailsPage");
  ASSERT_TRUE(until([&] { return std::count(shell.calls.begin(), shell.calls.end(), "loadingOut") > offered; }));
  EXPECT_TRUE(shell.tapRetry());
  ASSERT_TRUE(until([&] { return lastCall(testsupport::pageChange(qwd::Pages::my_friend, qwd::Transition::right)); }));
  EXPECT_FALSE(shell.tapRetry()) << "no second retry is offered";
}

}  // namespace
