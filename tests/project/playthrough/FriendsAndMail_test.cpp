#include <gtest/gtest.h>

#include <string>

#include "Accounts.h"
#include "FaultSwitch.h"
#include "Playthrough.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "platform/display/TextField.h"
#include "platform/display/MovieClip.h"
#include "view/under/friend/article.h"
#include "view/under/friend/friend_detail_prof.h"
#include "view/under/friend/friend_search.h"
#include "view/under/friend/friends_list.h"
#include "view/under/friend/mails.h"

namespace playthrough {
namespace {

// Waits for the page's list to hold `n` rows and for them to slide in.
template <class T>
T& rowsShown(Playthrough& t, size_t n) {
  T* page = nullptr;
  EXPECT_TRUE(t.loop.runUntil(
      [&] {
        t.driver.advance(20);
        page = shownPage<T>(t);
        return page && page->rows().size() == n;
      },
      20000))
      << "rows shown: " << (page ? page->rows().size() : 0);
  t.play(1500);
  t.checkLayout(t.page() + "-" + std::to_string(n) + "-rows");
  return *page;
}

// The mail row whose kind label reads `label`.
std::shared_ptr<platform::DisplayObjectContainer> mailLabelled(qwd::mails& list, const std::string& label) {
  for (const auto& row : list.rows())
    if (row->childAs<platform::TextField>("client")->text() == label) return row;
  return nullptr;
}

// Waits for a notice of the page (a dialog without buttons) to read `text`
// and taps it away.
void tapNoticeAway(Playthrough& t, const std::string& text) {
  ASSERT_TRUE(t.pageDialogShows(text))
      << "a notice reading " << text;
  t.checkLayout("notice-" + t.page());
  t.tapOn(Playthrough::dialogBox(*t.game->setup->contents()));
  t.play(200);
}

// The count a badge shows; 0 while it is hidden.
int countOn(const std::shared_ptr<platform::DisplayObject>& badge) {
  auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(badge);
  if (!c || !c->visible()) return 0;
  return std::stoi(c->childAs<platform::TextField>("counter")->text());
}

// The badges agree with what the server holds for the player shown: the
// friends tab's badge in the bottom menu shows `friends` not looked at yet
// plus `unread` mails, and on the friends tab home its buttons show each.
void badgesShow(Playthrough& t, int friends, int unread) {
  ASSERT_TRUE(t.game->underMenu());
  EXPECT_EQ(countOn(t.game->underMenu()->findChild("c4")), friends + unread) << "the friends tab's badge";
  if (t.page() != "myFriend") return;
  EXPECT_EQ(countOn(t.onPage("btn0.c0")), friends) << "友人一覧";
  EXPECT_EQ(countOn(t.onPage("btn2.c0")), unread) << "メッセージ";
}

// Answers the open question of the page with its first button.
void yes(Playthrough& t, const std::string& question) {
  ASSERT_TRUE(t.pageDialogShows(question))
      << "a question reading " << question;
  t.tapDialog(*t.game->setup->contents(), "btn0");
}

// Two players, each on his own device against the stand-in: たろう finds
// はなこ by her player number and asks her for friendship; she opens the
// friends tab, reads her mail list, accepts the request and writes to him
// through the friend list; she opens the operator's welcome notice, which
// hands her its gift, and keeps it. たろう sees his new friend in his friend
// list and on her profile makes her a favourite; he reads her mail and
// deletes it. After each of these the badges show what the server holds.
Account hanako, taro;
const Step kFriendsAndMail[] = {
    {"two players", [](Playthrough& t) {
       // The welcome notice the server writes for a new nickname counts at
       // once, before any mail list has loaded.
       const auto welcomed = [] { EXPECT_EQ(qwd::dataController::getInstance()->numOfNewMessages(), 1); };
       hanako = signUpEarlier(t, "はなこ", welcomed);
       taro = signUpEarlier(t, "たろう", welcomed);
     }},
    {"たろう asks はなこ for friendship", [](Playthrough& t) {
       playAs(t, hanako);
       const std::string number = qwd::Me::my->userNumberAsString();
       playAs(t, taro);
       t.openTab(4);
       EXPECT_EQ(t.text("title"), "友人");
       EXPECT_EQ(t.text("mt1"), "検索");
       t.tap("btn1");
       t.reach("friendSearch");
       t.tap("searchBtn");
       t.play(300);
       t.checkLayout("friendSearch-window");
       t.type("searchIDPage.sname", number);
       t.tap("searchIDPage.btn0");
       auto* search = shownPage<qwd::friend_search>(t);
       ASSERT_TRUE(search);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return search->result() != nullptr; }, 20000));
       t.play(300);
       t.checkLayout("friendSearch-result");
       EXPECT_EQ(search->result()->childAs<platform::TextField>("name_id")->text(), "はなこ");
       t.tapOn(search->result()->findChild("btn1"));
       tapNoticeAway(t, qwd::friend_search::SENT);
       t.tap("prevBtn");
       t.reach("myFriend");
       badgesShow(t, 0, 1);
     }},
    {"はなこ reads her mail and accepts", [](Playthrough& t) {
       playAs(t, hanako);
       t.openTab(4);
       EXPECT_EQ(t.text("mt2"), "メッセージ");
       EXPECT_TRUE(t.onPage("btn2.c0")->visible()) << "the new mail's badge";
       EXPECT_EQ(t.text("btn2.c0.counter"), "2") << "the request and the welcome notice";
       EXPECT_FALSE(t.onPage("btn0.c0")->visible()) << "no friend yet";
       badgesShow(t, 0, 2);
       t.tap("btn2");
       t.reach("mailsPage");
       auto& list = rowsShown<qwd::mails>(t, 2);
       auto request = mailLabelled(list, "承認");
       ASSERT_TRUE(request);
       EXPECT_EQ(request->childAs<platform::TextField>("name_id")->text(), "たろう");
       t.tapOn(request->findChild("btn"));
       t.reach("articlePage");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return shownPage<qwd::article>(t)->shown(); }, 20000));
       t.checkLayout("articlePage-request");
       badgesShow(t, 0, 1);  // the request is read
       EXPECT_EQ(t.text("btnText2"), qwd::article::ACCEPT);
       t.tap("btn2");
       yes(t, qwd::article::ASK_ACCEPT);
       t.reach("mailsPage");
       EXPECT_TRUE(qwd::Me::my->isFriendOfMine(taro.name()));
       badgesShow(t, 1, 1);  // a new friend; the welcome notice unread
     }},
    {"はなこ writes to her new friend", [](Playthrough& t) {
       rowsShown<qwd::mails>(t, 1);
       EXPECT_EQ(t.text("btn1.title"), qwd::mails::SEND);
       t.tap("btn1");
       t.reach("friendsList");
       EXPECT_EQ(t.text("main_title"), "宛先選択");
       auto& friends = rowsShown<qwd::friends_list>(t, 1);
       EXPECT_EQ(friends.rows()[0]->childAs<platform::TextField>("name_id")->text(), "たろう");
       t.tapOn(friends.rows()[0]->findChild("btn"));
       t.reach("sendMail");
       EXPECT_EQ(t.text("name_id"), "たろう");
       t.type("subject", "ありがとう");
       t.type("body", "これからよろしくね。");
       t.tap("btn0");
       yes(t, "たろうさんにメッセージを送信しますか？");
       t.reach("friendsList");
       EXPECT_EQ(t.text("main_title"), "宛先選択") << "back on the list, still choosing a recipient";
       badgesShow(t, 1, 1);  // her own mail counts for him, not for her
     }},
    {"はなこ claims the welcome gift and keeps the notice", [](Playthrough& t) {
       const double stones = qwd::Me::my->creditsFree;
       rowsShown<qwd::friends_list>(t, 1);
       t.tap("prevBtn");
       t.reach("mailsPage");
       auto& list = rowsShown<qwd::mails>(t, 1);
       auto welcome = mailLabelled(list, "運営");
       ASSERT_TRUE(welcome);
       EXPECT_TRUE(welcome->findChild("newFlag"));
       t.tapOn(welcome->findChild("btn"));
       t.reach("articlePage");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return shownPage<qwd::article>(t)->shown(); }, 20000));
       t.checkLayout("articlePage-notice");
       EXPECT_EQ(qwd::Me::my->creditsFree, stones + 5) << "the gift's five stones";
       badgesShow(t, 1, 0);
       EXPECT_EQ(t.text("btnText0"), qwd::article::KEEP);
       t.tap("btn0");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return t.text("btnText0") == qwd::article::RELEASE; }, 20000));
       t.tap("prevBtn");
       t.reach("mailsPage");
       auto& again = rowsShown<qwd::mails>(t, 1);
       EXPECT_TRUE(again.rows()[0]->findChild("protectFlag")) << "kept";
       EXPECT_FALSE(again.rows()[0]->findChild("newFlag")) << "read";
       t.tap("prevBtn");
       t.reach("myFriend");
       EXPECT_FALSE(t.onPage("btn2.c0")->visible()) << "no unread mail";
       badgesShow(t, 1, 0);
     }},
    {"たろう sees his friend and makes her a favourite", [](Playthrough& t) {
       playAs(t, taro);
       t.openTab(4);
       EXPECT_EQ(t.text("btn0.c0.counter"), "1") << "a new friend";
       EXPECT_EQ(t.text("btn2.c0.counter"), "2") << "her mail and the welcome notice";
       badgesShow(t, 1, 2);
       t.tap("btn0");
       t.reach("friendsList");
       EXPECT_EQ(t.text("main_title"), "友人");
       auto& friends = rowsShown<qwd::friends_list>(t, 1);
       t.tapOn(friends.rows()[0]->findChild("btn"));
       t.reach("friendDetailProf");
       auto* profile = shownPage<qwd::friend_detail_prof>(t);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return profile->ready(); }, 20000));
       t.checkLayout("friendDetailProf-ready");
       EXPECT_EQ(t.text("page_title"), qwd::friend_detail_prof::TITLE_FRIEND);
       EXPECT_EQ(t.text("name_id"), "はなこ");
       EXPECT_EQ(t.text("btnText0"), qwd::friend_detail_prof::FAV_ON);
       t.tap("btn0");
       yes(t, qwd::friend_detail_prof::ASK_FAV_ON);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return t.text("btnText0") == qwd::friend_detail_prof::FAV_OFF; }, 20000));
       EXPECT_EQ(std::dynamic_pointer_cast<platform::MovieClip>(t.onPage("btn2"))->currentLabel(), "block")
           << "a favourite cannot be removed";
       t.tap("prevBtn");
       t.reach("friendsList");
       rowsShown<qwd::friends_list>(t, 1);
       t.tap("prevBtn");
       t.reach("myFriend");
       EXPECT_FALSE(t.onPage("btn0.c0")->visible()) << "the friend has been looked at";
       badgesShow(t, 0, 2);
     }},
    {"たろう reads her mail and deletes it", [](Playthrough& t) {
       t.tap("btn2");
       t.reach("mailsPage");
       auto& list = rowsShown<qwd::mails>(t, 2);
       auto fromHanako = mailLabelled(list, "友人");
       ASSERT_TRUE(fromHanako);
       EXPECT_EQ(fromHanako->childAs<platform::TextField>("subject")->text(), "ありがとう");
       t.tapOn(fromHanako->findChild("btn"));
       t.reach("articlePage");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return shownPage<qwd::article>(t)->shown(); }, 20000));
       badgesShow(t, 0, 1);  // her mail is read
       t.checkLayout("articlePage-message");
       EXPECT_EQ(t.text("body"), "これからよろしくね。");
       EXPECT_EQ(t.text("btnText2"), qwd::article::REPLY);
       t.tap("btn3");
       yes(t, qwd::article::ASK_DELETE);
       t.reach("mailsPage");
       auto& left = rowsShown<qwd::mails>(t, 1);
       EXPECT_TRUE(mailLabelled(left, "運営")) << "the welcome notice stays";
       badgesShow(t, 0, 1);
     }},
};

TEST_P(OnlinePlaythrough, FriendsAndMail) { walk(join(kFriendsAndMail)); }

// A new player's friends tab, also without a server: no badge but, from a
// server, the welcome notice of the new nickname; the own player number on
// the search page; a mail list that cannot load offers a retry and, when
// that fails too, says so and goes back.
const Step kFriendsTabOffline[] = {
    {"the friends tab", [](Playthrough& t) {
       closeTheNews(t);
       t.openTab(4);
       for (const char* badge : {"btn0.c0", "btn1.c0", "btn3.c0"}) EXPECT_FALSE(t.onPage(badge)->visible()) << badge;
       badgesShow(t, 0, t.online() ? 1 : 0);
       t.tap("btn1");
       t.reach("friendSearch");
       EXPECT_EQ(t.text("id"), qwd::Me::my->userNumberAsString());
       t.tap("prevBtn");
       t.reach("myFriend");
     }},
    {"the mail list cannot load", [](Playthrough& t) {
       // Against the stand-in the load fails twice as well.
       if (t.server) t.server->faults().set(devserver::FaultSwitch::Kind::NG, "messages", 2);
       t.tap("btn2");
       // The retry is offered once; when it fails too, the list says so and goes back.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return t.hasText(*t.game->menu_layer, kRetryText); }, 20000));
       t.checkLayout("mails-retry");
       t.driver.tapAt(320, 380);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return t.hasText(*t.game->menu_layer, "通信エラーが発生しました。電波の良いところで再度試してください"); }, 20000));
       t.driver.tapAt(320, 380);
       t.reach("myFriend");
     }},
};

TEST_P(Playthrough, FriendsTab) { walk(join(newPlayer(), kFriendsTabOffline)); }

}  // namespace
}  // namespace playthrough
