/*
 * Compares the number of cards a player owns with the capacity of the card box and, when there are
 * too many, opens a dialog whose three buttons lead to pages where the player can fix it. Each
 * test signs in a player through player(), which sets the shared Me::my, and then builds a checker
 * on the fixture's layer. Results are read from the dialog's text fields, from the page changes
 * the recording shell collects and from the parameters left in TempStore. TempStore and Me::my
 * outlive a checker, so TearDown clears both.
 */
#include "utils/memberChecker.h"

#include <gtest/gtest.h>

#include "models/TempStore.h"
#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/PlayerRecords.h"
#include "models/io/LocalKVS.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/DialogFixture.h"

using namespace platform;

namespace {

class MemberCheckerTest : public testsupport::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // The loader returns an error text, and an empty one means success. The catalogue has to be
    // there before a player with cards is created.
    ASSERT_EQ(testplayers::loadBundledCatalogue(loop, dir.path()), "");
    // Sound effects are switched on because a later test counts the tap sounds.
    qwd::LocalKVS::save("enabled_se", true);
  }
  void TearDown() override {
    qwd::Me::my.reset();
    // Reading the parameters also takes them out, so this keeps one test's leftovers from the
    // next.
    qwd::TempStore::getParamsFromPrevPage();
    testplayers::unloadBundledCatalogue();
    DialogFixture::TearDown();
  }
  // Signs in a player owning `cards` cards in a box of `capacity`.
  void player(int cards, double capacity) {
    Record r = testplayers::playerRecord("alice");
    Value::List owned;
    // The cards share one static ID but have ids of their own, c0, c1 and so on, because only
    // their number matters here.
    for (int i = 0; i < cards; ++i) owned.push_back(testplayers::ownedCard("c" + std::to_string(i), "card0001-1"));
    r.set("cardObjsOwned", Value(owned));
    r.set("teamsOwned", Value(Record{{"teams", Value::List{Value::List{"c0"}}}, {"main", 0.0}}));
    r.set("cardBoxMax", capacity);
    qwd::Me::createInstance(r);
    ASSERT_TRUE(qwd::Me::my);
  }
  // The open dialog's box (the layer's child that holds a text box).
  std::shared_ptr<DisplayObjectContainer> box() const {
    // Tells the dialog from the layer's other children by its tbox child. It returns null when no
    // dialog is open, and body() and button() use the result unchecked, so call them only while
    // one is.
    for (const auto& c : layer->children())
      if (auto b = std::dynamic_pointer_cast<DisplayObjectContainer>(c))
        if (b->findChild("tbox")) return b;
    return nullptr;
  }
  std::shared_ptr<TextField> body() const { return box()->childAs<MovieClip>("tbox")->childAs<TextField>("title"); }
  std::shared_ptr<DisplayObject> button(int i) const { return box()->child("btn" + std::to_string(i)); }
  testsupport::RecordingShell shell;
};

TEST_F(MemberCheckerTest, TheBoxPassesUpToItsCapacity) {
  struct Case {
    int cards;
    double capacity;
    bool passes;
  };
  // The limit is inclusive: 50 cards in a box of 50 pass, and the 51st opens the dialog.
  for (const Case& c : {Case{49, 50, true}, Case{50, 50, true}, Case{51, 50, false}}) {
    SCOPED_TRACE(c.cards);
    player(c.cards, c.capacity);
    qwd::memberChecker checker(layer, nullptr, &shell);
    EXPECT_EQ(checker.checkMember(), c.passes);
    EXPECT_EQ(checker.isOpen(), !c.passes);
    // Also runs for the cases that opened nothing, so close() has to cope with a dialog that was
    // never shown.
    checker.close();
    EXPECT_FALSE(checker.isOpen());
    EXPECT_EQ(layer->numChildren(), 0u);
  }
}

TEST_F(MemberCheckerTest, AFullBoxShowsTheCountInRedAndTheThreeWaysOut) {
  player(53, 50);
  qwd::memberChecker checker(layer, nullptr, &shell);
  EXPECT_FALSE(checker.checkMember());
  auto tbox = box();
  ASSERT_TRUE(tbox);
  EXPECT_EQ(body()->text(), std::string(qwd::memberChecker::kText) + "\n53/50");
  const std::string html = body()->htmlText();
  EXPECT_NE(html.find("FF0000"), std::string::npos) << html;
  EXPECT_EQ(tbox->childAs<TextField>("title0")->text(), "部隊拡張");
  EXPECT_EQ(tbox->childAs<TextField>("title1")->text(), "強化");
  EXPECT_EQ(tbox->childAs<TextField>("title2")->text(), "契約解除");
  // y is the top edge, so half the height is added to get the middle: 480 - 100 = 380 on a stage
  // 960 high.
  EXPECT_DOUBLE_EQ(tbox->y() + tbox->height() / 2, 960.0 / 2 - 100) << "the dialog stands 100 px above the centre";
  // A second showing replaces the first.
  checker.overMembers();
  size_t boxes = 0;
  // The comparison adds 1 for a child with a tbox and 0 for others.
  for (const auto& c : layer->children())
    if (auto b = std::dynamic_pointer_cast<DisplayObjectContainer>(c)) boxes += b->findChild("tbox") != nullptr;
  EXPECT_EQ(boxes, 1u);
  EXPECT_TRUE(checker.isOpen());
}

// Each way out sets the picker's mode with an empty selection (whatever it
// held before) and opens its page; the siege variant runs its closer after
// the parameters and before the page change.
TEST_F(MemberCheckerTest, EachButtonOpensItsPage) {
  struct Case {
    int button;
    const char* category;
    double num;
    // Null for the shop button, which leaves no picker parameters behind.
    const char* selectType;
    const char* listKey;
  };
  const std::vector<Case> cases = {
      {0, "shop", 2, nullptr, nullptr},
      {1, "item", 3, "power", "power_selected_list"},
      {2, "item", 3, "sell", "sell_selected_list"},
  };
  player(60, 50);
  for (bool siege : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.button) + (siege ? " siege" : " plain"));
      shell.pages.clear();
      // Stale values are planted first, so the checks below show that the mode is overwritten and
      // the old selection "x" emptied.
      qwd::TempStore::setParamsForNextPage(Record{{"select_item_type", "evo"},
                                                  {"power_selected_list", Value::List{"x"}}});
      // The shop case starts without parameters instead, as it expects to find none afterwards.
      if (!c.selectType) qwd::TempStore::getParamsFromPrevPage();
      std::vector<std::string> steps;
      qwd::memberChecker checker(layer, nullptr, &shell);
      const size_t soundsBefore = tapSounds();
      if (siege) {
        EXPECT_FALSE(checker.checkMember([&] {
          // Reading takes the parameters out, so the closer puts them back for the checks after
          // the tap.
          Record seen = qwd::TempStore::getParamsFromPrevPage();
          qwd::TempStore::setParamsForNextPage(seen);
          steps.push_back("closer:" + (seen.has("select_item_type") ? seen.get("select_item_type").asText() : ""));
          // A count of 0 here proves that the page change has not been asked for yet.
          steps.push_back("pages:" + std::to_string(shell.pages.size()));
        }));
      } else {
        EXPECT_FALSE(checker.checkMember());
      }
      tapObject(button(c.button));
      EXPECT_EQ(tapSounds(), soundsBefore + 1);
      ASSERT_EQ(shell.pages.size(), 1u);
      EXPECT_EQ(shell.pages[0].category, c.category);
      EXPECT_EQ(shell.pages[0].num, c.num);
      EXPECT_EQ(shell.pages[0].transition, "normal");
      Record params = qwd::TempStore::getParamsFromPrevPage();
      if (c.selectType) {
        EXPECT_EQ(params.get("select_item_type"), Value(c.selectType));
        EXPECT_EQ(params.get(c.listKey), Value(Value::List{}));
      } else {
        EXPECT_TRUE(params.empty());
      }
      if (siege) {
        EXPECT_EQ(steps, (std::vector<std::string>{std::string("closer:") + (c.selectType ? c.selectType : ""),
                                                   "pages:0"}));
      }
      EXPECT_TRUE(checker.isOpen()) << "the page change, not the button, closes the dialog";
      checker.close();
    }
  }
}

}  // namespace
