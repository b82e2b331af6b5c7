#include "project/Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Dollar.h"
#include "connector/PageTrail.h"
#include "models/dataController.h"
#include "models/io/LocalKVS.h"
#include "models/TempStore.h"
#include "platform/core/Log.h"
#include "platform/display/Event.h"
#include "platform/display/TextField.h"
#include "platform/store/DataDirectory.h"
#include "support/ShellFixture.h"
#include "utils/loadingController.h"
#include "utils/soundUtil.h"

namespace {

using qwd::Game;
using testsupport::makeProbe;
using testsupport::probeSteps;

constexpr const char* kRetryText =
    "通信エラーが発生しました。再度、接続を試みます。電波の良いところに移動してください。";

class GameTest : public testsupport::ShellFixture {
 protected:
  int tapSounds() const {
    auto names = sounds.names();
    return static_cast<int>(std::count(names.begin(), names.end(), qwd::soundUtil::TAP_SOUND));
  }
  // Requests a page and lets its transition end.
  void go(qwd::PageAddress page) {
    game->autoPageChange(page);
    driver.advance(700);
  }
  // The music started last.
  std::shared_ptr<platform::RecordingSoundBackend::Channel> placeMusic() const {
    for (auto it = sounds.plays().rbegin(); it != sounds.plays().rend(); ++it)
      if (it->loops == qwd::soundUtil::MUSIC_LOOPS) return it->channel;
    return nullptr;
  }
  std::vector<Game::Route> routes() const { return game->routeQueue; }
  static size_t trailSize() {
    platform::Value v = qwd::LocalKVS::load(qwd::PageTrail::KEY);
    return v.isList() ? v.asList().size() : 0;
  }
  // The time of the first step `step` of page `page`, or -1.
  static int64_t stepTime(const std::string& page, const std::string& step) {
    for (const auto& s : probeSteps())
      if (s.page == page && s.step == step) return s.ms;
    return -1;
  }
};

TEST_F(GameTest, StartUpOpensTheFirstLoadPageThenLoadsThenOpensTheTitlePage) {
  qwd::contentsSetUp::setControllerFactory(qwd::Pages::initial_page, &makeProbe<true, false>);
  qwd::contentsSetUp::setControllerFactory(qwd::Pages::top_page, &makeProbe<true, false>);
  platform::LogCapture log;
  launch();
  EXPECT_EQ(Game::instance, game.get());
  EXPECT_EQ(platform::TextField::textHook(), &qwd::Dollar::f) << "every text shown passes through the text hook";
  EXPECT_EQ(currentPage(*game), "");
  driver.advance(99);
  EXPECT_EQ(stepTime("initialPage", "construct"), -1);
  driver.advance(1);
  EXPECT_EQ(stepTime("initialPage", "open"), 100) << "the first-load page is requested 100 ms after construction";
  EXPECT_EQ(probeSteps().front().facade, nullptr) << "it receives an empty facade";
  EXPECT_FALSE(log.contains("Game.loading"));
  driver.advance(100);
  EXPECT_TRUE(log.contains("Game.loading")) << "the loading step starts 100 ms later";
  EXPECT_FALSE(qwd::TempStore::iPhoneIsNewerThan4s);
  EXPECT_TRUE(game->findChild("ios7_header")) << "filler bars on Android";
  EXPECT_EQ(game->getChildByName("ios7_header")->y(), -88);
  EXPECT_EQ(game->getChildByName("ios7_footer")->y(), 960);
  EXPECT_GT(game->getChildIndex(*game->getChildByName("ios7_header")), game->getChildIndex(*game->main_layer));

  ASSERT_TRUE(pumpUntil([&] { return game->facade() != nullptr; }));
  EXPECT_TRUE(log.contains("Game.loading: updateComplete"));
  EXPECT_EQ(qwd::dataController::instance, game->facade());
  int64_t resolvedAt = clock.nowMs();
  EXPECT_EQ(resolvedAt, 200) << "the manual clock stood still while the pipeline ran";
  ASSERT_TRUE(advanceUntil([&] { return stepTime("topPage", "open") >= 0; }, 2000));
  // The first-load page's transition (0.5 s from 100 ms) ends at 600 ms; the
  // poll ticks every 100 ms from 200 ms, so the first free tick is at 700 ms.
  EXPECT_EQ(stepTime("topPage", "open"), 700);
  EXPECT_EQ(probeSteps().back().facade, game->facade()) << "the title page receives the facade";
  EXPECT_EQ(game->loadingSlot(), nullptr) << "the poll emptied the busy slot";
  EXPECT_EQ(routes(), (std::vector<Game::Route>{{"up", 0}, {"up", 1}}));
}

TEST_F(GameTest, TheFirstLoadGaugeFollowsThePipelineToTheFull) {
  launch();
  driver.advance(200);
  auto page = game->setup->contents();
  ASSERT_EQ(page->name(), "initialPage");
  ASSERT_TRUE(qwd::loadingController::instance);
  auto gauge = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(qwd::loadingController::instance->lmc);
  ASSERT_TRUE(gauge);
  EXPECT_EQ(gauge->parent(), page.get()) << "the gauge stands over the first-load page";
  auto bar = gauge->child("bar");
  EXPECT_DOUBLE_EQ(bar->height(), 0);
  ASSERT_TRUE(pumpUntil([&] { return game->facade() != nullptr; }));
  EXPECT_DOUBLE_EQ(bar->height(), 325);
  EXPECT_EQ(page->childAs<platform::TextField>("status")->text(), "起動準備完了 (100.0%)");
}

TEST_F(GameTest, WithTheServerDownTheRetryDialogRerunsTheWholePipelineUntilTheTitlePage) {
  staticBase = refused.url();
  launch();
  driver.advance(200);
  ASSERT_TRUE(pumpUntil([&] { return hasText(*game->menu_layer, kRetryText); }));
  EXPECT_EQ(updateFetches, 1);
  EXPECT_EQ(currentPage(*game), "initialPage");
  EXPECT_EQ(game->facade(), nullptr);

  // A tap closes the dialog and runs the loading step again; still down.
  driver.tapAt(320, 380);
  EXPECT_FALSE(hasText(*game->menu_layer, kRetryText));
  ASSERT_TRUE(pumpUntil([&] { return hasText(*game->menu_layer, kRetryText); }));
  EXPECT_EQ(updateFetches, 2);

  // The server is back: the next tap leads to the title page.
  staticBase = statics.url();
  driver.tapAt(320, 380);
  ASSERT_TRUE(pumpUntil([&] { return game->facade() != nullptr; }));
  EXPECT_EQ(updateFetches, 3);
  EXPECT_TRUE(advanceUntil([&] { return currentPage(*game) == "topPage"; }, 1000));
}

TEST_F(GameTest, AFacadeThatThrowsInItsConstructionIsAFailedLoadWithTheRetryDialog) {
  platform::LogCapture quiet;
  auto blocker = std::make_unique<qwd::dataController>(qwd::ModelManager::CollectionList{});
  launch();
  driver.advance(200);
  ASSERT_TRUE(pumpUntil([&] { return hasText(*game->menu_layer, kRetryText); }));
  EXPECT_EQ(game->facade(), nullptr);
  EXPECT_EQ(qwd::dataController::instance, blocker.get()) << "the first facade stays";

  blocker.reset();
  driver.tapAt(320, 380);
  ASSERT_TRUE(pumpUntil([&] { return game->facade() != nullptr; }));
  EXPECT_EQ(qwd::dataController::instance, game->facade());
}

// Master data in which no place can be built (every type unknown): the
// loading step ends in the retry dialog; one bad place alone would not.
TEST_F(GameTest, MasterDataWithoutAnyPlayablePlaceEndsInTheRetryDialog) {
  std::filesystem::remove_all(platform::DataDirectory::cacheDir());
  std::filesystem::create_directories(platform::DataDirectory::cacheDir());
  statics.onRequest([](const httplib::Request& req, httplib::Response& res) {
    std::string name = req.path.substr(1);
    if (name.ends_with(".csv")) name.resize(name.size() - 4);
    auto file = testsupport::bundledAssets() / "resourcesForLocalMode" / "utf-8" / (name + ".csv");
    if (name.find('/') != std::string::npos || !std::filesystem::exists(file)) {
      res.status = 404;
      return;
    }
    std::string body = testsupport::readFile(file);
    if (name == "places")
      for (const char* type : {",city,", ",port,", ",road,", ",dungeon,", ",colosseo,"})
        for (size_t at = body.find(type); at != std::string::npos; at = body.find(type, at))
          body.replace(at, std::string(type).size(), ",volcano,");
    res.set_content(body, "text/csv");
  });
  platform::LogCapture log;
  launch();
  driver.advance(200);
  ASSERT_TRUE(pumpUntil([&] { return hasText(*game->menu_layer, kRetryText); }));
  EXPECT_EQ(game->facade(), nullptr);
  EXPECT_EQ(qwd::dataController::instance, nullptr);
  EXPECT_TRUE(log.contains("A1_P1"));
  EXPECT_TRUE(log.contains(qwd::dataController::NOTHING_PLAYABLE));
}

TEST_F(GameTest, WithoutHideExceptionAFailedLoadStaysOnTheFirstLoadPage) {
  Game::hideException = false;
  staticBase = refused.url();
  platform::LogCapture log;
  launch();
  driver.advance(200);
  ASSERT_TRUE(pumpUntil([&] { return log.contains("uncaught start-up failure"); }));
  driver.advance(1000);
  EXPECT_FALSE(hasText(*game->menu_layer, kRetryText));
  EXPECT_EQ(currentPage(*game), "initialPage");
}

TEST_F(GameTest, BackStepsWalkTheRouteHistory) {
  launchToTitle();
  go(qwd::Pages::my_game);
  go(qwd::Pages::my_items);
  ASSERT_EQ(routes(), (std::vector<Game::Route>{{"up", 0}, {"up", 1}, {"game", 0}, {"item", 0}}));
  size_t trail = trailSize();
  game->goBackPrev();
  EXPECT_EQ(currentPage(*game), "myGame");
  EXPECT_EQ(game->pageLayers()[1]->x(), -480) << "the back step uses \"right\"";
  driver.advance(700);
  EXPECT_EQ(routes().size(), 3u);
  EXPECT_EQ(trailSize(), trail + 1) << "the back step joins the page trail";
  ASSERT_TRUE(game->getPrevPage());
  EXPECT_EQ(*game->getPrevPage(), (Game::Route{"up", 1}));

  // Back into "up": the bottom menu goes.
  game->goBackPrev();
  driver.advance(700);
  EXPECT_EQ(currentPage(*game), "topPage");
  game->goBackPrev();
  driver.advance(700);
  EXPECT_EQ(currentPage(*game), "initialPage");
  EXPECT_EQ(routes().size(), 1u);
  EXPECT_FALSE(game->getPrevPage());
  game->goBackPrev();
  driver.advance(700);
  EXPECT_EQ(routes().size(), 1u) << "one record: nothing happens";
  EXPECT_EQ(currentPage(*game), "initialPage");
}

TEST_F(GameTest, ARequestForThePageOnScreenIsRecordedButOpensNothing) {
  launchToTitle();
  go(qwd::Pages::my_game);
  auto controller = game->setup->clc();
  size_t trail = trailSize();
  go(qwd::Pages::my_game);
  EXPECT_EQ(game->setup->clc(), controller);
  EXPECT_EQ(routes().size(), 4u);
  EXPECT_EQ(trailSize(), trail + 1);
  game->goBackPrev();
  EXPECT_EQ(game->setup->clc(), controller) << "the back step lands on the same page and opens nothing";
  EXPECT_TRUE(game->changeLock());
}

TEST_F(GameTest, OnlyTheFirstOfTwoRequestsWithinOneTransitionCounts) {
  launchToTitle();
  size_t trail = trailSize();
  game->autoPageChange(qwd::Pages::my_game);
  driver.advance(200);
  game->autoPageChange(qwd::Pages::my_items);
  game->goBackPrev();
  driver.advance(700);
  EXPECT_EQ(currentPage(*game), "myGame");
  EXPECT_EQ(routes().back(), (Game::Route{"game", 0}));
  EXPECT_EQ(routes().size(), 3u);
  EXPECT_EQ(trailSize(), trail + 1);
}

TEST_F(GameTest, AnAddressOutsideTheRegistryIsRefusedAndChangesNothing) {
  launchToTitle();
  size_t trail = trailSize();
  platform::LogCapture log;
  struct Case {
    double num;
    const char* category;
  };
  for (Case c : {Case{20, "game"}, Case{-1, "item"}, Case{1.5, "shop"}, Case{0, "town"}, Case{0, ""}}) {
    game->autoPageChange(c.num, "normal", c.category);
    EXPECT_TRUE(game->changeLock()) << c.category << " " << c.num;
  }
  EXPECT_EQ(currentPage(*game), "topPage");
  EXPECT_EQ(routes().size(), 2u);
  EXPECT_EQ(trailSize(), trail);
  EXPECT_TRUE(log.contains("page (game, 20) is not in the registry"));
}

TEST_F(GameTest, EveryPageChangeButTheExplorationPagePlaysTheTapSound) {
  launchToTitle();
  EXPECT_EQ(tapSounds(), 2) << "the first-load and title pages";
  go(qwd::Pages::my_game);
  go(qwd::Pages::game_dungeons);
  EXPECT_EQ(tapSounds(), 3) << "(\"game\", 4) plays none";
  go(qwd::Pages::game_map);
  game->goBackPrev();
  driver.advance(700);
  EXPECT_EQ(currentPage(*game), "gameDungeonsPage");
  EXPECT_EQ(tapSounds(), 4) << "a back step into (\"game\", 4) plays none either";
  game->goBackPrev();
  driver.advance(700);
  EXPECT_EQ(tapSounds(), 5) << "back steps play it";
  go(qwd::Pages::my_game);
  EXPECT_EQ(tapSounds(), 5) << "a request for the page on screen opens nothing";
}

TEST_F(GameTest, TheBottomMenuComesWithThePagesOutsideUpAndTheTopBarStays) {
  launchToTitle();
  EXPECT_FALSE(game->underMenu());
  EXPECT_FALSE(game->upMenu);
  go(qwd::Pages::my_game);
  auto under = game->underMenu();
  ASSERT_TRUE(under);
  ASSERT_TRUE(game->upMenu);
  EXPECT_EQ(under->parent(), game->menu_layer.get());
  EXPECT_EQ(under->y(), 960 - under->height());
  EXPECT_GT(game->menu_layer->getChildIndex(*game->upMenu), game->menu_layer->getChildIndex(*under));
  EXPECT_EQ(under->childAs<platform::TextField>("mt5")->text(), "その他");
  EXPECT_FALSE(under->child("mt0")->mouseEnabled());
  EXPECT_EQ(driver.label("game.main_layer.menu_layer.underMenu.btn0"), "out")
      << "the page change that creates the menu leaves the tabs as drawn";

  // The place music fades in from silence towards 0.6.
  auto music = placeMusic();
  ASSERT_TRUE(music);
  EXPECT_DOUBLE_EQ(music->volumes().front(), 0);
  driver.advance(3000);
  EXPECT_NEAR(music->volume(), 0.7, 1e-9);

  go(qwd::Pages::my_gacha);
  EXPECT_EQ(game->underMenu(), under) << "the same bottom menu";
  EXPECT_EQ(under->childAs<platform::MovieClip>("btn3")->currentLabel(), "over");
  EXPECT_EQ(under->childAs<platform::MovieClip>("btn0")->currentLabel(), "out");

  auto top = game->upMenu;
  go(qwd::Pages::top_page);
  EXPECT_FALSE(game->underMenu());
  EXPECT_EQ(under->parent(), nullptr);
  EXPECT_EQ(game->upMenu, top) << "the top menu bar stays";
  go(qwd::Pages::my_etc);
  ASSERT_TRUE(game->underMenu());
  EXPECT_NE(game->underMenu(), under) << "a new bottom menu";
  EXPECT_EQ(game->upMenu, top);
}

TEST_F(GameTest, TheMenusSlideOutAndInAndPageChangesLeaveThem) {
  launchToTitle();
  game->outUnderMenu();  // no menu yet: nothing
  go(qwd::Pages::my_game);
  auto under = game->underMenu();
  game->outUnderMenu();
  game->outUpMenu();
  driver.advance(1100);
  EXPECT_DOUBLE_EQ(under->y(), 960 + under->height());
  EXPECT_DOUBLE_EQ(game->upMenu->y(), -game->upMenu->height());
  go(qwd::Pages::game_map);
  EXPECT_DOUBLE_EQ(under->y(), 960 + under->height()) << "page changes never move the menus";
  game->inUnderMenu();
  game->inUpMenu();
  driver.advance(1100);
  EXPECT_DOUBLE_EQ(under->y(), 960 - under->height());
  EXPECT_DOUBLE_EQ(game->upMenu->y(), 0);
}

TEST_F(GameTest, BackKeyIsSwallowedAndActivationSetsTheMusicVolume) {
  launchToTitle();
  EXPECT_FALSE(stage->keyDown(platform::KeyboardEvent::BACK));
  EXPECT_TRUE(stage->keyDown(platform::KeyboardEvent::MENU));
  go(qwd::Pages::my_game);
  driver.advance(3000);
  auto music = placeMusic();
  ASSERT_TRUE(music);
  EXPECT_NEAR(music->volume(), 0.7, 1e-9);
  stage->deactivate();
  EXPECT_DOUBLE_EQ(music->volume(), 0);
  stage->activate();
  EXPECT_DOUBLE_EQ(music->volume(), 0.8);
}

TEST_F(GameTest, BusyIndicatorSlotsAndTheRetryDialogWithoutAStep) {
  launchToTitle();
  game->loadingStart();
  ASSERT_NE(game->loadingSlot(), nullptr);
  auto busy = game->loadingSlot()->lmc;
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->parent(), game->menu_layer.get());
  game->loadingStop();
  EXPECT_EQ(game->loadingSlot(), nullptr);
  EXPECT_EQ(busy->parent(), nullptr);
  game->loadingStop();  // an empty slot: nothing

  game->hideLoading();
  game->loadingStart();
  EXPECT_EQ(game->loadingSlot(), nullptr);
  game->showLoading();

  game->loadingOut();
  EXPECT_TRUE(hasText(*game->menu_layer, "通信エラーが発生しました。電波の良いところで再度試してください"));
  auto* slot = game->loadingSlot();
  ASSERT_NE(slot, nullptr);
  game->loadingStart();
  EXPECT_EQ(game->loadingSlot(), slot) << "the slot stays filled after loadingOut";
  EXPECT_FALSE(slot->lmc) << "and shows no busy indicator";
  game->loadingStop();
  game->loadingStart();
  ASSERT_NE(game->loadingSlot(), nullptr);
  EXPECT_TRUE(game->loadingSlot()->lmc);

  game->barLoadingStart();
  auto* bar = game->barLoadingSlot();
  ASSERT_NE(bar, nullptr);
  game->barLoadingStart();
  EXPECT_EQ(game->barLoadingSlot(), bar);
  game->barLoadingStop();
  EXPECT_EQ(game->barLoadingSlot(), nullptr);
}

TEST_F(GameTest, TheItemBoxSlidesInAndBackTo55PixelsOut) {
  launchToTitle();
  EXPECT_DOUBLE_EQ(game->itemBoxLayer->x(), -55);
  game->itemBoxOpen();
  driver.advance(600);
  EXPECT_DOUBLE_EQ(game->itemBoxLayer->x(), 0);
  EXPECT_EQ(driver.text("game.main_layer.itemBoxLayer.itemBoxPage.itemBoxMc.slideBtn.btnText"), "道具箱");
  game->itemBoxClose();
  driver.advance(600);
  EXPECT_DOUBLE_EQ(game->itemBoxLayer->x(), -55);
}

}  // namespace
