#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Playthrough.h"
#include "models/ModelManager.h"
#include "models/dynamics/Me.h"
#include "platform/core/Error.h"
#include "platform/store/DataDirectory.h"
#include "support/AssetsDir.h"
#include "platform/device/BrowserWebViewService.h"
#include "platform/device/Devices.h"
#include "platform/device/RecordingProcessLauncher.h"
#include "support/LayoutCheck.h"
#include "utils/webViewer.h"
#include "view/under/etc/EtcLinks.h"
#include "view/under/etc/etcMenuPage.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/game_bar.h"
#include "view/under/game/game_map.h"
#include "view/under/game/game_training.h"
#include "view/under/game/slideMap.h"
#include "view/up/regist_page.h"

namespace playthrough {
namespace {

// Controls a person presses, each answering with something to see: the
// terms of use on the registration page and in the other tab's rules (a
// dialog says that no page is set, as offline; with an address the desktop
// hands it to the browser and shows the close bar), the training game's
// instruction before its count-down, the area map's held quest button and
// the road's story movie played from the map, and the thieves' guild
// reached through the village's place menu and its base camp.

constexpr const char* kTermsPage = "https://pages.example/terms";

// The desktop's web views with a launcher that starts nothing: what the
// client hands to the browser is kept.
struct Browser {
  std::shared_ptr<platform::RecordingProcessLauncher> launcher = [] {
    auto l = std::make_shared<platform::RecordingProcessLauncher>();
    l->provide("xdg-open");
    return l;
  }();
  platform::DeviceSet set() const {
    platform::DeviceSet s;
    s.webViews = std::make_shared<platform::BrowserWebViewService>(launcher);
    return s;
  }
};
Browser* browser = nullptr;

// The close bar of a web page shown over everything, on the stage itself.
std::shared_ptr<platform::DisplayObject> closeBar(Playthrough& t) {
  for (const auto& c : t.stage->children())
    if (auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c))
      for (const auto& inner : box->children())
        if (Playthrough::showsText(*inner, qwd::webViewer::CLOSE_TEXT)) return inner;
  return nullptr;
}

// The entrance's latest news, read and closed.
void closeNews(Playthrough& t) {
  std::shared_ptr<platform::DisplayObjectContainer> news;
  t.loop.runUntil([&] { t.driver.advance(20); return (news = overlayWith(*t.game->menu_layer, "closeBtn")) != nullptr; },
                  3000);
  if (news) t.tapOn(news->child("closeBtn"));
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return !overlayWith(*t.game->menu_layer, "closeBtn"); }, 5000))
      << whatIsShown(t);
  t.play(300);
}

// A press on the terms button `button` of the page shown says `notSet` while
// no address is configured; once `configure` has given one, the browser gets
// it, the close bar shows, and a tap on the bar closes it.
void pressTerms(Playthrough& t, const std::string& button, const std::string& notSet,
                const std::function<void()>& configure) {
  const auto& launches = browser->launcher->launches();
  const size_t before = launches.size();
  t.tap(button);
  ASSERT_TRUE(t.pageDialogShows(notSet)) << whatIsShown(t);
  EXPECT_EQ(launches.size(), before) << "nothing is handed to the browser";
  t.checkLayout(t.page() + "-terms-not-set");
  t.tapOn(Playthrough::dialogBox(*t.game->setup->contents()));
  t.play(200);
  EXPECT_FALSE(Playthrough::dialogBox(*t.game->setup->contents()));

  configure();
  t.tap(button);
  t.play(100);
  ASSERT_EQ(launches.size(), before + 1);
  EXPECT_EQ(launches.back(), (std::vector<std::string>{"xdg-open", kTermsPage}));
  auto bar = closeBar(t);
  ASSERT_TRUE(bar) << "the close bar shows over the page";
  t.checkLayout(t.page() + "-terms-in-the-browser");
  t.tapOn(bar);
  t.play(100);
  EXPECT_FALSE(closeBar(t));
}

std::vector<Step> termsOfUse() {
  const Step before[] = {
      {"title", [](Playthrough& t) { t.launchToTitle(); }},
      {"start", [](Playthrough& t) {
         t.tap("btn0");
         t.reach("registPage");
       }},
      {"the registration's terms of use", [](Playthrough& t) {
         pressTerms(t, "btn1", qwd::regist_page::TERMS_NOT_SET, [] { qwd::regist_page::urlToTermsOfUse = kTermsPage; });
         qwd::regist_page::urlToTermsOfUse.clear();
       }},
  };
  const Step after[] = {
      {"the rules' terms of use", [](Playthrough& t) {
         closeNews(t);
         t.openTab(5);
         t.tap("btn3");
         t.reach("rulesPage");
         EXPECT_EQ(t.text("mt2"), "利用規約");
         pressTerms(t, "btn2", std::string("利用規約") + qwd::etcMenuPage::NOT_SET,
                    [] { qwd::EtcLinks::set(qwd::EtcLinks::Role::TermsOfUse, kTermsPage); });
         qwd::EtcLinks::reset();
       }},
  };
  // The new player's road from the nickname on.
  const auto& player = newPlayer();
  std::vector<Step> tail(player.begin() + 2, player.end());
  return join(before, tail, after);
}

TEST_P(Playthrough, TheTermsOfUse) {
  Browser made;
  browser = &made;
  platform::Devices::Scope devices(made.set());
  walk(termsOfUse());
  browser = nullptr;
}

// Taps away what a finished story event brings over the page (task sheets,
// the notices of their rewards, the trust banner) until nothing has come
// for half a second.
void tapAwayWhatFollows(Playthrough& t) {
  for (int i = 0, quiet = 0; i < 4000 && quiet < 500; ++i) {
    t.driver.advance(10);
    auto sheet = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
        t.game->menu_layer->getChildByName("strategyTaskMc"));
    if (sheet) {
      quiet = 0;
      if (auto close = sheet->findChild("ts.clBtn")) t.tapOn(close);
      continue;
    }
    auto box = Playthrough::dialogBox(*t.game->menu_layer);
    if (!box) box = Playthrough::dialogBox(*t.game->setup->contents());
    if (box && !box->findChild("btn0")) {
      quiet = 0;
      t.driver.advance(2000);
      t.tapOn(box);
      continue;
    }
    ++quiet;
  }
}

// The layout check of a screen that never comes to rest (a count-down, a
// movie), as it stands now; its capture is named as the road's others are.
::testing::AssertionResult holdsAsItStands(Playthrough& t, const std::string& moment) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return testsupport::LayoutCheck::holds(*t.game, *t.stage, std::string(test->name()) + "-" + moment);
}

// Taps the talk's dialog once `line` has typed itself out; `moment` names
// its layout check.
void hearLine(Playthrough& t, const std::string& line, const std::string& moment) {
  ASSERT_TRUE(t.pageDialogShows(line)) << whatIsShown(t);
  t.checkLayout(moment);
  t.tapOn(Playthrough::dialogBox(*t.game->setup->contents()));
  t.play(200);
}

const Step kTheVillage[] = {
    {"the tavern's story talk, from the place menu", [](Playthrough& t) {
       closeNews(t);
       auto tavern = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(t.onPage("under.btn3"));
       ASSERT_TRUE(tavern);
       EXPECT_TRUE(madeFrom(*tavern, "eventFlag")) << "the tavern's button says a story waits there";
       t.tap("under.btn3");
       t.reach("gameBarPage");
       auto* bar = waitForTalker<qwd::game_bar>(t);
       ASSERT_TRUE(bar);
       EXPECT_EQ(bar->events()->object()->type, "talk");
       t.shot("tavern-story-talker");
       t.tapOn(bar->events()->talker());
       hearLine(t, "君が新しい指揮官か。俺はラディオス、よろしく頼む。", "tavern-story-talk-1");
       hearLine(t, "まずは西のダズィー街道で腕試しといこう。", "tavern-story-talk-2");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return qwd::Me::my->hasEventPlayed("A1_P1_Bar_radios_01"); },
                                   20000));
       tapAwayWhatFollows(t);
     }},
    {"the tavern's keeper comes on once the story is told", [](Playthrough& t) {
       auto* bar = shownPage<qwd::game_bar>(t);
       ASSERT_TRUE(bar);
       const auto& events = *bar->events();
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(20);
             return events.object() && events.object()->staticID == "Bar_master" && events.talker() &&
                    events.talker()->stage() && events.talkerBound();
           },
           10000))
           << "the bar keeper stands in the tavern; " << whatIsShown(t);
       EXPECT_EQ(events.commentArea()->childAs<platform::TextField>("comment")->text(), "マスターがグラスを磨いている。");
       t.visit("tavern-keeper-after-the-story");
       t.tapOn(events.talker());
       ASSERT_TRUE(t.pageDialogShows("攻城戦のお仲間を探されているなら")) << "the keeper's own words; " << whatIsShown(t);
       t.tapDialog(*t.game->setup->contents(), "btn1");
       t.play(300);
       EXPECT_EQ(t.page(), "gameBarPage") << "no closes the question only";
     }},
    {"no guild before its story", [](Playthrough& t) {
       t.tap("under.btn1");
       t.reach("gameBasecampPage");
       t.play(2000);
       EXPECT_FALSE(findNamed(*t.game->setup->contents(), "guild"));
       // Later in the story the guild's master invites the player.
       t.settle(qwd::Me::my->markEventsPlayed({"C_cailum_event_guild_open"}));
       t.tap("under.btn0");
       t.reach("myGame");
     }},
    {"the thieves' guild, through the base camp", [](Playthrough& t) {
       t.tap("under.btn1");
       t.reach("gameBasecampPage");
       t.play(2000);
       ASSERT_TRUE(findNamed(*t.game->setup->contents(), "guild"));
       t.tap("guild");
       answerYes(t, "ギルドに行きますか？");
       if (t.HasFatalFailure()) return;
       t.reach("gameGuildPage");
       EXPECT_EQ(t.text("title"), "盗賊ギルド");
     }},
    {"the training game says what to do before it starts", [](Playthrough& t) {
       t.tap("under.btn1");
       t.reach("gameBasecampPage");
       t.play(2000);
       t.tap("training");
       answerYes(t, "訓練場に行きますか？");
       if (t.HasFatalFailure()) return;
       t.reach("gameTrainingRoomPage");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(50); return t.game->setup->contents()->findChild("room.trial0") != nullptr; },
                                   10000));
       t.tap("room.trial0.trainingBtn");
       t.tapDialog(*t.game->setup->contents(), "btn0");
       t.reach("gameTrainingPage");
       auto* game = shownPage<qwd::game_training>(t);
       ASSERT_TRUE(game);
       EXPECT_TRUE(Playthrough::showsText(*t.game->setup->contents(), qwd::game_training::HOW_TO_TRIAL));
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return game->phase() == qwd::game_training::Phase::CountDown; },
                                   5000));
       t.play(1200);
       EXPECT_TRUE(Playthrough::showsText(*t.game->setup->contents(), qwd::game_training::HOW_TO_TRIAL));
       // The count-down never comes to rest: the screen is checked as it stands.
       EXPECT_TRUE(holdsAsItStands(t, "training-count-down"));
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return game->phase() == qwd::game_training::Phase::Turn; },
                                   10000));
       EXPECT_FALSE(Playthrough::showsText(*t.game->setup->contents(), qwd::game_training::HOW_TO_TRIAL))
           << "the turn's panel has the screen";
       // The player gives up and returns to the room.
       t.tap("prevBtn");
       t.tapDialog(*t.game->setup->contents(), "btn0");
       t.reach("gameTrainingRoomPage");
     }},
    {"the map's held quest says what comes first", [](Playthrough& t) {
       t.tap("under.btn4");
       t.reach("gameMapPage");
       t.waitForMap();
       t.tapOn(t.mapChild("nextSBtn"));
       t.waitForMap();
       ASSERT_EQ(qwd::Me::my->position().placeSID, "A1_P2");
       ASSERT_TRUE(t.mapChild("eventBtn")) << "the road's departure waits";
       t.tapOn(t.mapChild("questListMc.btn"));
       const std::string first = qwd::slideMap::kEventButtons[1].first;
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return t.hasText(*t.game->menu_layer, first); }, 5000))
           << whatIsShown(t);
       t.checkLayout("map-held-quest");
       t.tapOn(Playthrough::dialogBox(*t.game->menu_layer));
       t.play(200);
       EXPECT_FALSE(Playthrough::dialogBox(*t.game->menu_layer));
       EXPECT_EQ(t.page(), "gameMapPage") << "no quest starts before the event";
     }},
    {"the road's story movie, from the map", [](Playthrough& t) {
       t.tapOn(t.mapChild("eventBtn.btn"));
       answerYes(t, "イベントを開始しますか？");
       if (t.HasFatalFailure()) return;
       auto* map = shownPage<qwd::game_map>(t);
       ASSERT_TRUE(map);
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(10);
             return map->navigator() && map->navigator()->storyMovie() && map->navigator()->storyMovie()->stage();
           },
           10000))
           << "the movie comes on";
       const auto movie = map->navigator()->storyMovie();
       EXPECT_TRUE(movie->visible());
       // A while into the movie, with the menus slid out: the movie is what
       // the player sees (it plays on; the screen is checked as it stands).
       t.play(800);
       ASSERT_EQ(map->navigator() ? map->navigator()->storyMovie() : nullptr, movie) << "the movie still plays";
       bool departure = false;
       for (const auto& text : testsupport::LayoutCheck::texts(*movie))
         departure = departure || text.text.find("旅立ちの朝") != std::string::npos;
       EXPECT_TRUE(departure) << "the bundled animation of the departure";
       EXPECT_TRUE(holdsAsItStands(t, "map-story-movie"));
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return qwd::Me::my->hasEventPlayed("A1_P2_departure"); },
                                   60000));
       t.waitForMap();
       EXPECT_FALSE(movie->stage()) << "the movie has gone with its end";
     }},
};

// The story animations as the client has them offline, the bundled files
// themselves (the fixture's own stand-in animation is a two-frame blank).
// The copies the client keeps are dropped before and after the road, so no
// other road's start-up finds them.
class BundledAnimations {
 public:
  BundledAnimations() {
    dropKept();
    qwd::ModelManager::setResourceFetcher([](std::string_view path) {
      const auto file = qwd::test::assetsDir() / "resourcesForLocalMode" / std::string(path);
      std::ifstream in(file, std::ios::binary);
      if (!in) return platform::Promise<std::vector<uint8_t>>::rejected(platform::Error("no file " + std::string(path)));
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      return platform::Promise<std::vector<uint8_t>>::resolved(std::move(bytes));
    });
  }
  ~BundledAnimations() { dropKept(); }
  BundledAnimations(const BundledAnimations&) = delete;
  BundledAnimations& operator=(const BundledAnimations&) = delete;

 private:
  static void dropKept() {
    std::error_code ignored;
    std::filesystem::remove_all(platform::DataDirectory::cacheDir() / "swfs", ignored);
  }
};

TEST_P(Playthrough, TheVillagesControls) {
  BundledAnimations animations;
  walk(join(newPlayer(), kTheVillage));
}

}  // namespace
}  // namespace playthrough
