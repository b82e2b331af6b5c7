/*
 * Checks the page registry at three levels: its fixed tables, the clips and controllers it handles
 * while a shell moves between pages, and the symbols the bundled library must hold. Where the
 * steps of a page matter, a test sets probe controllers before the visit and reads what they noted
 * in probeSteps. A page change has two parts: the new page opens during the request itself, while
 * the old page's close and the new page's data come as the driver advances.
 */
#include "view/setup/contentsSetUp.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/Log.h"
#include "support/ShellFixture.h"
#include "support/SymbolUseCheck.h"

namespace {

using qwd::contentsSetUp;
using testsupport::makeProbe;
using testsupport::probeSteps;

TEST(contentsSetUpTable, SevenCategoriesOf75PagesWithDistinctClips) {
  EXPECT_EQ(contentsSetUp::categories(),
            (std::vector<std::string_view>{"up", "game", "item", "shop", "gacha", "friend", "etc"}));
  // The sizes add up to the 75 expected below: 7 + 20 + 11 + 3 + 10 + 12 + 12.
  const std::pair<const char*, size_t> sizes[] = {{"up", 7},   {"game", 20},  {"item", 11}, {"shop", 3},
                                                  {"gacha", 10}, {"friend", 12}, {"etc", 12}};
  for (auto [c, n] : sizes) EXPECT_EQ(contentsSetUp::table(c).size(), n) << c;
  auto names = contentsSetUp::clipNames();
  EXPECT_EQ(names.size(), 75u);
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 75u);
  EXPECT_EQ(contentsSetUp::table("gacha")[3].clip, "gachaMoviePage");
  EXPECT_EQ(contentsSetUp::table("item")[10].clip, "growupMc");
}

TEST(contentsSetUpTable, OnlyWholeNumbersInsideATableAreAddresses) {
  EXPECT_TRUE(contentsSetUp::has("game", 19));
  // The table has 20 rows, so 19 is the last valid index.
  EXPECT_FALSE(contentsSetUp::has("game", 20));
  EXPECT_FALSE(contentsSetUp::has("up", -1));
  // Cutting the number to an integer before the check would turn 0.5 into 0, which is a valid
  // page.
  EXPECT_FALSE(contentsSetUp::has("up", 0.5));
  // Every ordered comparison with NaN is false, so a test that only rejects num < 0 or num >= size
  // would let it through.
  EXPECT_FALSE(contentsSetUp::has("up", std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(contentsSetUp::has("Up", 0));
}

class contentsSetUpTest : public testsupport::ShellFixture {};

TEST_F(contentsSetUpTest, ARevisitShowsTheSameClipWithANewController) {
  launchToTitle();
  game->autoPageChange(qwd::Pages::item_list);
  driver.advance(700);
  auto clip = game->setup->contents();
  auto* first = game->setup->clc();
  // Leaving for another page ends the first visit, so the next request is a real revisit.
  game->autoPageChange(qwd::Pages::my_items);
  driver.advance(700);
  game->autoPageChange(qwd::Pages::item_list);
  driver.advance(700);
  EXPECT_EQ(game->setup->contents(), clip);
  EXPECT_EQ(clip->name(), "itemList");
  EXPECT_EQ(game->setup->clipAt("item", qwd::Pages::item_list.num), clip);
  // Not compared with the first pointer: that controller is destroyed, and a new one may be given
  // the same address.
  EXPECT_NE(game->setup->clc(), nullptr);
  (void)first;  // the first controller is gone; only a fresh one is current
}

TEST_F(contentsSetUpTest, StepsRunAsEachControllerDeclaresThem) {
  // With false as its first flag the probe has no openContents, so the request records one step
  // and a log message, where game_players records two steps.
  qwd::contentsSetUp::setControllerFactory(qwd::Pages::gacha_movie, &makeProbe<false, true>);
  qwd::contentsSetUp::setControllerFactory(qwd::Pages::game_players, &makeProbe<true, true>);
  launchToTitle();
  platform::LogCapture log;
  game->autoPageChange(qwd::Pages::gacha_movie);
  ASSERT_EQ(probeSteps().size(), 1u);
  EXPECT_TRUE(log.contains("openContentsは存在しない"));
  driver.advance(700);
  ASSERT_EQ(probeSteps().size(), 2u);
  EXPECT_EQ(probeSteps()[1].step, "data");
  EXPECT_EQ(probeSteps()[1].facade, game->facade());

  game->autoPageChange(qwd::Pages::game_players);
  // Steps 2 and 3 come from this request. The old page has not closed yet, so both controllers
  // exist during the change.
  ASSERT_EQ(probeSteps().size(), 4u);
  EXPECT_EQ(probeSteps()[3].step, "open");
  EXPECT_EQ(probeSteps()[3].page, "gamePlayersPage");
  driver.advance(700);
  ASSERT_EQ(probeSteps().size(), 6u);
  // The old page closes before the new one gets its data.
  EXPECT_EQ(probeSteps()[4].page, "gachaMoviePage");
  EXPECT_EQ(probeSteps()[4].step, "close");
  EXPECT_EQ(probeSteps()[5].page, "gamePlayersPage");
  EXPECT_EQ(probeSteps()[5].step, "data");
}

TEST_F(contentsSetUpTest, ATakenCloserStillClosesItsOwnController) {
  qwd::contentsSetUp::setControllerFactory(qwd::Pages::setting, &makeProbe<true, false>);
  qwd::contentsSetUp::setControllerFactory(qwd::Pages::info, &makeProbe<true, false>);
  launchToTitle();
  game->autoPageChange(qwd::Pages::setting);
  driver.advance(700);
  // Taken while settingPage is current; the closer must stay tied to that controller whatever page
  // comes next.
  auto closer = game->setup->closeContents();
  ASSERT_TRUE(closer);
  game->autoPageChange(qwd::Pages::info);
  // Cleared after the request, which opens infoPage, so that only the closer's own step remains.
  // The driver isn't advanced, so the shell has not closed settingPage itself.
  probeSteps().clear();
  closer();
  ASSERT_EQ(probeSteps().size(), 1u);
  EXPECT_EQ(probeSteps()[0].page, "settingPage");
  EXPECT_EQ(probeSteps()[0].step, "close");
}

}  // namespace

namespace {

TEST_F(contentsSetUpTest, APageClipMissingFromTheLibraryIsLoggedAndItsPageStillOpens) {
  launchToTitle();
  platform::Library empty;
  // Holds myGame alone, so one clip is found and topPage is not.
  empty.loadText("few.json", R"({"symbols": {"myGame": {"kind": "movieclip", "bounds": [0, 0, 640, 960]}}})");
  qwd::pageChanger::Layers layers{std::make_shared<platform::Sprite>()};
  qwd::pageChanger changer(*game, layers);
  // Has to exist before the registry, whose constructor logs the missing clips.
  platform::LogCapture log;
  contentsSetUp registry(*game, changer, nullptr, empty);
  EXPECT_TRUE(log.contains("page clip topPage is missing from the library"));
  EXPECT_FALSE(log.contains("page clip myGame is missing"));
  // Row 1 of "up" is topPage: the registry still gives a clip, under the missing symbol's name.
  auto stand = registry.clipAt("up", 1);
  ASSERT_TRUE(stand);
  EXPECT_EQ(stand->name(), "topPage");
  platform::Sprite layer;
  registry.addContents(game->facade(), layer, 1, "up");
  EXPECT_EQ(layer.numChildren(), 1u);
  registry.openCheck();
  // closeContents returns the closer, and the second pair of parentheses runs it.
  registry.closeContents()();
}

// Every symbol the shell and the pages create by name, with the children and
// labels their tables say they read, is in the bundled manifests.
TEST(contentsSetUpLibrary, TheBundledManifestsHoldEveryNameTheShellAsksFor) {
  // A library of its own, so that symbols loaded elsewhere into the shared instance can't hide a
  // gap in the manifests.
  platform::Library library;
  ASSERT_NO_THROW(library.loadDirectory(testsupport::bundledAssets() / "library"));
  for (auto name : contentsSetUp::clipNames()) {
    ASSERT_TRUE(library.has(name)) << name;
    EXPECT_NO_THROW(library.createAs<platform::MovieClip>(name)) << name;
  }
  std::vector<qwd::SymbolUse> uses = contentsSetUp::symbolUses();
  for (const auto& use : qwd::Game::symbolUses()) uses.push_back(use);
  std::set<std::string_view> symbols;
  for (const auto& use : uses) {
    SCOPED_TRACE(use.symbol);
    symbols.insert(use.symbol);
    ASSERT_TRUE(library.has(use.symbol));
    std::shared_ptr<platform::DisplayObject> made;
    // The assignment sits inside the macro's own block, so made is declared before it to stay
    // visible afterwards.
    ASSERT_NO_THROW(made = library.create(use.symbol));
    testsupport::expectChildrenOf(made, use);
  }
  // The loop above passes on an empty list, so this makes sure that the main shell parts are
  // listed at all.
  for (const char* shellPart : {"itemBoxPage", "underMenu", "upMenu", "initialPage", "topPage"})
    EXPECT_TRUE(symbols.contains(shellPart)) << shellPart << " has a table";

  auto up = library.createAs<platform::MovieClip>("upMenu");
  EXPECT_DOUBLE_EQ(up->child("stBar.base")->width(), 300);
  // A wider box would still show at the edge while at rest.
  EXPECT_LE(library.createAs<platform::MovieClip>("itemBoxPage")->width(), 55)
      << "the item box rests 55 px out of sight";
}

}  // namespace
