// The card menu: the new-card badge, the bonus-hours banner and where each
// button leads.
#include "view/under/my_items.h"

#include <gtest/gtest.h>

#include "models/dynamics/PlayerRecords.h"
#include "models/statics/Config.h"
#include "view/under/game/PageFixture.h"

namespace {

using platform::Record;
using platform::Value;

class CardMenu : public testgame::PageFixture {};

TEST_F(CardMenu, TheBadgeCountsTheCardsNotYetViewed) {
  // Both unread cards are card0002-1; the copy below changes only cardOwnedID. The expected 2
  // therefore shows that the badge counts owned copies, since one count per kind of card would
  // give 1.
  auto unread = testplayers::ownedCard("alice-n1", "card0002-1");
  unread.set("hasBeenReadBool", 0.0);
  auto unread2 = unread;
  unread2.set("cardOwnedID", "alice-n2");
  signInOffline(Record{{"cardObjsOwned", Value::List{testplayers::ownedCard("alice-o1", "card0001-1"),
                                                     testplayers::ownedCard("alice-o2", "card0037-1"), unread, unread2}}});
  open<qwd::my_items>("myItems");
  EXPECT_TRUE(clip->child("btn4.c0")->visible());
  EXPECT_EQ(driver.text("myItems.btn4.c0.counter"), "2");
  EXPECT_FALSE(clip->child("btn0.c0")->visible());
  EXPECT_EQ(driver.text("myItems.mt4"), "兵士一覧");

  driver.tap("myItems.btn4");
  // Only the newest shell call is compared, so each expectation has to follow its own tap. The
  // page stays open, and all three buttons are pressed in one visit.
  EXPECT_EQ(shell.calls.back(), testsupport::pageChange(qwd::Pages::item_list, qwd::Transition::left))
      << "the list, not the picker";
  EXPECT_EQ(qwd::TempStore::getParamsFromPrevPage().get("select_item_type"), Value("member"));
  driver.tap("myItems.btn0");
  EXPECT_EQ(shell.calls.back(), testsupport::pageChange(qwd::Pages::party_list, qwd::Transition::left));
  EXPECT_EQ(qwd::TempStore::getParamsFromPrevPage().get("party_num"), Value(0.0));
  driver.tap("myItems.btn3");
  EXPECT_EQ(shell.calls.back(), testsupport::pageChange(qwd::Pages::select_list, qwd::Transition::left));
  EXPECT_EQ(qwd::TempStore::getParamsFromPrevPage().get("select_item_type"), Value("sell"));
}

TEST_F(CardMenu, TheBannerFollowsTheHoursOfTheBundledWindows) {
  // The bundled windows: 12:00 to 13:00 and 19:00 to 21:00; only hours count.
  struct Case {
    int hour;
    bool shown;
  };
  // The start hour belongs to a window and the end hour does not: for 12:00 to 13:00, hour 12
  // shows the banner and hour 13 hides it. Hour 20 is still inside 19:00 to 21:00, and 21 is out.
  for (const Case c : {Case{11, false}, Case{12, true}, Case{13, false}, Case{19, true}, Case{20, true}, Case{21, false}})
    EXPECT_EQ(qwd::my_items::bannerAt(c.hour), c.shown) << c.hour;
  EXPECT_EQ(qwd::my_items::bannerText(), "12:00 - 13:00 / 19:00 - 21:00");
  EXPECT_FALSE(qwd::Config::isBonusWindow("22:00", "02:00", 23)) << "an end not after the start never applies";
  // Hour 10 counts as inside because it is not below 10 and is below 11, so the window covers that
  // whole hour, even the part before 10:30.
  EXPECT_TRUE(qwd::Config::isBonusWindow("10:30", "11:15", 10)) << "minutes are not compared";
}

}  // namespace
