// The item-use protocol as tables: which scene admits which page (with the
// job test of the battle fields), where selling is barred, the dispatch by
// kind number with its throw records, and the use counter.
#include "view/up/itemEffectController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/TempStore.h"
#include "support/FakePageShell.h"
#include "view/setup/PageController.h"

namespace {

using qwd::ItemOwnedObject;
using qwd::itemEffectController;

// A page with a field, a front card's job and a set of effect methods; it
// records every effect call it runs.
class RecordingPage : public qwd::PageController {
 public:
  // The null base arguments mean that no display clip takes part. The methods list decides which
  // effects this page accepts, so a test can build a page that lacks one.
  RecordingPage(testsupport::FakePageShell& shell, std::string field, std::string job,
                std::vector<std::string> methods)
      : PageController(nullptr, nullptr, shell), field_(std::move(field)), job_(std::move(job)),
        methods_(std::move(methods)) {}
  void closeContents() override {}
  std::string_view field() const override { return field_; }
  // Counts its calls in a mutable member because the method is const. The scene test reads the
  // count to see that a page outside battle is not asked for a job at all.
  std::string findJobTopBattler() const override {
    ++jobAsked;
    return job_;
  }
  // The answer is the same whatever the field, so a difference between pages in the card test
  // comes from the controller.
  std::string getCardOwnedID() const override { return "card-7"; }
  bool takesItemsNow() const override { return ready; }
  // Answers false for a method that is not in the list and records nothing then; setItem() hands
  // that false on to its caller.
  bool itemEffect(const qwd::ItemEffectCall& call) override {
    if (std::find(methods_.begin(), methods_.end(), call.method) == methods_.end()) return false;
    calls.push_back(std::string(call.method));
    // Keeps the address and not a copy, so that a test can check that the very object it passed in
    // arrives here. Compare it only while that object lives.
    item = call.item;
    // Copied, so the throw can be read after the call has ended. A later effect without a throw
    // record leaves the earlier one in place.
    if (call.thrown) thrown = *call.thrown;
    return true;
  }
  std::vector<std::string> calls;
  const ItemOwnedObject* item = nullptr;
  std::optional<qwd::ItemThrow> thrown;
  mutable int jobAsked = 0;
  bool ready = true;

 private:
  std::string field_, job_;
  std::vector<std::string> methods_;
};

// Sets just these four fields and leaves the others at their defaults. An empty job list means
// that the item is open to every job.
ItemOwnedObject item(double num, std::vector<std::string> scenes, std::vector<std::string> jobs = {},
                     std::string sid = "kind") {
  ItemOwnedObject o;
  o.item_num = num;
  o.itemTypeSID = std::move(sid);
  o.availableScenes = std::move(scenes);
  o.jobSIDsWhoCanUseThis = std::move(jobs);
  return o;
}

class ItemEffectControllerTest : public ::testing::Test {
 protected:
  // The use counters are static; without the reset a count from one test would add to the next.
  void TearDown() override { qwd::TempStore::resetClassState(); }
  // The controller takes a function that returns the page, not the page itself. A null result
  // stands for the time before the first page is shown.
  itemEffectController on(qwd::PageController* page) {
    return itemEffectController([page] { return page; }, shell);
  }
  // Looks the item up with find() because operator[] would insert an entry for an item that was
  // never used. An absent entry reads as 0.
  double usedCount(const std::string& sid) {
    const auto& counts = *qwd::TempStore::countersOfCurrentMission.numOfEachItemsUsed;
    auto it = counts.find(sid);
    return it == counts.end() ? 0 : it->second;
  }
  testsupport::FakePageShell shell;
};

// checkUsedPlace() answers with a number: the item's own item_num if the page admits it, 0 if not.
// The items here are of kind 93, so 93 reads as admitted.
TEST_F(ItemEffectControllerTest, ScenesAdmitPagesByFieldWithTheJobTestOnlyInBattle) {
  struct Case {
    std::string field, job;
    std::vector<std::string> scenes, jobs;
    double expected;
  };
  // In the third row the field "battle" is among the scenes, but "thief" is not in the list of
  // priest and warrior, so the result is 0. The second row differs only in its job, "warrior", and
  // gives 93. An item without scenes is admitted nowhere, as the last row shows.
  const std::vector<Case> cases = {
      {"battle", "warrior", {"battle"}, {}, 93},
      {"battle", "warrior", {"battle"}, {"priest", "warrior"}, 93},
      {"battle", "thief", {"battle"}, {"priest", "warrior"}, 0},
      {"city-battle", "priest", {"map", "city-battle"}, {"priest"}, 93},
      {"city-battle", "priest", {"battle"}, {}, 0},
      // The siege page has no front card: only items without a job list pass.
      {"siege", "", {"siege"}, {"warrior"}, 0},
      {"siege", "", {"siege"}, {}, 93},
      // The exploration page is the scene "quest"; jobs never matter there.
      {"dungeons", "", {"quest"}, {"warrior"}, 93},
      {"dungeons", "", {"dungeons"}, {}, 0},
      {"detail_item", "", {"map"}, {}, 0},
      {"detail_item", "", {"detail_item"}, {"warrior"}, 93},
      // A page without field is the "map".
      {"", "", {"map"}, {"warrior"}, 93},
      {"", "", {"battle", "quest"}, {}, 0},
      {"battle", "warrior", {}, {}, 0},
  };
  for (const Case& c : cases) {
    // A new page for each row starts jobAsked at 0, so the check below sees the queries of this
    // row alone.
    RecordingPage page(shell, c.field, c.job, {});
    EXPECT_EQ(on(&page).checkUsedPlace(item(93, c.scenes, c.jobs)), c.expected)
        << "field '" << c.field << "' job '" << c.job << "' scenes " << c.scenes.size();
    if (c.field != "battle" && c.field != "city-battle" && c.field != "siege") {
      EXPECT_EQ(page.jobAsked, 0) << "the job is asked only on battle fields";
    }
  }
  EXPECT_EQ(on(nullptr).checkUsedPlace(item(93, {"map"})), 93) << "before the first page: the map";

  // A battle page still setting up takes no item: it is refused before it is spent.
  RecordingPage settingUp(shell, "city-battle", "priest", {});
  // Scene and field match and the item has no job list, so the 0 below can come only from the page
  // not being ready.
  settingUp.ready = false;
  EXPECT_EQ(on(&settingUp).checkUsedPlace(item(93, {"city-battle"})), 0);
}

// The siege page allows the sale although the scene test treats it as a battle field for jobs. The
// two rules use different sets of fields and must not be merged into one.
TEST_F(ItemEffectControllerTest, SaleIsBarredOnTheBattleAndExplorationPagesOnly) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"battle", false}, {"city-battle", false}, {"dungeons", false},
      {"siege", true},   {"detail_item", true},  {"", true}};
  for (const auto& [field, sellable] : cases) {
    RecordingPage page(shell, field, "", {});
    // The item's own data plays no part.
    EXPECT_EQ(on(&page).checkSellPlace(item(93, {"battle", "quest", "map"})), sellable) << field;
    EXPECT_EQ(on(&page).checkSellPlace(item(0, {})), sellable) << field;
  }
}

// dispatchFor() gives a method name together with the kind of argument it takes: the owned item, a
// throw record or nothing. Kind 92 has an empty name and an argument kind of its own, since the
// stone runs no method of the page.
TEST_F(ItemEffectControllerTest, KindNumbersDispatchToTheirMethods) {
  using Arg = itemEffectController::Argument;
  struct Case {
    double num;
    std::string method;
    Arg argument;
  };
  const std::vector<Case> cases = {
      {90, "Whistle", Arg::Item},          {91, "Whistle", Arg::Item},       {158, "Whistle", Arg::Item},
      {92, "", Arg::Stone},                {93, "PotionUsed", Arg::None},    {94, "PotionHalfUsed", Arg::None},
      {95, "SpPotionUsed", Arg::None},     {96, "SpPotionHalfUsed", Arg::None},
      {97, "NostrumHalfUsed", Arg::None},  {98, "NostrumUsed", Arg::None},   {99, "ElixirUsed", Arg::None},
      {100, "ElixirHalfUsed", Arg::None},  {103, "Perfume", Arg::Item},      {106, "Perfume", Arg::Item},
      {143, "Perfume", Arg::Item},         {107, "PoisonClear", Arg::None},  {108, "ParalysisClear", Arg::None},
      {109, "Escape", Arg::None},          {112, "ItemAttack", Arg::Throw},  {141, "ItemAttack", Arg::Throw},
      {178, "ItemAttack", Arg::Throw},     {118, "Books", Arg::Item},        {125, "Books", Arg::Item},
      {126, "Doll", Arg::Item},
  };
  for (const Case& c : cases) {
    auto d = itemEffectController::dispatchFor(c.num);
    // An ASSERT and not an EXPECT, because the next lines dereference the optional and must not
    // run when it is empty.
    ASSERT_TRUE(d) << c.num;
    EXPECT_EQ(d->method, c.method) << c.num;
    EXPECT_EQ(d->argument, c.argument) << c.num;
  }
  // These numbers lie in the gaps between the kinds with an effect or just outside them: 101 and
  // 102, for example, fall between "ElixirHalfUsed" at 100 and "Perfume" at 103. They must give an
  // empty optional, not the method of a neighbour.
  for (double none : {0.0, 89.0, 101.0, 102.0, 110.0, 117.0, 137.0, 142.0, 144.0, 150.0, 159.0, 179.0})
    EXPECT_FALSE(itemEffectController::dispatchFor(none)) << none;
}

TEST_F(ItemEffectControllerTest, TheThrowTableIsComplete) {
  struct Case {
    double num;
    std::string mc;
    double damage;
    std::string element;
    std::optional<int> poison;
    bool all;
  };
  // The clip name does not settle the effect. Kinds 160 and 175 share "ia_poison_arrow", yet 160
  // carries poison 2 and 175 carries none, with damage 30 against 150. Kind 141 is the one row
  // with an element and the one that hits all.
  const std::vector<Case> cases = {
      {112, "ia_small_stone", 15, "", {}, false},      {113, "ia_boomerang", 30, "", {}, false},
      {114, "ia_throwing_knife", 40, "", {}, false},   {115, "ia_cakram", 50, "", {}, false},
      {116, "ia_iron_ball", 80, "", {}, false},        {135, "ia_tomahawk", 70, "", {}, false},
      {136, "ia_iron_javelin", 120, "", {}, false},    {141, "ia_molotov_cocktail", 40, "fire", {}, true},
      {145, "ia_wood_javelin", 80, "", {}, false},     {146, "ia_shuriken", 100, "", {}, false},
      {160, "ia_poison_arrow", 30, "", 2, false},      {161, "ia_poison_knife", 40, "", 2, false},
      {173, "ia_iron_ball", 180, "", {}, false},       {174, "ia_iron_javelin", 300, "", {}, false},
      {175, "ia_poison_arrow", 150, "", {}, false},    {176, "ia_throwing_knife", 80, "", {}, false},
      {177, "ia_tomahawk", 120, "", {}, false},        {178, "ia_shuriken", 200, "", {}, false},
  };
  int found = 0;
  // Counts the kinds from 0 to 299 that have a throw record; each bool adds 0 or 1. The total must
  // equal the 18 rows of the table, so a kind added to the controller without a row here fails,
  // while the loop below catches a missing or changed one.
  for (double num = 0; num < 300; ++num) found += itemEffectController::throwFor(num).has_value();
  EXPECT_EQ(found, static_cast<int>(cases.size()));
  for (const Case& c : cases) {
    auto t = itemEffectController::throwFor(c.num);
    ASSERT_TRUE(t) << c.num;
    EXPECT_EQ(t->mc, c.mc) << c.num;
    EXPECT_EQ(t->damage, c.damage) << c.num;
    EXPECT_EQ(t->element, c.element) << c.num;
    EXPECT_EQ(t->poison, c.poison) << c.num;
    EXPECT_EQ(t->all, c.all) << c.num;
  }
}

TEST_F(ItemEffectControllerTest, SetItemCountsEveryUseThenCallsThePageMethod) {
  // "PotionUsed" is not in the list, so kind 93 further down has a method to dispatch to but no
  // page method that accepts it.
  RecordingPage battle(shell, "battle", "warrior", {"NostrumHalfUsed", "NostrumUsed", "ItemAttack", "Whistle"});
  auto dispatcher = on(&battle);

  EXPECT_TRUE(dispatcher.setItem(item(97, {"battle"}, {}, "half_nostrum")));
  EXPECT_TRUE(dispatcher.setItem(item(98, {"battle"}, {}, "nostrum")));
  EXPECT_EQ(battle.calls, (std::vector<std::string>{"NostrumHalfUsed", "NostrumUsed"}));

  EXPECT_TRUE(dispatcher.setItem(item(141, {"battle"}, {}, "molotov")));
  ASSERT_TRUE(battle.thrown);
  EXPECT_EQ(battle.thrown->damage, 40);
  EXPECT_EQ(battle.thrown->element, "fire");
  EXPECT_TRUE(battle.thrown->all);
  EXPECT_FALSE(battle.thrown->poison);

  // Held in a variable because its address is compared after the call, when a temporary would be
  // gone.
  const ItemOwnedObject whistle = item(90, {"battle"}, {}, "wood_whistle");
  EXPECT_TRUE(dispatcher.setItem(whistle));
  EXPECT_EQ(battle.item, &whistle) << "the item methods receive the owned item";

  // A missing method and a number without effect still count the use.
  EXPECT_FALSE(dispatcher.setItem(item(93, {"battle"}, {}, "potion")));
  EXPECT_FALSE(dispatcher.setItem(item(93, {"battle"}, {}, "potion")));
  EXPECT_FALSE(dispatcher.setItem(item(150, {"battle"}, {}, "odd")));
  EXPECT_EQ(usedCount("potion"), 2);
  EXPECT_EQ(usedCount("odd"), 1);
  EXPECT_EQ(usedCount("half_nostrum"), 1);
  // Six different items were used in seven calls, but only four effects ran: the two nostrums, the
  // throw and the whistle. The count stays at four because the potion and the odd kind add to the
  // use counter alone.
  EXPECT_EQ(battle.calls.size(), 4u);
}

TEST_F(ItemEffectControllerTest, TheStoneRefillsThroughTheTopMenuBarAndCounts) {
  RecordingPage map(shell, "", "", {"PotionUsed"});
  EXPECT_TRUE(on(&map).setItem(item(itemEffectController::CREDIT_NUM, {"map"}, {}, "credit")));
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"stoneUsed"}));
  // The page does offer an effect method, yet none was called: the stone goes to the shell and
  // passes the page by.
  EXPECT_TRUE(map.calls.empty());
  EXPECT_EQ(usedCount("credit"), 1);

  // A failed refill is the top menu bar's to report; the use still counts.
  shell.stoneResult = platform::Promise<void>::rejected(platform::Error("refused"));
  // The result is true although the promise is rejected, so it says that the refill was started
  // and not that it succeeded.
  EXPECT_TRUE(on(&map).setItem(item(itemEffectController::CREDIT_NUM, {"map"}, {}, "credit")));
  EXPECT_EQ(usedCount("credit"), 2);
}

TEST_F(ItemEffectControllerTest, OnlyTheCardDetailPageNamesACard) {
  RecordingPage detail(shell, "detail_item", "", {});
  // This page would return the same card ID as the one above if it were asked. The empty answer
  // shows that the controller decides by the field.
  RecordingPage dungeon(shell, "dungeons", "", {});
  EXPECT_EQ(on(&detail).getCardOwnedID(), std::optional<std::string>("card-7"));
  EXPECT_EQ(on(&dungeon).getCardOwnedID(), std::nullopt);
  EXPECT_EQ(on(nullptr).getCardOwnedID(), std::nullopt);
}

}  // namespace
