/*
 * Drives the page that spends one stone to raise the card box limit by five, against a development
 * server told to refuse a request or to lose its reply. A tap on item0 opens a dialog, btn0 in it
 * sends users/extendMemberBoxMax, and the outcome is read from the page's texts, the player in
 * Me::my and the server's call log. Both tests sign up and acquire one free credit before opening
 * the page, because without a stone it shows a notice and sends nothing.
 */
#include "view/under/shop/box_upgrade.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "view/under/game/PageFixture.h"

namespace {

using qwd::Me;
using qwd::box_upgrade;

class BoxUpgradeTest : public testgame::PageFixture {
 protected:
  // The order is stones left, the limit now and the limit after one more extension; the expected
  // lists below rely on it.
  std::vector<std::string> values() {
    return {driver.text("boxUpgrade.count0"), driver.text("boxUpgrade.ndeck"), driver.text("boxUpgrade.deck")};
  }
  bool called(const std::string& call) {
    return std::find(shell.calls.begin(), shell.calls.end(), call) != shell.calls.end();
  }
};

TEST_F(BoxUpgradeTest, OneStoneRaisesTheLimitByFiveUntilTheStonesAreGone) {
  signUpOnServer();
  ASSERT_TRUE(settle(Me::my->acquireFreeCredits(1)));
  const double limit = Me::my->cardBoxMax();
  auto& page = open<box_upgrade>("boxUpgrade");
  EXPECT_EQ(driver.text("boxUpgrade.title"), "部隊拡張");
  EXPECT_EQ(driver.text("boxUpgrade.prevBtn.btnText"), "戻る");
  // The cast matters: std::to_string of a double writes six decimals, which would never match the
  // page's whole numbers.
  const auto whole = [](double v) { return std::to_string(static_cast<int>(v)); };
  EXPECT_EQ(values(), (std::vector<std::string>{"1", whole(limit), whole(limit + 5)}));

  // A refused request changes nothing shown and may be pressed again.
  server->faults().set(devserver::FaultSwitch::Kind::NG, "users/extendMemberBoxMax", 1);
  driver.tap("boxUpgrade.item0");
  ASSERT_TRUE(dialogBox(*clip));
  EXPECT_TRUE(shows(*dialogBox(*clip), "魔石を一つ消費して"));
  tapDialog(*clip, "btn0");
  ASSERT_TRUE(until([&] { return called("loadingOut"); }, 30000));
  EXPECT_EQ(values(), (std::vector<std::string>{"1", whole(limit), whole(limit + 5)}));

  driver.tap("boxUpgrade.item0");
  tapDialog(*clip, "btn0");
  // Both conditions are needed: the stone count shows that the record arrived, and extending()
  // that the request is over, so the next tap is not made in the middle of it.
  ASSERT_TRUE(until([&] { return !page.extending() && driver.text("boxUpgrade.count0") == "0"; }, 30000));
  EXPECT_EQ(values(), (std::vector<std::string>{"0", whole(limit + 5), whole(limit + 10)}));
  EXPECT_EQ(Me::my->cardBoxMax(), limit + 5);
  // Two calls are the refused one and the accepted one. The log is then searched from its end, so
  // that the payload checked is that of the accepted request.
  EXPECT_EQ(callsTo("users/extendMemberBoxMax"), 2u);
  const auto calls = server->calls();
  const auto last = std::find_if(calls.rbegin(), calls.rend(), [](const auto& c) { return c.path == "users/extendMemberBoxMax"; });
  EXPECT_EQ(last->payload["diff"].numberOr(0), 5);

  driver.tap("boxUpgrade.item0");
  ASSERT_TRUE(dialogBox(*clip));
  EXPECT_TRUE(shows(*dialogBox(*clip), box_upgrade::NO_STONES));
  EXPECT_EQ(callsTo("users/extendMemberBoxMax"), 2u) << "nothing is sent without stones";
  tapOn(dialogBox(*clip));
  EXPECT_FALSE(dialogBox(*clip)) << "a tap closes the notice";

  driver.tap("boxUpgrade.prevBtn");
  EXPECT_TRUE(called(testsupport::pageChange(qwd::Pages::my_shop, qwd::Transition::right)));
}

// An extension the server made whose reply was lost: the plain dialog
// (spending a stone is not repeated), then the record asked for again, so
// that the page and the player show the extension without a second one.
TEST_F(BoxUpgradeTest, ALostReplyIsFollowedByTheServersRecord) {
  signUpOnServer();
  ASSERT_TRUE(settle(Me::my->acquireFreeCredits(1)));
  const double limit = Me::my->cardBoxMax();
  open<box_upgrade>("boxUpgrade");
  const auto whole = [](double v) { return std::to_string(static_cast<int>(v)); };
  // The server applies the extension and then drops the reply, for one request. The page cannot
  // tell this from a request that never arrived, so sending it again could spend a second stone.
  server->faults().set(devserver::FaultSwitch::Kind::DropAfterApply, "users/extendMemberBoxMax", 1);
  driver.tap("boxUpgrade.item0");
  tapDialog(*clip, "btn0");
  ASSERT_TRUE(until([&] { return called("loadingOut"); }, 30000));
  EXPECT_FALSE(shell.tapRetry()) << "the plain dialog offers no retry";
  ASSERT_TRUE(until([&] { return driver.text("boxUpgrade.count0") == "0"; }, 30000)) << "the record is asked for again";
  EXPECT_EQ(values(), (std::vector<std::string>{"0", whole(limit + 5), whole(limit + 10)}));
  // Equality matters here: a second extension would give limit + 10.
  EXPECT_EQ(Me::my->cardBoxMax(), limit + 5);
  EXPECT_EQ(Me::my->credits(), 0);
  EXPECT_EQ(callsTo("users/extendMemberBoxMax"), 1u) << "extended once";
}

}  // namespace
