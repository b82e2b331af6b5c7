// The item box on the headless stage and the manual clock: the panel's
// slides and blocking layer, tabs and paging, the description dialogs by
// what the page shown allows, the use (consumed, then the effect; input
// blocked between the two), the magic stone, and the sale, offline and
// against the game-server stand-in with its faults.
#include "view/up/item_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DevServer.h"
#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "platform/display/Sprite.h"
#include "utils/commentUtil.h"
#include "view/setup/PageController.h"
#include "view/under/game/PageFixture.h"

namespace {

using devserver::FaultSwitch;
using platform::Record;
using qwd::item_page;
using qwd::Me;
using qwd::TempStore;

// A page with a field and a few effect methods; it records the effects run.
class FieldPage : public qwd::PageController {
 public:
  FieldPage(testsupport::FakePageShell& shell, std::string field)
      : PageController(nullptr, nullptr, shell), field_(std::move(field)) {}
  void closeContents() override {}
  std::string_view field() const override { return field_; }
  // Accepts two potion effects and answers false to others, without recording them. The use test
  // waits on the effects list, so an entry there marks the moment at which the effect reached the
  // page.
  bool itemEffect(const qwd::ItemEffectCall& call) override {
    if (call.method != "PotionUsed" && call.method != "PotionHalfUsed") return false;
    effects.push_back(std::string(call.method));
    return true;
  }
  std::vector<std::string> effects;
  std::string field_;
};

// A test signs in first, then calls build() and openBox(), and only then taps cells. The sign-in
// must come first because the box shows what the signed-in player holds.
class ItemBoxTest : public testgame::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    layer->setName("itemBoxLayer");
    stage->addChild(layer);
  }
  void TearDown() override {
    // The box goes before the base fixture is torn down, since it was built with a reference to
    // the shell that belongs to that fixture.
    box.reset();
    PageFixture::TearDown();
  }

  // The item box over a page with `field` ("" for the map).
  void build(const std::string& field = "") {
    shown = std::make_unique<FieldPage>(shell, field);
    boxClip = platform::Library::instance().createAs<platform::MovieClip>("itemBoxPage");
    boxClip->setName("itemBoxPage");
    layer->addChild(boxClip);
    // The function reads `shown` at each call, so the box asks for the page of that moment and
    // keeps no pointer to an older one.
    box = std::make_unique<item_page>(boxClip, nullptr, shell, [this] { return shown.get(); });
    box->setLabel();
  }
  void openBox() {
    driver.tap("itemBoxLayer.itemBoxPage.itemBoxMc.slideBtn");
    // Waits for the end of the slide and for the lists as well, because a cell can be tapped only
    // once its list is there.
    ASSERT_TRUE(until([&] { return box->panel()->x() == item_page::OPEN && !box->lists().empty(); }));
  }
  // The ASSERT leaves only this helper. With a missing cell the test is marked as failed, but its
  // body goes on with the next line.
  void tapCell(size_t tab, size_t index) {
    auto cell = box->cell(tab, index);
    ASSERT_TRUE(cell) << "no cell " << tab << "/" << index;
    tapOn(cell->child("item"));
  }
  // Empty both when no dialog is open and when the dialog has no title field, so a caller sees a
  // text that does not match and not a null access. The HTML text is used, so line breaks read as
  // "<br>".
  std::string dialogText() {
    auto open = dialogBox(*boxClip);
    if (!open) return "";
    auto title = std::dynamic_pointer_cast<platform::TextField>(open->child("tbox.title"));
    return title ? title->htmlText() : "";
  }
  std::shared_ptr<platform::DisplayObjectContainer> openDialog() { return dialogBox(*boxClip); }
  double held(const std::string& kind) { return Me::my ? Me::my->getQuantityByItemType(kind) : 0; }
  // Gives two pieces of each kind unless told otherwise, so one use or one sale leaves a piece
  // behind and the cell does not vanish from its tab.
  static Record stuffs(const std::vector<std::string>& kinds, double each = 2) {
    Record r;
    for (const auto& k : kinds) r.set(k, each);
    return r;
  }

  std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::MovieClip> boxClip;
  // Declared before the box and so destroyed after it; the function given to the box hands out
  // this pointer.
  std::unique_ptr<FieldPage> shown;
  std::unique_ptr<item_page> box;
};

TEST_F(ItemBoxTest, TheTabOpensThePanelOverABlockingLayerAndClosesIt) {
  signInOffline({{"stuffs", stuffs({"potion"})}});
  build();
  EXPECT_EQ(driver.text("itemBoxLayer.itemBoxPage.itemBoxMc.slideBtn.btnText"), "道具箱");
  EXPECT_EQ(box->panel()->x(), item_page::CLOSED);
  openBox();
  EXPECT_TRUE(box->blocking());
  // Index numChildren() - 1 is the top of the menu. Any lower, and entries above the layer would
  // not be covered by it.
  EXPECT_EQ(shell.menu->getChildIndex(*shell.menu->getChildByName("blockLayer")), shell.menu->numChildren() - 1);
  EXPECT_EQ(driver.text("itemBoxLayer.itemBoxPage.itemBoxMc.cp"), "0");

  driver.tap("itemBoxLayer.itemBoxPage.itemBoxMc.slideBtn");
  // Checked before the slide is waited for: the blocking ends with the tap and not with the
  // panel's arrival.
  EXPECT_FALSE(box->blocking());
  ASSERT_TRUE(until([&] { return box->panel()->x() == item_page::CLOSED; }));
  EXPECT_FALSE(box->nextButton()->visible());

  // The panel has a third resting place, HIDDEN. openMenu() leads from there back to CLOSED, where
  // the tab can be tapped, and not to OPEN.
  box->hideMenu();
  ASSERT_TRUE(until([&] { return box->panel()->x() == item_page::HIDDEN; }));
  box->openMenu();
  ASSERT_TRUE(until([&] { return box->panel()->x() == item_page::CLOSED; }));
}

TEST_F(ItemBoxTest, PagingByTheItemsOfTheTab) {
  const std::vector<std::string> five = {"potion", "half_potion", "sp_potion", "half_sp_potion", "half_nostrum"};
  struct Case {
    const char* name;
    std::vector<std::string> kinds;
    double stones;
    size_t shownInTab0;
    bool nextAtFirst;
  };
  // Five cells fit without paging and a sixth brings the next button. The stones share one cell
  // whatever their number: five kinds and three stones make 5 + 1 = 6 cells, and the stone's cell
  // shows the quantity 3.
  const std::vector<Case> cases = {
      {"five", five, 0, 5, false},
      {"six", {"potion", "half_potion", "sp_potion", "half_sp_potion", "half_nostrum", "nostrum"}, 0, 6, true},
      {"five and three stones", five, 3, 6, true},
      {"none", {}, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    signInOffline({{"stuffs", stuffs(c.kinds)}, {"creditsFree", c.stones}, {"creditsPremium", 0}});
    build();
    openBox();
    // There is one list for each tab even when the player holds nothing. That is why openBox() can
    // wait for lists() to be non-empty in the "none" row too.
    ASSERT_EQ(box->lists().size(), 5u);
    EXPECT_EQ(box->lists()[0].size(), c.shownInTab0);
    EXPECT_EQ(box->tab(), 0u);
    EXPECT_EQ(box->tabButton(0)->currentLabel(), "over");
    EXPECT_EQ(box->nextButton()->visible(), c.nextAtFirst);
    EXPECT_FALSE(box->prevButton()->visible());
    if (c.stones > 0) {
      EXPECT_EQ(box->lists()[0].front().itemTypeSID, "credit");
      auto quantity = std::dynamic_pointer_cast<platform::TextField>(box->cell(0, 0)->findChild("quantity"));
      EXPECT_EQ(quantity->text(), "3");
    }
    if (c.nextAtFirst) {
      tapOn(box->nextButton());
      EXPECT_EQ(box->page(), 1);
      EXPECT_FALSE(box->nextButton()->visible());
      EXPECT_TRUE(box->prevButton()->visible());
      // The page number and the buttons change with the tap, but the row of cells still has to
      // slide, so the clock is moved on before its position is read. Page 1 rests at -kPageWidth,
      // one page to the left.
      driver.advance(1100);
      EXPECT_DOUBLE_EQ(box->cell(0, 0)->parent()->x(), -item_page::kPageWidth);
      tapOn(box->prevButton());
      EXPECT_EQ(box->page(), 0);
      EXPECT_FALSE(box->prevButton()->visible());
    }
    // An empty tab shows an empty row and no paging.
    tapOn(box->tabButton(1));
    EXPECT_EQ(box->tab(), 1u);
    EXPECT_EQ(box->tabButton(0)->currentLabel(), "out");
    EXPECT_FALSE(box->cell(1, 0));
    EXPECT_FALSE(box->nextButton()->visible());
    EXPECT_FALSE(box->prevButton()->visible());
    box->closeContents();
    box.reset();
    // The next row puts a new clip of the same name on the layer. The old one must be gone, or the
    // driver's path would fit two clips.
    boxClip->removeFromParent();
  }
}

TEST_F(ItemBoxTest, TheDialogFollowsWhatThePageAllows) {
  struct Case {
    std::string field, kind;
    std::string start;
    int buttons;  // 0 none, 2 OK/No, 3 use/sell/cancel
  };
  const std::vector<Case> cases = {
      // A potion is usable in the dungeon but not sold there.
      {"dungeons", "potion", "使用しますか？<br><br>解説:", 2},
      // On the map it is not usable but sold.
      {"", "potion", "売却しますか？<br><br>解説:", 2},
      // The siege battle both uses and buys it.
      {"siege", "potion", "使用しますか？<br><br>解説:", 3},
      // Not usable anywhere and no price: the description only.
      {"", "crystal", "解説:", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + " " + c.kind);
    signInOffline({{"stuffs", stuffs({c.kind})}, {"creditsFree", 0}, {"creditsPremium", 0}});
    build(c.field);
    openBox();
    // The crystal is listed in the last of the five tabs, index 4, and the potion in the first.
    const size_t tab = c.kind == "crystal" ? 4 : 0;
    tapOn(box->tabButton(tab));
    driver.advance(400);
    tapCell(tab, 0);
    auto dialog = openDialog();
    ASSERT_TRUE(dialog);
    const std::string text = dialogText();
    // With position 0, rfind() can match only at the start of the text, so the result 0 means that
    // the text begins with c.start.
    EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
    // The notice belongs to the dialog without buttons. A potion on the map is not usable either,
    // but its dialog offers the sale and leaves the notice out.
    EXPECT_EQ(text.find("※ここでは使用できません") != std::string::npos, c.buttons == 0) << text;
    // "btn2" exists only in the layout with three buttons, while "btn0" exists in both layouts
    // that have any. Together the two checks tell 0, 2 and 3 apart.
    EXPECT_EQ(static_cast<bool>(dialog->findChild("btn2")), c.buttons == 3);
    EXPECT_EQ(static_cast<bool>(dialog->findChild("btn0")), c.buttons != 0);
    const std::string frame = box->cell(tab, 0)->childAs<platform::MovieClip>("item")->currentLabel();
    // The frame follows the use and not the sale: the potion on the map is "off" although it can
    // be sold there.
    EXPECT_EQ(frame, c.kind == "crystal" || c.field.empty() ? "off" : "on");
    box->dialog().closeCommentWindow();
    box->closeContents();
    box.reset();
    boxClip->removeFromParent();
  }
}

TEST_F(ItemBoxTest, AUseKeepsInputBlockedUntilItsEffectOnThePageShown) {
  signUpOnServer();
  ASSERT_TRUE(settle(Me::my->acquireItems(Record{{"potion", 2}})));
  const double potions = held("potion");
  // Called for its side effect: the requests of the sign-up and the purchase are taken off the
  // log, so the list at the end of the test holds only those of the use.
  newPaths();
  build("dungeons");
  openBox();
  tapCell(0, 0);
  // The server takes the potion but its reply is lost, once. The client cannot tell this from a
  // request that never arrived, so it has to ask again without a second potion being taken.
  server->faults().set(FaultSwitch::Kind::DropAfterApply, "item/consume_stuff", 1);
  tapDialog(*boxClip, "btn0");
  EXPECT_TRUE(box->useRunning());
  EXPECT_TRUE(box->blocking()) << "the page takes no tap between the use and its effect";
  // The tab does nothing while the use runs.
  driver.tap("itemBoxLayer.itemBoxPage.itemBoxMc.slideBtn");
  // tapRetry() looks for the dialog and taps it in one step, so it is polled as the condition
  // itself.
  ASSERT_TRUE(until([&] { return shell.tapRetry(); })) << "the lost reply shows the retry dialog";
  EXPECT_TRUE(shown->effects.empty()) << "no effect before the item is consumed";
  EXPECT_TRUE(box->blocking());
  ASSERT_TRUE(until([&] { return !shown->effects.empty(); }));
  EXPECT_EQ(shown->effects, std::vector<std::string>{"PotionUsed"});
  EXPECT_FALSE(box->blocking());
  EXPECT_FALSE(box->useRunning());
  EXPECT_EQ(box->panel()->x(), item_page::CLOSED);
  EXPECT_EQ(held("potion"), potions - 1) << "the retry was answered as a replay";
  EXPECT_EQ(newPaths(), (std::vector<std::string>{"item/consume_stuff ok", "item/consume_stuff replayed"}));
  // The use is counted once, not once for each of the two requests.
  EXPECT_EQ((*TempStore::countersOfCurrentMission.numOfEachItemsUsed)["potion"], 1);
}

TEST_F(ItemBoxTest, TheMagicStoneRefillsThroughTheTopMenuBarWithoutConsuming) {
  signInOffline({{"stuffs", Record{}}, {"creditsFree", 3}, {"creditsPremium", 0}});
  build();
  openBox();
  // The stuffs are empty, so this cell comes from the credits alone and not from an owned item.
  ASSERT_EQ(box->lists()[0].front().itemTypeSID, "credit");
  tapCell(0, 0);
  EXPECT_EQ(dialogText().rfind("使用しますか？", 0), 0u) << "no price: no sale";
  tapDialog(*boxClip, "btn0");
  ASSERT_TRUE(until([&] { return !box->useRunning(); }));
  EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "stoneUsed"), shell.calls.end());
  EXPECT_EQ(Me::my->credits(), 3) << "the item box spends no stone itself";
  EXPECT_EQ((*TempStore::countersOfCurrentMission.numOfEachItemsUsed)["credit"], 1);
}

TEST_F(ItemBoxTest, ASaleKeepsThePanelOpenWithTheCountsReloaded) {
  signUpOnServer();
  ASSERT_TRUE(settle(Me::my->acquireItems(Record{{"potion", 2}})));
  const double money = Me::my->money, potions = held("potion");
  newPaths();
  build();
  openBox();
  tapCell(0, 0);
  // On the map the first dialog offers only the sale, so "btn0" chooses it. A second dialog then
  // names the price, and "btn0" there confirms.
  tapDialog(*boxClip, "btn0");
  EXPECT_EQ(dialogText(), "買取金額:30セレタ<br><br>本当に食料を売却しますか？");
  // Unlike the lost reply in the use test, this fault leaves the sale undone. The retry is
  // therefore logged as "ok" and not as "replayed", and the money rises by one price of 30.
  server->faults().set(FaultSwitch::Kind::NG, "item/sell_stuff", 1);
  tapDialog(*boxClip, "btn0");
  ASSERT_TRUE(until([&] { return shell.tapRetry(); }));
  ASSERT_TRUE(until([&] { return held("potion") == potions - 1; }));
  // The player's count and the box's own lists change separately, so each has its own wait. The
  // check for empty lists guards the index while they are being reloaded.
  ASSERT_TRUE(until([&] { return !box->lists().empty() && box->lists()[0][0].quantity == potions - 1; }));
  EXPECT_EQ(box->panel()->x(), item_page::OPEN);
  EXPECT_FALSE(box->blocking());
  EXPECT_EQ(Me::my->money, money + 30);
  EXPECT_EQ(newPaths(), (std::vector<std::string>{"item/sell_stuff fault", "item/sell_stuff ok"}));
}

TEST_F(ItemBoxTest, OfflineASaleTakesThePieceAndPaysThePrice) {
  signInOffline({{"stuffs", stuffs({"potion"})}, {"money", 100}});
  build();
  openBox();
  tapCell(0, 0);
  tapDialog(*boxClip, "btn0");
  tapDialog(*boxClip, "btn0");
  ASSERT_TRUE(until([&] { return held("potion") == 1; }));
  // One potion sells for the same 30 as on the server: 100 + 30 = 130, and one of the two pieces
  // is left.
  EXPECT_EQ(Me::my->money, 130);
  ASSERT_TRUE(until([&] { return !box->lists().empty() && box->lists()[0][0].quantity == 1; }));
}

}  // namespace
