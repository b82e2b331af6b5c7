// The party picker over the facade's team lists, for a player signed in
// against the game-server stand-in.
#include "utils/mapPartyListMenu.h"

#include <gtest/gtest.h>

#include "models/FacadeFixture.h"
#include "models/statics/Card.h"
#include "platform/display/Stage.h"
#include "platform/display/StageDriver.h"
#include "platform/display/TextField.h"
#include "support/DialogFixture.h"

namespace {

using platform::Record;
using platform::Value;

// Walks the catalogue in its own order and returns the static ID of the first card of this rarity
// whose indexOnSupporters is NaN or 0. An empty string means there is no such card.
std::string firstOfRarity(const std::string& rarity) {
  for (const auto& c : qwd::Card::instances())
    if (c->rarity.view() == rarity && (std::isnan(c->indexOnSupporters) || c->indexOnSupporters == 0))
      return std::string(c->staticID.view());
  return "";
}

class MapPartyListMenuTest : public testfacade::FacadeFixture {
 protected:
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  platform::StageDriver driver{*stage, loop};
  platform::RecordingSoundBackend sounds;
  platform::Sounds::Scope soundScope{sounds};
  testsupport::RecordingShell shell;
  std::shared_ptr<platform::Sprite> page = std::make_shared<platform::Sprite>();
  platform::CallbackScope pageScope;  // the scope of the page the menu serves
  std::unique_ptr<qwd::mapPartyListMenu> picker;
  int reloads = 0;

  void SetUp() override {
    FacadeFixture::SetUp();
    signIn();
    page->setName("page");
    stage->addChild(page);
  }
  void TearDown() override {
    // The picker goes first because it was built with a raw pointer to the facade, which the base
    // fixture looks after.
    picker.reset();
    FacadeFixture::TearDown();
  }
  // The signed-in player with cards "c0".. of `sids` and these teams.
  void withTeams(const std::vector<std::string>& sids, const Value::List& teams, double main) {
    // Starts from the player's present record, so whatever is not set below stays as signed in.
    Record own = qwd::Me::my->ownRecord();
    Value::List cards;
    // Card ids follow the position in sids: two entries give c0 and c1, and the team lists must
    // refer to these ids.
    for (size_t i = 0; i < sids.size(); ++i) cards.push_back(testplayers::ownedCard("c" + std::to_string(i), sids[i], 0));
    own.set("cardObjsOwned", cards);
    own.set("teamsOwned", Record{{"teams", teams}, {"main", main}});
    become(own);
    // The facade is refreshed after the player is replaced, so that the picker reads the new
    // teams; open() must therefore come after withTeams().
    facade->update();
  }
  void open() {
    picker = std::make_unique<qwd::mapPartyListMenu>(pageScope, page, &shell, facade.get(), [this] { ++reloads; });
    // Opening finishes on the event loop, so the helper polls for up to 10 seconds instead of
    // checking right after the constructor.
    ASSERT_TRUE(loop.runUntil([&] { return picker->isOpen(); }, 10000));
  }
  std::string text(const std::string& field) { return picker->picker()->childAs<platform::TextField>(field)->text(); }
  void tap(const std::shared_ptr<platform::DisplayObject>& o) {
    // The bounds are taken in stage coordinates, which the driver taps in. An object at x 10 and
    // 80 wide is tapped at x 50.
    auto r = o->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }
  void tap(const char* child) { tap(picker->picker()->child(child)); }
  // Finds the yes/no box by its btn1 child and passes over the picker itself. Null means no box is
  // up, so the tests assert the result before tapping in it.
  std::shared_ptr<platform::DisplayObjectContainer> dialogBox() {
    for (const auto& c : page->children()) {
      auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c);
      if (box && box->findChild("btn1") && box != picker->picker()) return box;
    }
    return nullptr;
  }
  size_t thumbs(const std::string& slot) {
    return picker->picker()->childAs<platform::DisplayObjectContainer>(slot + ".img")->numChildren();
  }
};

TEST_F(MapPartyListMenuTest, OpensOnTheMainTeamAndSumsOnlyItsMembers) {
  const std::string n = firstOfRarity("N");
  // Teams of one, three and two members, with the middle one as main: index 1 is shown as "2" and
  // has a neighbour on both sides, so both arrows show.
  withTeams({n, n, n, n}, Value::List{Value::List{"c0"}, Value::List{"c1", "c2", "c3"}, Value::List{"c0", "c1"}}, 1);
  open();
  EXPECT_EQ(picker->index(), 1u);
  EXPECT_EQ(text("num"), "2");
  EXPECT_TRUE(picker->picker()->child("prevP")->visible());
  EXPECT_TRUE(picker->picker()->child("nextP")->visible());
  const auto team = valueOf(facade->partyDataArray()).at(1);
  double hp = 0, attack = 0;
  // Attack is divided by 6 and rounded per member before summing. Two members with 9 give 2 + 2 =
  // 4, where rounding their total of 18 would give 3.
  for (const auto& m : team) hp += m.hp, attack += std::floor(m.attack / 6 + 0.5);
  EXPECT_EQ(text("hp"), Value(hp).toText());
  EXPECT_EQ(text("attack"), Value(attack).toText());
  EXPECT_EQ(text("lv0"), "lv." + Value(team[0].level).toText());
  EXPECT_EQ(text("lv3"), "");
  // Slots count from 0, so the three members fill btn0 to btn2 and leave btn3 empty.
  EXPECT_EQ(thumbs("btn2"), 1u);
  EXPECT_EQ(thumbs("btn3"), 0u);

  // Fewer than six teams: the picker pages over those there are.
  tap("nextP");
  EXPECT_EQ(picker->index(), 2u);
  EXPECT_FALSE(picker->picker()->child("nextP")->visible());
  // The next team has two members, so the third slot must lose the thumbnail it held for the
  // previous team.
  EXPECT_EQ(thumbs("btn2"), 0u);
  tap("prevP");
  tap("prevP");
  EXPECT_EQ(picker->index(), 0u);
  EXPECT_FALSE(picker->picker()->child("prevP")->visible());
}

TEST_F(MapPartyListMenuTest, ALeaderWithoutStarsShowsNoLeaderLine) {
  // Takes a card of rarity SH when the catalogue has none of ESA; the assertion below stops the
  // test if both lookups come back empty.
  const std::string plain = firstOfRarity("ESA").empty() ? firstOfRarity("SH") : firstOfRarity("ESA");
  ASSERT_FALSE(plain.empty());
  withTeams({firstOfRarity("SSR"), plain}, Value::List{Value::List{"c0"}, Value::List{"c1"}}, 0);
  open();
  const auto expected = qwd::leaderSpTitle().leaderTitle(valueOf(facade->partyDataArray()).at(0).at(0));
  // The text is compared only if the leader has a title, since that depends on which SSR card the
  // catalogue lists first.
  if (!expected.empty() && !expected[0].empty()) {
    EXPECT_EQ(text("leader"), expected[0] + " " + expected[1]);
  }
  tap("nextP");
  EXPECT_EQ(text("leader"), "");
}

TEST_F(MapPartyListMenuTest, YesMakesTheShownTeamTheMainTeamClosesAndReloads) {
  const std::string n = firstOfRarity("N");
  withTeams({n, n}, Value::List{Value::List{"c0"}, Value::List{"c1"}}, 0);
  open();
  tap("nextP");
  tap("btn");
  auto box = dialogBox();
  ASSERT_TRUE(box);
  tap(box->child("btn1"));  // no: nothing changes
  EXPECT_TRUE(picker->isOpen());
  tap("btn");
  // The first box was answered with no, so the box is looked up afresh after the second tap.
  box = dialogBox();
  ASSERT_TRUE(box);
  tap(box->child("btn0"));
  ASSERT_TRUE(loop.runUntil([&] { return reloads > 0; }, 10000));
  EXPECT_EQ(reloads, 1);
  EXPECT_FALSE(picker->isOpen());
  EXPECT_EQ(page->numChildren(), 0u);
  // The main team is stored as a zero-based index, so the second team is 1.
  EXPECT_EQ(qwd::Me::my->teamsOwned().main, 1);
}

TEST_F(MapPartyListMenuTest, AFailedChangeShowsTheConnectionErrorAndKeepsThePickerOpen) {
  const std::string n = firstOfRarity("N");
  withTeams({n, n}, Value::List{Value::List{"c0"}, Value::List{"c1"}}, 0);
  open();
  // Dropped after opening, so that sign-in and opening succeed and the change request is what
  // fails.
  server.reset();  // the server is gone
  tap("nextP");
  tap("btn");
  auto box = dialogBox();
  ASSERT_TRUE(box);
  tap(box->child("btn0"));
  ASSERT_TRUE(loop.runUntil([&] { return !shell.retries.empty(); }, 20000));
  EXPECT_FALSE(shell.retries[0]);  // no retry offered
  EXPECT_TRUE(picker->isOpen());
  EXPECT_EQ(reloads, 0);
  // The player's own record still names the old main team after the failure.
  EXPECT_EQ(qwd::Me::my->teamsOwned().main, 0);
}

TEST_F(MapPartyListMenuTest, ClosingRemovesEverythingAndTheCloseButtonChangesNothing) {
  const std::string n = firstOfRarity("N");
  withTeams({n}, Value::List{Value::List{"c0"}}, 0);
  open();
  EXPECT_EQ(page->numChildren(), 2u);  // the blocking layer and the picker
  tap("closeBtn");
  EXPECT_FALSE(picker->isOpen());
  EXPECT_EQ(page->numChildren(), 0u);
  EXPECT_EQ(reloads, 0);
}

}  // namespace
