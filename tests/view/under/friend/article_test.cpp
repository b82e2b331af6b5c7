#include "view/under/friend/article.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "FaultSwitch.h"
#include "models/dynamics/Message.h"
#include "platform/display/MovieClip.h"
#include "view/under/friend/FriendPageFixture.h"

namespace {

using qwd::TempStore;

// One player's mail against the stand-in: friend requests from two other
// players (one may ask once) and the operator's welcome notice.
class ArticleTest : public testfriend::FriendPageFixture {
 protected:
  void SetUp() override {
    FriendPageFixture::SetUp();
    hanako = signUpPlayer("はなこ");
    for (Player* asking : {&taro, &jiro}) {
      *asking = signUpPlayer(asking == &taro ? "たろう" : "じろう");
      auto sent = qwd::Message::post("友人申し込み", "承認をお願いします。", {hanako.name()}, true);
      ASSERT_TRUE(settle(sent));
      ASSERT_TRUE(sent.isFulfilled()) << sent.error().message();
    }
    switchTo(hanako);
  }
  std::vector<qwd::MessageRow> mail() {
    auto rows = facade->messageDataArray();
    EXPECT_TRUE(settle(rows));
    return rows.value();
  }
  // The article of the first mail that `pick` takes, opened and shown.
  qwd::article& openMail(const std::function<bool(const qwd::MessageRow&)>& pick) {
    const auto rows = mail();
    const auto it = std::find_if(rows.begin(), rows.end(), pick);
    EXPECT_NE(it, rows.end());
    TempStore::appDataFriend.mail = *it;
    auto& page = visit<qwd::article>("articlePage");
    EXPECT_TRUE(until([&] { return page.shown(); }));
    return page;
  }
  bool inMail(const std::string& id) {
    const auto rows = mail();
    return std::any_of(rows.begin(), rows.end(), [&](const qwd::MessageRow& r) { return r.id == id; });
  }
  std::string deleteFrame() const { return clip->childAs<platform::MovieClip>("btn3")->currentLabel(); }

  Player hanako, taro, jiro;
};

// Refusing a request only deletes the mail; a kept mail cannot be deleted
// until it is released, and then can; an accept whose deletion fails leaves
// the sender a friend and the request in the mail, with the plain error and
// no way on.
TEST_F(ArticleTest, RefuseReleaseAndAnAcceptWhoseSecondCallFails) {
  const auto from = [](const Player& p) {
    return [name = p.name()](const qwd::MessageRow& r) { return r.autho && r.user_id == name; };
  };
  // Refuse.
  openMail(from(taro));
  const std::string refusedID = TempStore::appDataFriend.mail->id;
  EXPECT_EQ(textOf("btnText3"), "拒否する");
  tap("btn3");
  ASSERT_TRUE(dialogShows("申請を拒否してこのメッセージを削除しますか?"));
  yes();
  ASSERT_TRUE(until([&] { return lastCall("goBackPrev"); }));
  EXPECT_EQ(callsTo("messages/hideMessage"), 1u);
  EXPECT_EQ(callsTo("friend/makeRelationBetween"), 0u) << "the requester is told nothing";
  EXPECT_FALSE(qwd::Me::my->isFriendOfMine(taro.name()));
  EXPECT_FALSE(inMail(refusedID));

  // Keep, then release: the delete button blocks and frees again.
  openMail([](const qwd::MessageRow& r) { return r.admin; });
  tap("btn0");
  ASSERT_TRUE(until([&] { return textOf("btnText0") == "保護解除"; }));
  EXPECT_EQ(deleteFrame(), "block");
  tap("btn3");
  EXPECT_FALSE(dialogBox(*clip)) << "a kept mail cannot be deleted";
  tap("btn0");
  ASSERT_TRUE(until([&] { return textOf("btnText0") == "保護する"; }));
  EXPECT_EQ(callsTo("messages/unmarkMessageKept"), 1u);
  EXPECT_EQ(deleteFrame(), "out");
  EXPECT_EQ(textOf("btnText3"), "削除する");
  EXPECT_FALSE(TempStore::appDataFriend.mail->protect);
  tap("btn3");
  ASSERT_TRUE(dialogShows("このメッセージを削除しますか？")) << "released, it can be deleted";
  tapDialog(*clip, "btn1");

  // Accept, the deletion failing.
  openMail(from(jiro));
  const std::string acceptedID = TempStore::appDataFriend.mail->id;
  server->faults().set(devserver::FaultSwitch::Kind::NG, "messages/hideMessage", 1);
  tap("btn2");
  ASSERT_TRUE(dialogShows("友人の申請を承認しますか?"));
  yes();
  ASSERT_TRUE(until([&] { return lastCall("loadingOut"); }));
  EXPECT_FALSE(shell.tapRetry()) << "the plain error, no retry";
  driver.advance(100);
  EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(),
                       testsupport::pageChange(qwd::Pages::mails, qwd::Transition::right)),
            0)
      << "the page stays";
  EXPECT_TRUE(qwd::Me::my->isFriendOfMine(jiro.name())) << "the first call made them friends";
  EXPECT_TRUE(inMail(acceptedID)) << "the request mail stays";
}

}  // namespace
