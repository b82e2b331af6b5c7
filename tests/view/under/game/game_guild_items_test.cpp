// The guild's trade list: the limit and shortage messages before any
// request, one or five sets, and retries of a lost trade or counter that
// never trade twice.
#include "view/under/game/game_guild_items.h"

#include <gtest/gtest.h>

#include "PageFixture.h"
#include "models/statics/ItemType.h"
#include "utils/guild/TradeRules.h"

namespace {

using devserver::FaultSwitch;
using qwd::game_guild_items;
using qwd::TradeRules;

// Opens the guild's page for one kind of item box, finds a trade's row by its static ID, taps it
// and answers the dialog that appears in the shell's menu. The outcome is read from the player's
// quantities, the counter kept under "trade/" plus the trade's ID, and the number of requests or
// player changes. Tests that check changed quantities sign up on the server and receive their
// items first, while those about messages, lists or the counter alone run offline. The potion
// trade used throughout takes 2 variant_meat and gives 3 potions for each set.
class GuildItemsTest : public testgame::PageFixture {
 protected:
  // Rows arrive after the page opens, so this waits for them and then lets the clock run on before
  // anything is tapped. EXPECT is used because ASSERT cannot return from a function with a result.
  game_guild_items& openPotions() {
    auto& p = open<game_guild_items>("guildItemPage", platform::Record{{"itemBoxType", "potion"}});
    EXPECT_TRUE(until([&] { return !p.rows().empty(); }));
    driver.advance(2000);
    return p;
  }
  // The index is valid for both trades() and rows(), which run in parallel. An unknown ID marks
  // the test as failed and returns 0, so the test goes on with the first row.
  size_t rowOf(const game_guild_items& p, const std::string& tradeSID) {
    for (size_t i = 0; i < p.trades().size(); ++i)
      if (p.trades()[i].staticID == tradeSID) return i;
    ADD_FAILURE() << "no trade " << tradeSID;
    return 0;
  }
  void tapRow(const game_guild_items& p, size_t i) {
    tapOn(p.rows()[i]->findChild("btn"));
    driver.advance(100);
  }
  double owned(const std::string& kind) { return qwd::Me::my->getQuantityByItemType(kind); }
  // A failed ASSERT leaves this helper but not the test that called it, which continues without
  // the items.
  void give(const platform::Record& items) {
    auto got = qwd::Me::my->acquireItems(items);
    ASSERT_TRUE(settle(got));
    ASSERT_TRUE(got.isFulfilled()) << got.error().message();
  }
};

struct LimitRow {
  const char* name;
  // Sets already counted for the trade before the page opens.
  double counted;
};

TEST_F(GuildItemsTest, AUsedUpLimitShowsItsMessageAlsoWhenLoweredBelowTheSetsTraded) {
  for (const LimitRow& row : {LimitRow{"exactly used up", 5}, LimitRow{"counted beyond the limit", 7}}) {
    SCOPED_TRACE(row.name);
    // The items are plentiful, so a refusal can come from the limit alone and not from a shortage.
    signInOffline({{"counter", platform::Record{{"trade/trade-elixir", row.counted}}},
                   {"stuffs", platform::Record{{"nostrum", 20}, {"half_elixir", 20}}}});
    auto& p = openPotions();
    tapRow(p, rowOf(p, "trade-elixir"));
    EXPECT_TRUE(shows(*shell.menu, TradeRules::LIMIT_REACHED));
    EXPECT_FALSE(shows(*shell.menu, TradeRules::ASK_TRADE));
    // The next row signs in anew, so the page is ended, closed and released before its clip leaves
    // the stage.
    page->endVisit();
    page->closeContents();
    page.reset();
    clip->removeFromParent();
  }
}

TEST_F(GuildItemsTest, ShortItemsAreToldBeforeAnyRequest) {
  signInOffline();
  auto& p = openPotions();
  const auto changes = facade->playerChanges();
  tapRow(p, rowOf(p, "trade-potion"));
  EXPECT_TRUE(shows(*shell.menu, TradeRules::ITEMS_SHORT));
  // Needed against owned: one set takes 2 and the player has none.
  EXPECT_TRUE(shows(*shell.menu, "2/0"));
  EXPECT_EQ(facade->playerChanges(), changes);
}

// Against the stand-in: offline, a trade changes nothing of the player.
TEST_F(GuildItemsTest, FiveSetsTradeAndCountFiveAndShowTheObtainedList) {
  signUpOnServer();
  give({{"variant_meat", 14}});
  auto& p = openPotions();
  const double potions = owned("potion");
  tapRow(p, rowOf(p, "trade-potion"));
  // The second button trades five sets, the first one a single set. Five take 10 of the 14 meats,
  // leaving 4, and bring 15 potions.
  tapDialog(*shell.menu, "btn1");
  ASSERT_TRUE(until([&] { return shows(*shell.menu, "を5個獲得しました！"); }, 60000));
  EXPECT_EQ(owned("variant_meat"), 4);
  EXPECT_EQ(owned("potion"), potions + 15);
  EXPECT_EQ(qwd::Me::my->getCountByKey("counter", "trade/trade-potion"), 5);
  driver.tapAt(320, 480);
  ASSERT_TRUE(until([&] { return named(*shell.menu, "taskItemsBox") != nullptr; }));
  EXPECT_TRUE(shows(*shell.menu, "15"));
}

TEST_F(GuildItemsTest, OneSetOfASingleKindEndsWithItsMessageAlone) {
  signInOffline({{"stuffs", platform::Record{{"variant_meat", 4}}}});
  auto& p = openPotions();
  tapRow(p, rowOf(p, "trade-potion"));
  tapDialog(*shell.menu, "btn0");
  ASSERT_TRUE(until([&] { return shows(*shell.menu, "を獲得しました！"); }));
  // This tap would open the obtained list if there were one; the wait after it gives the list time
  // to appear before its absence is checked.
  driver.tapAt(320, 480);
  driver.advance(500);
  EXPECT_FALSE(named(*shell.menu, "taskItemsBox"));
  EXPECT_EQ(qwd::Me::my->getCountByKey("counter", "trade/trade-potion"), 1);
}

TEST_F(GuildItemsTest, ARowOfSeveralKindsOpensTheObtainedListOfOneSetFromItsDetailFrame) {
  signInOffline();
  auto& p = open<game_guild_items>("guildItemPage", platform::Record{{"itemBoxType", "etc"}});
  ASSERT_TRUE(until([&] { return !p.rows().empty(); }));
  driver.advance(2000);
  const size_t k = rowOf(p, "trade-books");
  const auto& trade = p.trades()[k];
  ASSERT_GE(trade.itemTypesToGet.size(), 2u);
  auto row = p.rows()[k];
  EXPECT_FALSE(row->child("num")->visible());
  auto frame = row->child("frame");
  ASSERT_TRUE(frame->visible());
  EXPECT_EQ(row->childAs<platform::TextField>("frame.title")->text(), "詳細");
  const auto changes = facade->playerChanges();
  tapOn(frame);
  ASSERT_TRUE(until([&] { return named(*shell.menu, "taskItemsBox") != nullptr; }));
  // Names are looked up inside the box, so the same text elsewhere in the menu cannot satisfy the
  // check.
  auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(named(*shell.menu, "taskItemsBox"));
  ASSERT_TRUE(box);
  for (const auto& kind : trade.itemTypesToGet) EXPECT_TRUE(shows(*box, kind->name.str())) << kind->staticID.str();
  EXPECT_EQ(facade->playerChanges(), changes) << "nothing is traded";
}

TEST_F(GuildItemsTest, ALostTradeReplyIsRetriedExactlyAndTradesOnce) {
  signUpOnServer();
  give({{"variant_meat", 14}});
  auto& p = openPotions();
  // The server trades but its reply is lost. The retry must not trade again: 14 less 10 leaves 4,
  // and the counter is raised by a single request once the trade is known to have succeeded.
  server->faults().set(FaultSwitch::Kind::DropAfterApply, "item/trade", 1);
  tapRow(p, rowOf(p, "trade-potion"));
  tapDialog(*shell.menu, "btn1");
  ASSERT_TRUE(until([&] { return !shell.calls.empty() && shell.calls.back() == "loadingOut"; }, 60000));
  shell.tapRetry();
  ASSERT_TRUE(until([&] { return shows(*shell.menu, "を5個獲得しました！"); }, 60000));
  EXPECT_EQ(owned("variant_meat"), 4);
  EXPECT_EQ(qwd::Me::my->getCountByKey("counter", "trade/trade-potion"), 5);
  EXPECT_EQ(callsTo("users/addToCounter"), 1u);
}

TEST_F(GuildItemsTest, AFailedCounterIsRetriedWithoutTradingAgain) {
  signUpOnServer();
  give({{"variant_meat", 4}});
  auto& p = openPotions();
  // Here the trade succeeds and the step after it fails, so the retry has to resume at the
  // counter. One trade request and 4 less 2 meats show that it did.
  server->faults().set(FaultSwitch::Kind::Empty5xx, "users/addToCounter", 1);
  tapRow(p, rowOf(p, "trade-potion"));
  tapDialog(*shell.menu, "btn0");
  ASSERT_TRUE(until([&] { return !shell.calls.empty() && shell.calls.back() == "loadingOut"; }, 60000));
  shell.tapRetry();
  ASSERT_TRUE(until([&] { return shows(*shell.menu, "を獲得しました！"); }, 60000));
  EXPECT_EQ(callsTo("item/trade"), 1u);
  EXPECT_EQ(owned("variant_meat"), 2);
  EXPECT_EQ(qwd::Me::my->getCountByKey("counter", "trade/trade-potion"), 1);
}

TEST_F(GuildItemsTest, AChosenCategoryWithoutTradesShowsNoRow) {
  signInOffline();
  auto& p = openPotions();
  EXPECT_EQ(p.rows().size(), 3u);
  tapOn(clip->findChild("sortBtn"));
  driver.advance(100);
  auto popup = named(*clip, "btn1");
  ASSERT_TRUE(popup);
  tapOn(popup);
  // Waits for the category itself to change, since an empty list alone could also mean that the
  // rows are still being rebuilt.
  ASSERT_TRUE(until([&] { return p.itemBoxType() == "attack"; }));
  driver.advance(500);
  EXPECT_TRUE(p.rows().empty());
}

}  // namespace
