// The real client driven on the manual clock with the stage driver, from the
// title page along every road built so far: offline (embedded default data,
// the offline template user) and against the game-server stand-in in this
// process. A road is a list of named steps; a new road is one more entry in
// `roads()` (and, when it only makes sense online, `onlineOnly`). Each road
// against each server is a test of its own, in a fresh fixture.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DevServer.h"
#include "models/ModelManager.h"
#include "models/dynamics/Me.h"
#include "models/io/Crypt.h"
#include "models/io/LocalKVS.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientRails.h"
#include "models/statics/SignedInPlayer.h"
#include "platform/display/TextField.h"
#include "platform/render/StageCapture.h"
#include "support/DisplaySearch.h"
#include "support/LayoutCheck.h"
#include "support/ShellFixture.h"
#include "support/StoreProof.h"
#include "view/under/tutorial/display/GotoButton.h"
#include "view/under/tutorial/display/TextBoxBase.h"
#include "view/under/tutorial/lesson/Scene5BattleTap.h"
#include "view/under/tutorial/lesson/Scene5SkillPanel.h"
#include "utils/gameGesture.h"
#include "view/under/game/game_training.h"
#include "view/under/tutorial/util/CommentTicker.h"
#include "models/TempStore.h"
#include "utils/questStart.h"
#include "utils/spAllMode.h"
#include "utils/spAttackPanel.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/game_bar.h"
#include "view/under/game/game_basecamp.h"
#include "view/under/game/battleExits.h"
#include "view/under/game/game_battle.h"
#include "view/under/game/game_city.h"
#include "view/under/game/storyCheck.h"
#include "view/under/game/game_dungeons.h"
#include "view/under/game/dungeonEventController.h"
#include "utils/StepRules.h"
#include "view/under/game/dungeonTrapEvent.h"
#include "utils/battle/BattleRandom.h"
#include "utils/battle/ScriptedRandom.h"
#include "models/statics/ItemType.h"
#include "models/dataController.h"
#include "utils/random/RandomUniformedPercent.h"
#include "view/up/item_page.h"
#include "view/up/top_page.h"
#include "view/under/my_game.h"
#include "models/dynamics/Message.h"
#include "models/statics/Animation.h"
#include "movies/movieTimelines.h"
#include "platform/display/Library.h"
#include "support/LayoutCheck.h"
#include "view/under/etc/campaign_code_input.h"
#include "view/under/etc/monster_list.h"
#include "view/under/etc/story.h"
#include "view/up/regist_page.h"

namespace {

using platform::Value;

constexpr const char* kWireKey = "test-wire-key-16";
constexpr const char* kRetryText =
    "通信エラーが発生しました。再度、接続を試みます。電波の良いところに移動してください。";

enum class Server { Offline, DevServer };

// One road against one server; each runs in a fresh fixture, so that no
// state of a road reaches the next.
struct RoadRun {
  Server server;
  size_t road;
};

class Playthrough : public testsupport::ShellFixture, public ::testing::WithParamInterface<RoadRun> {
 public:
  // The steps of a road reach these.
  using ShellFixture::game;
  using ShellFixture::launchToTitle;
  using ShellFixture::driver;
  using ShellFixture::hasText;
  using ShellFixture::loop;
  using ShellFixture::stage;

 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The movies' frame scripts, bound as the application binds them.
    qwd::movieTimelines::bindAll(platform::Library::instance());
    qwd::RESTClient::resetJobManager();
    qwd::RESTClientRails::reqKey.reset();
    if (GetParam().server == Server::DevServer) {
      server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{0, serverDir.path(), kWireKey, 300, testsupport::storeKey().publicBase64});
      qwd::RESTClientRails::endpoint = "http://127.0.0.1:" + std::to_string(server->port()) + "/v1/";
      qwd::ModelManager::syncRemote = true;
    } else {
      qwd::ModelManager::syncRemote = false;
    }
  }
  void TearDown() override {
    ShellFixture::TearDown();
    qwd::CommentTicker::resetClassState();
    qwd::RESTClient::resetJobManager();
    qwd::Me::my.reset();
    qwd::SignedInPlayer::setCurrent({});
    qwd::RESTClientRails::reqKey.reset();
    qwd::top_page::forceToRegister = false;
    server.reset();
    qwd::Crypt::clearKey();
    qwd::ModelManager::syncRemote = true;
  }


 public:
  // --- What the steps use ------------------------------------------------

  std::string page() const { return currentPage(*game); }
  bool online() const { return GetParam().server == Server::DevServer; }
  // Lets the clock and the network run until the page clip `name` is shown
  // and its transition has ended.
  // With CARDRPG_PLAYTHROUGH_SHOTS set, a picture of the stage as it is now.
  void reach(const std::string& name) {
    const bool shown = loop.runUntil(
        [&] {
          driver.advance(10);
          return page() == name && game->changeLock();
        },
        20000);
    ASSERT_TRUE(shown) << "expected " << name << ", on " << page();
    shot(name);
    checkLayout(name);
  }
  // Every page a road reaches and every dialog it answers must read as a
  // game (see LayoutCheck), once its slides have come to rest; a picture of
  // each is kept under the build's captures folder.
  std::set<std::string> checkedLayouts;
  void checkLayout(const std::string& moment) {
    if (!checkedLayouts.insert(moment).second) return;
    // At rest: no tween has run for half a second (rows slide in one after
    // another), or three seconds have passed.
    for (int ms = 0, still = 0; ms < 3000 && still < 500; ms += 10) {
      driver.advance(10);
      still = tweens.count() > 0 ? 0 : still + 10;
    }
    // Pages a road passes whose own build is under way; each leaves this
    // list with its page.
    static const std::set<std::string> awaitingTheirBuild = {"gamePlayersPage"};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    EXPECT_TRUE(testsupport::LayoutCheck::holds(*game, *stage, std::string(test->name()) + "-" + moment,
                                                awaitingTheirBuild.count(page()) > 0));
  }
  // For a person looking at the road: CARDRPG_PLAYTHROUGH_SHOTS names a
  // folder that receives a picture of every page reached (and of moments a
  // road names).
  std::shared_ptr<platform::DisplayObject> onPage(const std::string& path) const {
    return game->setup->contents()->child(path);
  }
  // A tap at the centre of the object, as a player's finger gives it.
  // Lets `ms` of the player's time pass: the replies of requests in flight
  // come first, as they would from a server that answers in no time of the
  // game's clock (else a long run of clock steps times them out).
  void play(int64_t ms) {
    loop.runUntil([&] { return !loop.ioBusy(); }, 20000);
    driver.advance(ms);
  }
  void tapOn(const std::shared_ptr<platform::DisplayObject>& o) {
    const platform::Rect r = o->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }
  void tap(const std::string& path) { tapOn(onPage(path)); }
  void type(const std::string& path, const std::string& text) {
    game->setup->contents()->childAs<platform::TextField>(path)->setText(text);
  }
  std::string text(const std::string& path) const {
    return game->setup->contents()->childAs<platform::TextField>(path)->text();
  }
  // Plays the tutorial through as a player does: in each scene every talk
  // box and goto button that holds it is tapped (the topmost first), a tap
  // window gets ten quick taps, the skill panel a tap and then one stroke
  // over the four target cells; movies, slides and turns play by
  // themselves. Counts what it did in `tutorialPlay`.
  struct TutorialPlay {
    int talks[6] = {};
    int gotos[6] = {};
    int tapWindows = 0;
    int retries = 0;
    bool traced = false;
  } tutorialPlay;
  std::set<std::string> shotNames;

  void playTutorial() {
    tutorialPlay = {};
    int scene = -1;
    for (int step = 0; step < 20000; ++step) {
      if (page() != "tutorialPage") return;
      auto holder = game->setup->contents()->childAs<platform::MovieClip>("tutorialMc");
      const int k = holder->currentFrame() - 1;
      if (k != scene) {
        scene = k;
        shot("tutorial-s" + std::to_string(k));
      }
      if (hasText(*game->menu_layer, kRetryText)) {
        shot("tutorial-retry");
        driver.tapAt(320, 380);
        ++tutorialPlay.retries;
        driver.advance(500);
        continue;
      }
      auto clip = holder->childAs<platform::MovieClip>("s" + std::to_string(k));
      if (!clip->isPlaying()) actOn(*clip, k);
      // About a frame of time, with the network's replies between its steps.
      loop.runUntil(
          [&, n = 0]() mutable {
            driver.advance(11);
            return ++n >= 3;
          },
          1000);
    }
    shot("tutorial-stuck");
    FAIL() << "the tutorial did not end; scene " << scene;
  }

  // Acts on what holds the stopped scene; false when nothing does.
  bool actOn(platform::MovieClip& clip, int k) {
    const auto& children = clip.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      const auto& o = *it;
      if (auto* box = dynamic_cast<qwd::TextBoxBase*>(o.get())) {
        driver.stepFrames(3);
        shot("tutorial-talk-s" + std::to_string(k));
        checkLayout("tutorial-talk-s" + std::to_string(k));
        auto btn = box->getChildByName("btn");
        tapOn(btn ? btn : o);
        // A tap the busy indicator took does not count.
        if (clip.isPlaying()) ++tutorialPlay.talks[k];
        return true;
      }
      if (dynamic_cast<qwd::GotoButton*>(o.get())) {
        if (k == 2 && o->name() == "s10PersonBtn_mc") shot("tutorial-draw");
        tapOn(o);
        if (clip.isPlaying()) ++tutorialPlay.gotos[k];
        return true;
      }
      if (dynamic_cast<qwd::Scene5BattleTap*>(o.get())) {
        for (int t = 0; t < 10; ++t) {
          tapOn(o);
          driver.advance(30);
        }
        driver.advance(700);
        ++tutorialPlay.tapWindows;
        return true;
      }
      if (auto* panel = dynamic_cast<qwd::Scene5SkillPanel*>(o.get())) {
        if (panel->waitingForTap()) {
          tapOn(o);
          driver.advance(1100);
          return true;
        }
        if (panel->grid() && !tutorialPlay.traced) {
          shot("tutorial-skill");
          checkLayout("tutorial-skill");
          // From the lower left target to the upper right one, in steps of 25 px.
          std::vector<platform::Point> path;
          for (double d = 0; d <= 300; d += 25) path.push_back(panel->getChildAt(panel->numChildren() - 1)->localToGlobal({150 + d, 450 - d}));
          driver.trace(path);
          tutorialPlay.traced = true;
          return true;
        }
      }
    }
    return false;
  }
  // One picture for each name.
  void shot(const std::string& name) {
    if (!shotNames.insert(name).second) return;

    if (const char* dir = std::getenv("CARDRPG_PLAYTHROUGH_SHOTS"))
      platform::StageCapture::toPng(*stage, std::string(dir) + "/" + std::to_string(++shots) + "-" + name + ".png");
  }

  // The first object named `name` below `root`, depth first; null when none.
  static std::shared_ptr<platform::DisplayObject> named(const platform::DisplayObjectContainer& root,
                                                        const std::string& name) {
    return testsupport::findNamed(root, name);
  }
  // Whether a text field below `root` holds `text` within its text.
  static bool showsText(const platform::DisplayObject& root, const std::string& text) {
    return testsupport::showsText(root, text);
  }
  // The box of an open dialog below `root` (the container holding `tbox`).
  static std::shared_ptr<platform::DisplayObjectContainer> dialogBox(const platform::DisplayObjectContainer& root) {
    return testsupport::dialogBox(root);
  }
  // Taps button `btn` of the open dialog drawn on `layer`.
  void tapDialog(const platform::DisplayObjectContainer& layer, const std::string& btn) {
    std::shared_ptr<platform::DisplayObject> found;
    ASSERT_TRUE(loop.runUntil(
        [&] {
          driver.advance(10);
          auto box = dialogBox(layer);
          found = box ? box->findChild(btn) : nullptr;
          return found != nullptr;
        },
        10000))
        << "a dialog with " << btn;
    checkLayout("dialog-" + page() + "-" + btn);
    tapOn(found);
    driver.advance(100);
  }

  // Lets a call of the player settle, and fails the road when it fails.
  template <class T>
  void settle(const platform::Promise<T>& p) {
    ASSERT_TRUE(loop.runUntil([&] { driver.advance(10); return !p.isPending(); }, 10000));
    ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  }
  // The area map's child made by the page at run time (a control of its
  // navigator), found by its symbol's name; null when there is none.
  std::shared_ptr<platform::DisplayObject> mapChild(const std::string& symbol) const {
    const auto dot = symbol.find('.');
    const std::string head = symbol.substr(0, dot);
    for (const auto& c : game->setup->contents()->children()) {
      if (!c->symbol() || c->symbol()->name != head) continue;
      if (dot == std::string::npos) return c;
      return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c)->child(symbol.substr(dot + 1));
    }
    return nullptr;
  }
  // A button of the dialog open on the menu layer.
  std::shared_ptr<platform::DisplayObject> dialogButton(const std::string& name) const {
    for (const auto& c : game->menu_layer->children())
      if (auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c); box && box->findChild("tbox"))
        return box->child(name);
    return nullptr;
  }
  // Lets the map's tweens come to rest.
  void waitForMap() {
    for (int i = 0; i < 60; ++i) driver.advance(100);
  }

  testsupport::TempDir serverDir;
  std::unique_ptr<devserver::DevServer> server;

 private:
  int shots = 0;
};


struct Step {
  const char* name;
  std::function<void(Playthrough&)> run;
};
struct Road {
  const char* name;
  bool onlineOnly;
  std::vector<Step> steps;
};

// One road after another: the steps of `first`, then those of `then`.
template <size_t N, size_t M>
std::vector<Step> join(const Step (&first)[N], const Step (&then)[M]) {
  std::vector<Step> out(std::begin(first), std::end(first));
  out.insert(out.end(), std::begin(then), std::end(then));
  return out;
}

// A new player: the start button signs up, the nickname is chosen, the
// brightness advice leads into the tutorial, and its end opens the entrance.
const Step kNewPlayer[] = {
    {"title", [](Playthrough& t) { t.launchToTitle(); }},
    {"start", [](Playthrough& t) {
       EXPECT_EQ(t.text("btnText"), "ゲームを始める");
       t.tap("btn0");
       t.reach("registPage");
     }},
    {"nickname", [](Playthrough& t) {
       EXPECT_EQ(t.text("mt0"), "登録");
       t.type("id", "たろう");
       t.tap("btn0");
       t.reach("lightingPage");
       ASSERT_TRUE(qwd::Me::my);
       EXPECT_EQ(qwd::Me::my->nickName, "たろう");
     }},
    {"brightness advice", [](Playthrough& t) {
       EXPECT_EQ(t.text("btnText"), "設定を完了する");
       t.tap("btn0");
       t.reach("tutorialPage");
     }},
    {"tutorial", [](Playthrough& t) {
       t.playTutorial();
       t.reach("myGame");
       const auto& p = t.tutorialPlay;
       EXPECT_EQ(p.talks[1], 34) << "scene 2's talk boxes";
       EXPECT_EQ(p.gotos[1], 2) << "scene 2's goto buttons";
       EXPECT_EQ(p.talks[5], 12) << "scene 6's talk boxes";
       EXPECT_TRUE(p.traced) << "the skill was traced";
       EXPECT_EQ(p.tapWindows, 2) << "a tap window, the skill and a second tap window win the fight";
       if (t.server) {
         int draws = 0;
         for (const auto& c : t.server->calls()) draws += c.path == "card/evolve2" && c.outcome == "ok";
         EXPECT_EQ(draws, 1) << "the tutorial draw is made once";
       }
     }},
};

// A returning player (an account stored on the device, with a nickname and
// the tutorial finished): the start button leads to the logo and on to the
// entrance page.
const Step kReturningPlayer[] = {
    {"an earlier run", [](Playthrough& t) {
       t.launchToTitle();
       t.tap("btn0");
       t.reach("registPage");
       t.type("id", "はなこ");
       t.tap("btn0");
       t.reach("lightingPage");
       auto marked = qwd::Me::my->markEventsPlayed({"finishedTutorial"});
       ASSERT_TRUE(t.loop.runUntil([&] { return !marked.isPending(); }, 10000));
       ASSERT_TRUE(marked.isFulfilled()) << marked.error().message();
       t.game->removeFromParent();
       t.game.reset();
       qwd::Me::my.reset();
     }},
    {"title", [](Playthrough& t) { t.launchToTitle(); }},
    {"start", [](Playthrough& t) {
       t.tap("btn0");
       t.reach("logoPage");
       EXPECT_EQ(qwd::Me::my->nickName, "はなこ");
     }},
    {"logo", [](Playthrough& t) { t.reach("myGame"); }},
};

// A new player whose first login fails: the retry dialog's tap signs in again.
const Step kNewPlayerAfterAFailure[] = {
    {"title", [](Playthrough& t) { t.launchToTitle(); }},
    {"start with the server failing once", [](Playthrough& t) {
       t.server->faults().set(devserver::FaultSwitch::Kind::Empty5xx, "users/login", 1);
       t.tap("btn0");
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(10);
             return t.hasText(*t.game->menu_layer, kRetryText);
           },
           20000));
     }},
    {"retry", [](Playthrough& t) {
       t.driver.tapAt(320, 380);
       t.reach("registPage");
     }},
};

// The guild and the training ground from the base camp (opened as the place
// menu's button opens it): a player with meat trades five sets of potions at
// the guild, then passes the first trial of the training room by retracing
// each gesture.
const Step kGuildAndTraining[] = {
    {"the meat of earlier quests", [](Playthrough& t) {
       auto got = qwd::Me::my->acquireItems(platform::Record{{"variant_meat", 14}});
       ASSERT_TRUE(t.loop.runUntil([&] { return !got.isPending(); }, 10000));
       ASSERT_TRUE(got.isFulfilled()) << got.error().message();
       // The story has opened the guild.
       auto opened = qwd::Me::my->markEventsPlayed({"C_cailum_event_guild_open"});
       ASSERT_TRUE(t.loop.runUntil([&] { return !opened.isPending(); }, 10000));
     }},
    {"base camp", [](Playthrough& t) {
       t.game->autoPageChange(3, "normal", "game");
       t.reach("gameBasecampPage");
       EXPECT_EQ(t.text("guild.title"), "ギルド");
       t.driver.advance(2000);
       t.tap("guild");
       t.tapDialog(*t.game->menu_layer, "btn0");
     }},
    {"guild", [](Playthrough& t) {
       t.reach("gameGuildPage");
       EXPECT_EQ(t.text("title"), "盗賊ギルド");
       EXPECT_EQ(t.text("categoryBtn0.title"), "回復");
       t.tap("categoryBtn0.trainingBtn");
       t.reach("guildItemPage");
     }},
    {"five sets of potions", [](Playthrough& t) {
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(50);
             auto row = t.game->setup->contents()->findChild("addArea.row0");
             return row && row->x() < 2;
           },
           10000));
       EXPECT_EQ(t.text("addArea.row0.num"), "3");
       t.tap("addArea.row0.btn");
       t.shot("trade-dialog");
       t.tapDialog(*t.game->menu_layer, "btn1");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return Playthrough::showsText(*t.game->menu_layer, "を5個獲得しました！"); }, 10000));
       EXPECT_EQ(qwd::Me::my->getCountByKey("counter", "trade/trade-potion"), 5);
       t.driver.tapAt(320, 480);
       t.driver.advance(500);
       t.shot("obtained-list");
       auto list = Playthrough::named(*t.game->menu_layer, "taskItemsBox");
       ASSERT_TRUE(list);
       t.tapOn(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(list)->child("clBtn"));
       t.driver.advance(100);
       EXPECT_FALSE(Playthrough::named(*t.game->menu_layer, "taskItemsBox"));
       t.tap("prevBtn");
       t.reach("gameGuildPage");
     }},
    {"training room", [](Playthrough& t) {
       t.game->autoPageChange(3, "right", "game");
       t.reach("gameBasecampPage");
       t.driver.advance(2000);
       t.tap("training");
       t.tapDialog(*t.game->menu_layer, "btn0");
       t.reach("gameTrainingRoomPage");
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(50);
             return t.game->setup->contents()->findChild("room.trial0") != nullptr;
           },
           10000));
       EXPECT_EQ(t.text("timeAttack.rank"), "NO REC");
       t.shot("training-lobby");
       t.tap("room.trial0.trainingBtn");
       t.tapDialog(*t.game->setup->contents(), "btn0");
       t.reach("gameTrainingPage");
     }},
    {"the first trial", [](Playthrough& t) {
       auto* page = dynamic_cast<qwd::game_training*>(t.game->setup->clc());
       ASSERT_TRUE(page);
       for (int turn = 0; turn < 5; ++turn) {
         SCOPED_TRACE(turn);
         ASSERT_TRUE(t.loop.runUntil(
             [&] {
               t.driver.advance(20);
               return page->phase() == qwd::game_training::Phase::Turn && page->panel() &&
                      page->panel()->x() == qwd::game_training::kPanelInX;
             },
             20000));
         // The finger lands on the first cell and moves over it before it
         // goes on, as a player's does.
         std::vector<platform::Point> points;
         for (const auto& cell : page->gesture()->gesture.asList()) {
           const auto p = qwd::gameGesture::cellPosition(static_cast<int>(cell.asNumber()));
           points.push_back(page->panel()->localToGlobal({p.x + 44, p.y + 44}));
         }
         points.insert(points.begin(), points.front());
         if (turn == 0) t.shot("training-turn");
         t.driver.trace(points, 2);
         ASSERT_TRUE(t.loop.runUntil(
             [&] {
               t.driver.advance(20);
               return page->phase() != qwd::game_training::Phase::Turn;
             },
             5000));
       }
       // The reward drops first and says what it is; its tap goes on.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return Playthrough::showsText(*t.game->setup->contents(), "を獲得しました!"); }, 20000));
       t.driver.tapAt(320, 480);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return Playthrough::showsText(*t.game->setup->contents(), "全て訓練に成功しました!"); }, 20000));
       t.shot("trial-passed");
       EXPECT_TRUE(qwd::Me::my->hasEventPlayed("training-battle-trial-1"));
       t.driver.tapAt(320, 480);
       t.reach("gameTrainingRoomPage");
     }},
};

// After the tutorial the new player reaches the first village's entrance,
// sees the news and the mail mark, and goes on through the area map to the
// first road, whose entrance holds the departure movie: the person starts it
// from the quest bar, watches it to its end and starts the road's first
// mission. The map's move to the road is not built here: the step moves the
// player as the map does and opens the entrance through the page changer.
std::shared_ptr<platform::DisplayObjectContainer> overlayWith(const platform::DisplayObjectContainer& layer,
                                                              const std::string& child) {
  for (const auto& c : layer.children())
    if (auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c); box && box->findChild(child))
      return box;
  return nullptr;
}
// Waits until the entrance's quest bar reads `text`.
void barReads(Playthrough& t, const std::string& text) {
  ASSERT_TRUE(t.loop.runUntil(
      [&] {
        t.driver.advance(10);
        return t.text("under.mission") == text;
      },
      20000))
      << "the bar reads " << t.text("under.mission");
}
// Answers the open yes/no dialog of the menu layer with yes, after checking its text.
void answerYes(Playthrough& t, const std::string& text) {
  t.driver.advance(100);
  auto dialog = overlayWith(*t.game->menu_layer, "tbox");
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(t.hasText(*dialog, text));
  t.checkLayout("question-" + t.page() + "-" + text);
  t.tapOn(dialog->child("btn0"));
}
// The entrance's page controller while the entrance is shown.
qwd::my_game* entrance(Playthrough& t) { return dynamic_cast<qwd::my_game*>(t.game->setup->clc()); }
// Against the stand-in the news window reads the stand-in's feed.
const Step kNewsAddress[] = {
    {"the news address", [](Playthrough& t) {
       if (t.online()) qwd::my_game::urlToLatestNews = t.server->settings()["urlToLatestNews"].asText();
     }},
};
const Step kEntranceStory[] = {
    {"the village's entrance", [](Playthrough& t) {
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(10);
             return t.text("title") == "ダズィー村の入口";
           },
           20000));
       // The news is marked read on the server before its window opens.
       EXPECT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(10);
             return qwd::Me::my->hasEventPlayed("hasNewsRead");
           },
           10000));
       t.driver.advance(500);
       EXPECT_FALSE(t.onPage("under.questBarBase")->visible()) << "a cleared village shows no quest bar";
       EXPECT_TRUE(qwd::Me::my->hasEventPlayed("finishedTutorial"));
       auto news = overlayWith(*t.game->menu_layer, "closeBtn");
       ASSERT_TRUE(news) << "the account's first visit opens the news";
       EXPECT_TRUE(t.hasText(*news, "- 新着情報 -"));
       if (t.online()) {
         ASSERT_TRUE(t.loop.runUntil(
             [&] {
               t.driver.advance(10);
               return t.hasText(*news, "冒険者ギルドからのお知らせ");
             },
             20000))
             << "the stand-in's news are listed";
       }
       t.shot("entrance-news");
       t.tapOn(news->child("closeBtn"));
       t.driver.advance(100);
       EXPECT_FALSE(overlayWith(*t.game->menu_layer, "closeBtn"));
       EXPECT_FALSE(t.onPage("mail")->visible()) << "a new player signed in with no mail";
     }},
    {"the area map", [](Playthrough& t) {
       t.tap("under.btn4");
       t.reach("gameMapPage");
     }},
    {"a mail arrives", [](Playthrough& t) {
       if (!t.online()) return;
       auto sent = qwd::Message::post("ようこそ", "冒険の始まりです。", {qwd::Me::my->username()}, false);
       ASSERT_TRUE(t.loop.runUntil([&] { return !sent.isPending(); }, 10000));
       ASSERT_TRUE(sent.isFulfilled()) << sent.error().message();
       // Counted as the sign-in counts it: the operator's welcome notice
       // of the chosen nickname, and this one.
       auto count = t.game->facade()->getNumOfNewMessages();
       ASSERT_TRUE(t.loop.runUntil([&] { return !count.isPending(); }, 10000));
       ASSERT_TRUE(count.isFulfilled());
       EXPECT_EQ(count.value(), 2);
     }},
    {"the first road's entrance", [](Playthrough& t) {
       auto moved = qwd::Me::my->setCurrentPosition(0, 1);
       ASSERT_TRUE(t.loop.runUntil([&] { return !moved.isPending(); }, 10000));
       ASSERT_TRUE(moved.isFulfilled()) << moved.error().message();
       t.game->autoPageChange(0, "normal", "game");
       t.reach("myGame");
       barReads(t, "イベント");
       EXPECT_EQ(t.text("title"), "ダズィー街道の入口");
       EXPECT_EQ(t.onPage("mail")->visible(), t.online()) << "the mail mark shows the unread mail";
       if (t.online()) {
         EXPECT_EQ(t.text("mail.c.counter"), "2");
       }
       t.shot("entrance-mail");
     }},
    {"the entrance's story event", [](Playthrough& t) {
       t.tap("under.questBarBase");
       answerYes(t, "イベントを開始しますか？");
       if (t.HasFatalFailure()) return;
       std::shared_ptr<platform::MovieClip> movie;
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(10);
             movie = entrance(t) ? entrance(t)->eventMovie() : nullptr;
             return movie && movie->parent();
           },
           10000))
           << "the story movie plays";
       // Built from the downloaded file (the stand-in's resources here), not
       // from the library's symbol of the same event.
       const auto file = qwd::Animation::findOneBySID("anim_departure");
       ASSERT_TRUE(file && file->loaderCompleted) << "the animation file was read";
       EXPECT_EQ(movie->totalFrames(), file->loaderCompleted->main()->frames);
       EXPECT_NE(movie->totalFrames(), platform::Library::instance().createAs<platform::MovieClip>("mov_departure")->totalFrames());
       t.driver.advance(500);
       t.shot("entrance-story-movie");
       barReads(t, "0P / " + std::to_string(t.game->facade()->currentPlaceObject().mission.size()) + "P");
       EXPECT_TRUE(qwd::Me::my->hasEventPlayed("A1_P2_departure"));
       EXPECT_FALSE(movie->parent()) << "taken off at its end";
       t.driver.advance(1500);
     }},
    {"the first mission", [](Playthrough& t) {
       const double stamina = qwd::Me::my->stamina;
       const auto road = t.game->facade()->currentPlaceObject();
       t.tap("under.questBarBase");
       answerYes(t, "ダズィー街道に出ますか？\n消費スタミナ : " + platform::numberToText(road.st));
       if (t.HasFatalFailure()) return;
       t.reach("gameDungeonsPage");
       EXPECT_EQ(qwd::Me::my->stamina, stamina - road.st);
     }},
};

// The exploration page: the quest start puts the player at a road with the
// run state set (as the map's quest start does) and opens page ("game", 4);
// the party walks and clears the floors, answering yes to go on, and on the
// last floor meets the boss on the quest battle page.
std::shared_ptr<platform::DisplayObject> findNamed(const platform::DisplayObjectContainer& root,
                                                   const std::string& name) {
  return testsupport::findVisibleNamed(root, name);
}

// What a walk does with an ordinary encounter on the quest battle page; it
// leaves with the exploration page shown again (or a fatal failure).
using Encounter = std::function<void(Playthrough&)>;

// Presses on the tap area until the floor ends: the floor count goes up, or on
// the last floor the boss encounter leaves for the battle page. An ordinary
// encounter before that goes to `encounter`; a step event's question is
// declined and its message tapped away. `look` runs after each step.
void walkFloor(Playthrough& t, const Encounter& encounter, const std::function<void()>& look = {}) {
  const double floor = qwd::TempStore::mission_num;
  const bool last = floor + 1 >= t.game->facade()->currentPlaceObject().mission.size();
  for (int presses = 0; presses < 600 && qwd::TempStore::mission_num == floor; ++presses) {
    if (t.page() == "gameBattlePage") {
      t.reach("gameBattlePage");
      if (last && qwd::TempStore::mission_task == 0) return;
      encounter(t);
      if (t.HasFatalFailure()) return;
      t.driver.advance(1700);
      continue;
    }
    auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
    if (!dungeon) {
      t.play(100);
      continue;
    }
    if (dungeon->takesSteps()) t.driver.tapAt(300, 450);
    t.play(700);
    if (look) look();
    if (findNamed(*t.game->setup->contents(), "tbox")) {
      if (auto no = findNamed(*t.game->setup->contents(), "btn1")) t.tapOn(no);
      else t.driver.tapAt(320, 300);
      t.driver.advance(100);
    }
  }
  if (last && qwd::TempStore::mission_num == floor) ASSERT_EQ(t.page(), "gameBattlePage") << "the boss was met";
  else ASSERT_EQ(qwd::TempStore::mission_num, floor + 1) << "the floor was cleared";
}

// Walks the floor, leaving each ordinary encounter at once the way a won
// battle does (the quest battle road fights through the battle).
void walkTheFloor(Playthrough& t) {
  walkFloor(t, [](Playthrough& p) {
    p.game->autoPageChange(4, "normal", "game");
    p.reach("gameDungeonsPage");
  });
}

// The clear chain ends with the continue question; yes goes on walking.
void answerToGoOn(Playthrough& t, const std::string& nextTitle) {
  std::shared_ptr<platform::DisplayObject> yes;
  ASSERT_TRUE(t.loop.runUntil(
      [&] {
        t.driver.advance(50);
        yes = t.hasText(*t.game, qwd::game_dungeons::CONTINUE_QUESTION) ? findNamed(*t.game->setup->contents(), "btn0")
                                                                         : nullptr;
        return yes != nullptr;
      },
      20000));
  EXPECT_EQ(qwd::Me::my->getMissionNum("A1_P2"), qwd::TempStore::mission_num) << "the record holds the new floor";
  EXPECT_FALSE(qwd::TempStore::stock.isStocked()) << "the floor's loot was handed over";
  t.shot("gameDungeonsPage-continue");
  t.tapOn(yes);
  t.driver.advance(200);
  EXPECT_EQ(t.text("title"), nextTitle);
}

const Step kExploration[] = {
    {"title", [](Playthrough& t) { t.launchToTitle(); }},
    {"a new player", [](Playthrough& t) {
       t.tap("btn0");
       t.reach("registPage");
       t.type("id", "たんけん");
       t.tap("btn0");
       t.reach("lightingPage");
       t.tap("btn0");
       t.reach("tutorialPage");
       t.playTutorial();
       t.reach("myGame");
     }},
    {"quest start at the road", [](Playthrough& t) {
       auto moved = qwd::TempStore::warp.go("A1_P2");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !moved.isPending(); }, 20000));
       ASSERT_TRUE(moved.isFulfilled()) << moved.error().message();
       const qwd::PlaceObject place = t.game->facade()->currentPlaceObject();
       ASSERT_EQ(place.label, "road");
       qwd::questStart::setRunState(place, *qwd::Me::my);
       qwd::TempStore::back_images_num = 0;
       t.game->outUnderMenu();
       t.game->autoPageChange(4, "normal", "game");
       t.reach("gameDungeonsPage");
       t.driver.advance(1700);
       t.shot("gameDungeonsPage-ready");
       EXPECT_EQ(t.text("stagename"), place.name_id);
       EXPECT_EQ(t.text("title"), "経路1");
     }},
    {"walk and clear the first floor", [](Playthrough& t) { walkTheFloor(t); answerToGoOn(t, "経路2"); }},
    {"walk and clear the second floor", [](Playthrough& t) { walkTheFloor(t); answerToGoOn(t, "経路3"); }},
    {"walk the last floor and meet the boss", [](Playthrough& t) {
       ASSERT_NO_FATAL_FAILURE(walkTheFloor(t));
       EXPECT_EQ(qwd::TempStore::mission_task, 0);
       t.reach("gameBattlePage");
       EXPECT_EQ(qwd::TempStore::mission_num, 2) << "the battle page fights the boss of the last floor";
     }},
};

// Step events on the manual clock with the rolls scripted: on the road a
// walker approached turns out a soldier, who is recruited; in a dungeon a
// walker is another player (met, or nobody offered), a box is opened (the
// thief's mastery banner shows and the counter is sent) and a second one,
// failed, springs its trap and the party is robbed; last the doll's
// teleport takes the party to the last floor. The quest start puts the player at each
// place as the map's quest start does; between the two the party passes
// through a battle as a won encounter brings it back.
std::deque<int> stepRolls;
qwd::dungeonEventController& stepEngine(Playthrough& t) {
  auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
  EXPECT_TRUE(dungeon) << "on " << t.page();
  EXPECT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return dungeon->engine() && dungeon->engine()->ready() && dungeon->takesSteps(); }, 20000));
  qwd::dungeonEventController& engine = *dungeon->engine();
  engine.rolls = [] {
    if (stepRolls.empty()) return 99;
    const int r = stepRolls.front();
    stepRolls.pop_front();
    return r;
  };
  return engine;
}
void startQuestAt(Playthrough& t, const char* placeSID) {
  auto moved = qwd::TempStore::warp.go(placeSID);
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !moved.isPending(); }, 20000));
  ASSERT_TRUE(moved.isFulfilled()) << moved.error().message();
  qwd::questStart::setRunState(t.game->facade()->currentPlaceObject(), *qwd::Me::my);
  qwd::TempStore::back_images_num = 0;
  t.game->outUnderMenu();
  t.game->autoPageChange(4, "normal", "game");
  t.reach("gameDungeonsPage");
  t.driver.advance(1700);
}
// Waits for a dialog button of the page and taps it.
// The topmost visible object named `name` below `root`.
std::shared_ptr<platform::DisplayObject> topmostNamed(const platform::DisplayObjectContainer& root, const std::string& name) {
  const auto& children = root.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (!(*it)->visible()) continue;
    if (auto* inner = dynamic_cast<const platform::DisplayObjectContainer*>(it->get()))
      if (auto found = topmostNamed(*inner, name)) return found;
    if ((*it)->name() == name) return *it;
  }
  return nullptr;
}
void tapStepDialog(Playthrough& t, const char* button) {
  std::shared_ptr<platform::DisplayObject> b;
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return (b = topmostNamed(*t.game->setup->contents(), button)) != nullptr; }, 20000)) << button;
  t.checkLayout(std::string("step-dialog-") + button);
  t.tapOn(b);
  t.driver.advance(20);
}
// Whether a text field below `root` holds `text` (a part of its text).
bool holdsText(const platform::DisplayObject& root, const std::string& text) {
  if (auto* f = dynamic_cast<const platform::TextField*>(&root); f && f->text().find(text) != std::string::npos)
    return true;
  if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&root))
    for (const auto& child : c->children())
      if (holdsText(*child, text)) return true;
  return false;
}
bool stepShows(Playthrough& t, const std::string& text, int64_t ms = 60000) {
  return t.loop.runUntil([&] { t.driver.advance(50); return holdsText(*t.game, text); }, ms);
}
bool stepEnded(Playthrough& t) {
  return t.loop.runUntil([&] {
    t.driver.advance(10);
    auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
    return dungeon && dungeon->takesSteps();
  }, 30000);
}

const Step kStepEvents[] = {
    {"title", [](Playthrough& t) { t.launchToTitle(); }},
    {"a new player", [](Playthrough& t) {
       t.tap("btn0");
       t.reach("registPage");
       t.type("id", "ぼうけん");
       t.tap("btn0");
       t.reach("lightingPage");
       t.tap("btn0");
       t.reach("tutorialPage");
       t.playTutorial();
       t.reach("myGame");
     }},
    {"a soldier on the road", [](Playthrough& t) {
       ASSERT_NO_FATAL_FAILURE(startQuestAt(t, "A1_P2"));
       auto& engine = stepEngine(t);
       engine.setTeam({{"knight", 90, 0, 0, 150}});
       stepRolls = {99, 0};  // a soldier, then the recruitment succeeds
       engine.hitWalker();
       ASSERT_TRUE(stepShows(t, "何者かが前方にいます。"));
       t.shot("walker");
       tapStepDialog(t, "btn0");
       ASSERT_TRUE(stepShows(t, "勧誘確率:100%"));
       t.shot("soldier");
       tapStepDialog(t, "btn0");
       ASSERT_TRUE(stepShows(t, "兵士の勧誘が成功した！"));
       ASSERT_TRUE(stepEnded(t));
     }},
    {"through a battle into a dungeon", [](Playthrough& t) {
       t.game->autoPageChange(5, "normal", "game");
       t.reach("gameBattlePage");
       ASSERT_NO_FATAL_FAILURE(startQuestAt(t, "A1_P3"));
     }},
    {"another player in the dungeon", [](Playthrough& t) {
       auto& engine = stepEngine(t);
       engine.hitWalker();
       // Met at once: a greeting when somebody is offered, else the walker goes on.
       ASSERT_TRUE(t.loop.runUntil([&] {
         t.driver.advance(10);
         auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
         return (dungeon && dungeon->takesSteps()) || findNamed(*t.game->setup->contents(), "tbox");
       }, 20000));
       if (findNamed(*t.game->setup->contents(), "tbox")) {
         t.shot("player");
         t.driver.tapAt(320, 300);
         tapStepDialog(t, "btn1");
       }
       ASSERT_TRUE(stepEnded(t));
     }},
    {"a box opened", [](Playthrough& t) {
       auto& engine = stepEngine(t);
       engine.setTeam({{"thief", 60, 90, 120, 0}});
       stepRolls = {0};
       const double tally = (*qwd::TempStore::countersOfCurrentMission.numOfEachDungeonEventsDone)["stepUp/thief"];
       engine.hitBox();
       ASSERT_TRUE(stepShows(t, "開錠確率:100%"));
       t.shot("box");
       tapStepDialog(t, "btn0");
       // The thief's step-up task of the bundled tasks is current: the banner
       // shows the mastery and the count against its border.
       bool banner = false;
       ASSERT_TRUE(t.loop.runUntil([&] {
         t.driver.advance(50);
         if (holdsText(*t.game, "盗賊の極み") && holdsText(*t.game, "1 / 5")) {
           banner = true;
           t.shot("step-up banner");
         }
         return holdsText(*t.game, "宝箱を開錠した!") || holdsText(*t.game, qwd::StepRules::BOX_EMPTY);
       }, 60000)) << "the box opens";
       t.shot("box-opened");
       ASSERT_TRUE(stepEnded(t));
       EXPECT_TRUE(banner || stepShows(t, "盗賊の極み", 5000)) << "the thief's mastery banner";
       if (t.server) {
         ASSERT_TRUE(t.loop.runUntil([&] {
           t.driver.advance(10);
           for (const auto& c : t.server->calls())
             if (c.path == "users/addToCounter" && c.outcome == "ok") return true;
           return false;
         }, 20000)) << "the thief's mastery counter is sent";
       }
       EXPECT_TRUE(t.loop.runUntil([&] {
         t.driver.advance(10);
         return (*qwd::TempStore::countersOfCurrentMission.numOfEachDungeonEventsDone)["stepUp/thief"] == tally;
       }, 20000)) << "the confirmed count leaves the run's tally";
     }},
    {"a box failed and the party robbed", [](Playthrough& t) {
       auto& engine = stepEngine(t);
       engine.setTeam({{"fighter", 0, 10, 0, 0}});
       stepRolls = {99, 99, 99};  // the box stays shut, no retry, no escape
       // The first of the floor's boxes (fire arrows), not the alarm.
       for (uint32_t seed = 1;; ++seed) {
         platform::SeededRandom r(seed);
         if (r.next() * 3 < 1) {
           engine.random().reseed(seed);
           break;
         }
       }
       // The party holds a piece of the box's rank, which the robbery takes.
       ASSERT_NO_FATAL_FAILURE(t.settle(qwd::Me::my->acquireItems(platform::Record{{"potion", 1.0}})));
       auto pieces = [] {
         double n = 0;
         for (const auto& id : qwd::Me::my->getAllItemTypeSIDsOwned()) n += qwd::Me::my->getQuantityByItemType(id);
         return n;
       };
       const double held = pieces();
       engine.hitBox();
       ASSERT_TRUE(stepShows(t, "開錠確率:10%"));
       tapStepDialog(t, "btn0");
       ASSERT_TRUE(stepShows(t, "ダメージを受けた!"));
       ASSERT_TRUE(stepShows(t, "を奪われた……。", 30000)) << "robbed";
       EXPECT_TRUE(holdsText(*t.game, "何者か"));
       t.shot("robbed");
       EXPECT_EQ(pieces(), held - 1) << "one piece taken";
       t.driver.tapAt(320, 300);
       ASSERT_TRUE(stepEnded(t));
     }},
    {"the doll's teleport", [](Playthrough& t) {
       auto& engine = stepEngine(t);
       auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
       ASSERT_TRUE(dungeon);
       // Best luck 150 at rank 3 always teleports; the floor drawn is the last.
       engine.setTeam({{"hunter", 150, 0, 0, 0}});
       engine.traps().setRandom(std::make_unique<ScriptedRandom>(std::vector<double>{0.0, 0.99}));
       for (uint32_t seed = 1;; ++seed) {
         platform::SeededRandom r(seed);
         if (qwd::DollOutcomes::draw(r.next(), true).outcome == qwd::DollOutcomes::Outcome::Teleport) {
           dungeon->dollRandom().reseed(seed);
           break;
         }
       }
       auto kind = qwd::ItemType::findOneBySID("doll");
       ASSERT_TRUE(kind);
       const qwd::ItemOwnedObject doll = t.game->facade()->getItemOwnedObject(*kind);
       const double floors = static_cast<double>(t.game->facade()->currentPlaceObject().mission.size());
       ASSERT_TRUE(dungeon->itemEffect({"Doll", &doll, nullptr}));
       ASSERT_TRUE(stepShows(t, "人形の首が取れた……"));
       t.shot("doll");
       t.driver.tapAt(320, 300);
       ASSERT_TRUE(stepShows(t, qwd::dungeonTrapEvent::TELEPORT_MOVED));
       t.shot("teleported");
       ASSERT_TRUE(stepEnded(t));
       EXPECT_EQ(qwd::TempStore::mission_num, floors - 1);
       EXPECT_EQ(t.text("title"), "地下" + std::to_string(static_cast<int>(floors)) + "F");
     }},
};

// The dungeon's traps: on the first road the next step's three draws are
// seeded to meet a trap, and the trap rolls come from a fixed draw. The
// starting party (with its thief and hunter) finds the first trap and
// disarms it; the second it finds too, but the disarm and its retry fail
// and the trap springs.
struct FixedDraw : qwd::BattleRandom {
  explicit FixedDraw(double v) : value(v) {}
  double next() override { return value; }
  double value;
};

// A chooser whose first draw with `weights` gives `wanted`.
std::shared_ptr<qwd::RandomUniformedPercent> chooserDrawing(const std::vector<double>& weights, int wanted) {
  for (double seed = 1; seed < 10000; ++seed) {
    qwd::RandomUniformedPercent probe{platform::Value(seed)};
    if (probe.get(weights) == wanted) return std::make_shared<qwd::RandomUniformedPercent>(platform::Value(seed));
  }
  return nullptr;
}

// The next step meets a trap, whose rolls all draw `draw`.
void nextStepMeetsATrap(Playthrough& t, double draw) {
  const qwd::PlaceObject place = t.game->facade()->currentPlaceObject();
  qwd::TempStore::meet_num = chooserDrawing({place.hit_percent, 100 - place.hit_percent}, 0);
  qwd::TempStore::event_num = chooserDrawing({place.monster_hit_num, 100 - place.monster_hit_num}, 1);
  qwd::TempStore::item_num = chooserDrawing(
      {place.box_hit_num, place.happening_hit_num, 100 - place.box_hit_num - place.happening_hit_num}, 2);
  ASSERT_TRUE(qwd::TempStore::meet_num && qwd::TempStore::event_num && qwd::TempStore::item_num);
  const auto floor = static_cast<size_t>(qwd::TempStore::mission_num);
  ASSERT_LT(floor, place.mission.size());
  ASSERT_FALSE(place.mission[floor].traps.empty()) << "the floor has traps";
  auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
  ASSERT_TRUE(dungeon && dungeon->engine());
  dungeon->engine()->traps().setRandom(std::make_unique<FixedDraw>(draw));
  // A notice still open (the end of the last event, a task sheet) is tapped away.
  ASSERT_TRUE(t.loop.runUntil(
      [&] {
        t.driver.advance(100);
        if (!dungeon->takesSteps() && Playthrough::dialogBox(*t.game->setup->contents())) t.driver.tapAt(320, 300);
        return dungeon->takesSteps();
      },
      20000))
      << "the tap area takes steps again";
  t.driver.tapAt(300, 450);
}

::testing::AssertionResult waitForText(Playthrough& t, const std::string& text) {
  if (t.loop.runUntil(
          [&] {
            t.driver.advance(20);
            return Playthrough::showsText(*t.game, text);
          },
          20000))
    return ::testing::AssertionSuccess();
  auto comment = std::dynamic_pointer_cast<platform::TextField>(Playthrough::named(*t.game->setup->contents(), "comment"));
  return ::testing::AssertionFailure() << "no \"" << text << "\"; the comment panel reads \""
                                       << (comment ? comment->text() : "") << "\"";
}

std::vector<Step> trapRoad() {
  std::vector<Step> steps(std::begin(kExploration), std::begin(kExploration) + 3);
  steps.push_back({"a trap found and disarmed", [](Playthrough& t) {
                     ASSERT_NO_FATAL_FAILURE(nextStepMeetsATrap(t, 0.0));
                     ASSERT_TRUE(waitForText(t, "仲間が前方に罠を発見しました！"));
                     t.shot("trap-found");
                     t.tapDialog(*t.game->setup->contents(), "btn0");
                     ASSERT_TRUE(waitForText(t, "仲間が罠の解除中…"));
                     ASSERT_TRUE(waitForText(t, "仲間が罠を解除した!!"));
                     t.shot("trap-disarmed");
                     for (double sp : qwd::TempStore::spArray) EXPECT_EQ(sp, 170);
                     t.driver.tapAt(320, 300);
                   }});
  steps.push_back({"another trap springs", [](Playthrough& t) {
                     const double hp = qwd::TempStore::myHp;
                     ASSERT_NO_FATAL_FAILURE(nextStepMeetsATrap(t, 0.99));
                     ASSERT_TRUE(waitForText(t, "罠の解除を試みますか?"));
                     t.tapDialog(*t.game->setup->contents(), "btn0");
                     ASSERT_TRUE(waitForText(t, "罠が発動した!!"));
                     t.shot("trap-sprung");
                     auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
                     ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return dungeon->takesSteps(); }, 10000));
                     EXPECT_LT(qwd::TempStore::myHp, hp) << "the trap's damage";
                   }});
  return steps;
}

// A new player reaches the entrance, goes to the strategy list as the base
// camp's link opens it, reads a task sheet and goes back to the base camp.
std::vector<Step> strategyListRoad() {
  std::vector<Step> steps(std::begin(kNewPlayer), std::end(kNewPlayer));
  steps.push_back({"to the strategy list", [](Playthrough& t) {
                     t.game->outUnderMenuWidthSound();
                     t.game->autoPageChange(16, "left", "game");
                     t.reach("gameStrategyListPage");
                     ASSERT_TRUE(t.loop.runUntil(
                         [&] {
                           t.driver.advance(10);
                           return !t.text("lv").empty();
                         },
                         20000));
                     EXPECT_EQ(t.text("title"), "作戦会議");
                     EXPECT_TRUE(t.text("lv").starts_with("- lv.1 作戦リスト 完 "));
                   }});
  steps.push_back({"a task sheet", [](Playthrough& t) {
                     auto row = t.game->setup->contents()->findChild("addArea");
                     auto area = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(row);
                     ASSERT_TRUE(area);
                     std::shared_ptr<platform::DisplayObjectContainer> first;
                     for (const auto& c : area->children())
                       if (auto r = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c); r && r->findChild("detailBtn")) {
                         first = r;
                         break;
                       }
                     ASSERT_TRUE(first) << "the list shows today's tasks";
                     t.tapOn(first->child("detailBtn"));
                     t.driver.advance(3000);
                     auto sheet = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
                         t.game->menu_layer->getChildByName("strategyTaskMc"));
                     ASSERT_TRUE(sheet);
                     if (const char* dir = std::getenv("CARDRPG_PLAYTHROUGH_SHOTS"))
                       platform::StageCapture::toPng(*t.stage, std::string(dir) + "/task-sheet.png");
                     // The close button answers once the sheet has sent its read mark.
                     EXPECT_TRUE(t.loop.runUntil(
                         [&] {
                           t.driver.advance(10);
                           if (t.game->menu_layer->getChildByName("strategyTaskMc")) t.tapOn(sheet->child("ts.clBtn"));
                           return !t.game->menu_layer->getChildByName("strategyTaskMc");
                         },
                         20000));
                   }});
  steps.push_back({"back to the base camp", [](Playthrough& t) {
                     t.tap("prevBtn");
                     t.driver.advance(500);
                     ASSERT_TRUE(t.hasText(*t.game->menu_layer, "拠点に戻りますか？"));
                     std::shared_ptr<platform::DisplayObject> yes;
                     for (const auto& c : t.game->menu_layer->children())
                       if (auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c))
                         if (auto b = box->findChild("btn0")) yes = b;
                     ASSERT_TRUE(yes) << "the question has a yes button";
                     t.tapOn(yes);
                     t.reach("gameBasecampPage");
                   }});
  return steps;
}

// A quest battle: from the entrance, an encounter on the first road opens
// the battle with the quest's run state; taps on the tap area win it, and the
// battle hands back to the exploration page.
const Step kQuestBattle[] = {
    {"an encounter on the road", [](Playthrough& t) {
       auto moved = qwd::Me::my->setCurrentPosition(0, 1);
       ASSERT_TRUE(t.loop.runUntil([&] { return !moved.isPending(); }, 5000));
       ASSERT_TRUE(moved.isFulfilled());
       qwd::questStart::setRunState(t.game->facade()->currentPlaceObject(), *qwd::Me::my);
       t.game->autoPageChange(5, "normal", "game");
       t.reach("gameBattlePage");
     }},
    {"taps win the fight", [](Playthrough& t) {
       const auto battle = [&] { return dynamic_cast<qwd::game_battle*>(t.game->setup->clc()); };
       for (int step = 0; step < 4000 && battle(); ++step) {
         // A hunter in front picks its target: a person taps the first enemy.
         if (auto zones = t.named(*t.game, "hunterPointLayer")) {
           t.tapOn(t.named(static_cast<platform::DisplayObjectContainer&>(*zones), "m0"));
         } else if (auto box = t.dialogBox(*t.game->setup->contents())) {
           // The win's dialogs: the drop, then the rest of the sequence.
           t.play(1500);
           if (box->parent()) t.tapOn(box->findChild("btn0") ? box->findChild("btn0") : box);
         } else if (battle()->playersTurn() && battle()->takesPresses()) {
           t.driver.tapAt(300, 450);
         }
         t.play(50);
         if (step == 60) t.shot("battle-under-way");
       }
       t.reach("gameDungeonsPage");
       EXPECT_GT(qwd::TempStore::myHp, 0);
     }},
};

// A battle's special, party mode and items: an encounter opens the battle
// with every SP bar full; the item box's effect calls (made here as the item
// box makes them) heal the party and refill the bars, the party-mode button
// arms, the traced combined gesture starts party mode, and the escape item
// takes the party back to the exploration page.
const Step kBattleSpecials[] = {
    {"an encounter with full SP bars", [](Playthrough& t) {
       auto moved = qwd::Me::my->setCurrentPosition(0, 1);
       ASSERT_TRUE(t.loop.runUntil([&] { return !moved.isPending(); }, 5000));
       ASSERT_TRUE(moved.isFulfilled());
       qwd::questStart::setRunState(t.game->facade()->currentPlaceObject(), *qwd::Me::my);
       qwd::TempStore::spArray = std::vector<double>(7, 170);
       qwd::TempStore::myHp = qwd::TempStore::myHp / 2;
       t.game->autoPageChange(5, "normal", "game");
       t.reach("gameBattlePage");
       const auto battle = [&] { return dynamic_cast<qwd::game_battle*>(t.game->setup->clc()); };
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return battle() && battle()->takesPresses(); }, 20000));
     }},
    {"a potion and a nostrum", [](Playthrough& t) {
       auto* battle = dynamic_cast<qwd::game_battle*>(t.game->setup->clc());
       ASSERT_TRUE(battle->itemEffect({"PotionUsed", nullptr, nullptr}));
       ASSERT_TRUE(battle->itemEffect({"NostrumUsed", nullptr, nullptr}));
       for (int i = 0; i < 50; ++i) t.driver.advance(50);
       EXPECT_NEAR(qwd::TempStore::myHp, battle->state().partyMaxHp, 1e-6);
       ASSERT_TRUE(battle->spPanel() && battle->spPanel()->shown()) << "a full front bar brings the SP panel";
       t.shot("battle-sp-panel");
     }},
    {"party mode armed and its gesture traced", [](Playthrough& t) {
       auto* battle = dynamic_cast<qwd::game_battle*>(t.game->setup->clc());
       t.tapOn(t.onPage("sp_all"));
       ASSERT_TRUE(battle->partyModeButton() && battle->partyModeButton()->spAllUsed());
       t.tapOn(battle->spPanel()->panel()->child("attBtn"));
       for (int i = 0; i < 14; ++i) t.driver.advance(50);
       auto* grid = battle->spPanel()->grid();
       ASSERT_TRUE(grid);
       t.shot("battle-gesture");
       // Traced after three ticks, so that no chain gives party mode up.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return battle->spPanel()->phase().ticks() >= 3; }, 20000));
       std::vector<platform::Point> points;
       for (int c : battle->spPanel()->shownGesture()) {
         const platform::Point p = qwd::gameGesture::cellPosition(c);
         const platform::Point g = battle->spPanel()->panel()->localToGlobal({p.x + 44, p.y + 44});
         points.push_back({g.x - 10, g.y});
         points.push_back({g.x + 10, g.y});
       }
       t.driver.trace(points);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return battle->state().spAllCounter > 0; }, 20000));
       EXPECT_EQ(battle->state().spAllCounter, static_cast<int>(battle->state().team.size()));
       for (int i = 0; i < 10; ++i) t.driver.advance(50);
       t.shot("battle-party-mode");
     }},
    {"the escape item at the next turn", [](Playthrough& t) {
       const auto battle = [&] { return dynamic_cast<qwd::game_battle*>(t.game->setup->clc()); };
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !battle() || !battle()->playersTurn(); }, 20000));
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(10);
             return !battle() || (battle()->playersTurn() && battle()->takesPresses());
           },
           20000));
       ASSERT_TRUE(battle()) << "the party survived the enemies' turn";
       ASSERT_TRUE(battle()->itemEffect({"Escape", nullptr, nullptr}));
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return t.hasText(*t.game->setup->contents(), qwd::game_battle::ESCAPED); }, 5000));
       t.driver.tapAt(320, 480);
       t.reach("gameDungeonsPage");
     }},
};

// A new player whose tutorial draw fails once: the draw-result view shows
// the retry dialog, and its tap draws again; the draw is granted once.
const Step kTutorialDrawFailingOnce[] = {
    {"to the tutorial", [](Playthrough& t) {
       t.launchToTitle();
       t.tap("btn0");
       t.reach("registPage");
       t.type("id", "じろう");
       t.tap("btn0");
       t.reach("lightingPage");
       t.tap("btn0");
       t.reach("tutorialPage");
     }},
    {"tutorial with the draw failing once", [](Playthrough& t) {
       const size_t before = t.server->calls().size();
       t.server->faults().set(devserver::FaultSwitch::Kind::Empty5xx, "card/evolve2", 1);
       t.playTutorial();
       t.reach("myGame");
       EXPECT_GE(t.tutorialPlay.retries, 1) << "the failed draw showed the retry dialog";
       int granted = 0;
       const auto calls = t.server->calls();
       for (size_t i = before; i < calls.size(); ++i) granted += calls[i].path == "card/evolve2" && calls[i].outcome == "ok";
       EXPECT_EQ(granted, 1);
     }},
};

// The area map, opened from the entrance's place menu: the player walks a
// route, crosses into the next area with its intro and starts his first
// quest there.
const Step kAreaMap[] = {
    {"title", [](Playthrough& t) { t.launchToTitle(); }},
    {"a new player", [](Playthrough& t) {
       t.tap("btn0");
       t.reach("registPage");
       t.type("id", "じろう");
       t.tap("btn0");
       t.reach("lightingPage");
       t.tap("btn0");
       t.reach("tutorialPage");
       t.playTutorial();
       t.reach("myGame");
     }},
    {"an earlier journey through the first area", [](Playthrough& t) {
       for (const char* route : {"A1_R1", "A1_R2", "A1_R3", "A2_R1"}) t.settle(qwd::Me::my->openRoute(route));
       for (const char* place : {"A1_P1", "A1_P2", "A1_P3", "A1_P4", "A1_P5"}) t.settle(qwd::Me::my->clearPoint(place));
       t.settle(qwd::Me::my->setCurrentPosition(0, 4));
     }},
    {"the map", [](Playthrough& t) {
       if (auto news = overlayWith(*t.game->menu_layer, "closeBtn")) t.tapOn(news->child("closeBtn"));
       t.tap("under.btn4");
       t.reach("gameMapPage");
       t.waitForMap();
       EXPECT_EQ(t.text("title"), "-ダズィー平原-");
       auto panel = t.mapChild("cityTitleMc.btn.title");
       ASSERT_TRUE(panel);
       EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(panel)->text(), "ボドイット");
     }},
    {"along the route", [](Playthrough& t) {
       t.tapOn(t.mapChild("nextSBtn"));
       t.waitForMap();
       EXPECT_EQ(qwd::Me::my->position().placeSID, "A1_P6");
     }},
    {"into the next area", [](Playthrough& t) {
       t.settle(qwd::Me::my->clearPoint("A1_P6"));
       t.tapOn(t.mapChild("prevSBtn"));
       t.waitForMap();
       t.tapOn(t.mapChild("nextSBtn"));
       t.waitForMap();
       auto link = t.mapChild("areaMovBtn");
       ASSERT_TRUE(link);
       t.shot("area-link");
       t.tapOn(link);
       // Against a server the area is first marked visited.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return t.text("title") == "-マルタ高原-"; }, 10000));
       t.driver.advance(2000);
       t.shot("intro");
       // The intro: three pictures of five seconds.
       for (int i = 0; i < 160; ++i) t.driver.advance(100);
       t.waitForMap();
       EXPECT_EQ(t.text("title"), "-マルタ高原-");
       EXPECT_EQ(qwd::Me::my->position().placeSID, "A2_P1");
     }},
    {"the first quest", [](Playthrough& t) {
       t.shot("new-area");
       t.tapOn(t.mapChild("questListMc.btn"));
       t.driver.advance(500);
       t.shot("stamina-gate");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return t.hasText(*t.game, "マルタ山道に入りますか?\n消費スタミナ : 4"); }, 5000));
       t.tapOn(t.dialogButton("btn0"));
       t.reach("gameDungeonsPage");
       // The map's position saves end before the next road signs in anew.
       const auto saves = [&] {
         size_t n = 0;
         if (t.server)
           for (const auto& c : t.server->calls()) n += c.path == "story/setCurrentPosition";
         return n;
       };
       const size_t before = saves();
       t.loop.runUntil([&] { t.driver.advance(10); return t.server && saves() >= before + 2 && !t.game->disableLoading; }, 3000);
     }},
};

// The area map's place menu and the story event of an uncleared place: from
// the village the new player walks to the road, whose departure movie the
// map offers with its event button; he plays it there and goes through the
// place menu to the road's entrance, which now offers the first mission.
const Step kMapEventAndPlaceMenu[] = {
    {"the area map", [](Playthrough& t) {
       if (auto news = overlayWith(*t.game->menu_layer, "closeBtn")) t.tapOn(news->child("closeBtn"));
       t.tap("under.btn4");
       t.reach("gameMapPage");
       t.waitForMap();
       auto map = std::dynamic_pointer_cast<platform::MovieClip>(t.onPage("under.btn4"));
       ASSERT_TRUE(map);
       EXPECT_TRUE(map->visible());
       EXPECT_EQ(map->currentLabel(), "over");
     }},
    {"to the road", [](Playthrough& t) {
       t.tapOn(t.mapChild("nextSBtn"));
       t.waitForMap();
       EXPECT_EQ(qwd::Me::my->position().placeSID, "A1_P2");
       auto text = std::dynamic_pointer_cast<platform::TextField>(t.mapChild("eventBtn.btn.title"));
       ASSERT_TRUE(text) << "the road's departure waits";
       EXPECT_EQ(text->text(), "イベント");
       t.shot("map-event-button");
     }},
    {"the road's story event", [](Playthrough& t) {
       t.tapOn(t.mapChild("eventBtn.btn"));
       answerYes(t, "イベントを開始しますか？");
       if (t.HasFatalFailure()) return;
       t.driver.advance(500);
       t.shot("map-story-movie");
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(20);
             auto panel = std::dynamic_pointer_cast<platform::MovieClip>(t.mapChild("questListMc.btn"));
             return qwd::Me::my->hasEventPlayed("A1_P2_departure") && panel && panel->currentFrame() == 1 &&
                    !t.mapChild("eventBtn");
           },
           60000));
       t.waitForMap();
     }},
    {"through the place menu to the road's entrance", [](Playthrough& t) {
       t.tap("under.btn0");
       t.reach("myGame");
       barReads(t, "0P / " + std::to_string(t.game->facade()->currentPlaceObject().mission.size()) + "P");
       EXPECT_EQ(t.text("title"), "ダズィー街道の入口");
     }},
};

// The town of a new player, its pages opened as the place menu's buttons
// open them: the city's daily gift, the tavern's bartender (its story talk
// heard on an earlier visit), the daily soldier on the next visit of the
// city, and a member's card in the base camp's weekly ranking.
template <class Page>
Page* shownPage(Playthrough& t) {
  return dynamic_cast<Page*>(t.game->setup->clc());
}
template <class Page>
Page* waitForTalker(Playthrough& t) {
  Page* page = nullptr;
  EXPECT_TRUE(t.loop.runUntil(
      [&] {
        t.driver.advance(10);
        page = shownPage<Page>(t);
        return page && page->events()->talker() && page->events()->talker()->parent();
      },
      20000))
      << "nobody waits on the scene";
  return page && page->events()->talker() ? page : nullptr;
}
// Taps the dialog without buttons open on the page once its text is typed.
void tapThroughDialog(Playthrough& t) {
  t.driver.advance(3000);
  auto box = Playthrough::dialogBox(*t.game->setup->contents());
  ASSERT_TRUE(box) << "no dialog on the page";
  t.checkLayout("dialog-" + t.page());
  t.tapOn(box);
  t.driver.advance(100);
}
// Closes the task sheets and their reward dialogs the city's reward brought,
// until none has come for a while.
void closeTaskSheets(Playthrough& t) {
  int quiet = 0;
  for (int i = 0; i < 4000 && quiet < 500; ++i) {
    t.driver.advance(10);
    auto sheet = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
        t.game->menu_layer->getChildByName("strategyTaskMc"));
    if (sheet) {
      quiet = 0;
      if (auto close = sheet->findChild("ts.clBtn")) t.tapOn(close);
      continue;
    }
    if (auto box = Playthrough::dialogBox(*t.game->menu_layer); box && !box->findChild("btn0")) {
      quiet = 0;
      t.driver.advance(2000);
      t.tapOn(box);
      continue;
    }
    ++quiet;
  }
}
const Step kTown[] = {
    {"the city's daily gift", [](Playthrough& t) {
       t.game->autoPageChange(1, "normal", "game");
       t.reach("gameCityPage");
       auto* found = waitForTalker<qwd::game_city>(t);
       ASSERT_TRUE(found);
       auto& city = *found;
       EXPECT_EQ(city.events()->object()->type, "item");
       t.shot("city-gift");
       t.tapOn(city.events()->talker());
       tapThroughDialog(t);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !city.blocked(); }, 30000));
       EXPECT_TRUE(qwd::Me::my->hasEventPlayed(qwd::storyCheck::ID_UNCLE_AND_LADY));
       EXPECT_TRUE(Playthrough::showsText(*t.game->setup->contents(), qwd::game_city::GOT_ITEM));
       t.shot("city-gift-taken");
       closeTaskSheets(t);
     }},
    {"the tavern's bartender", [](Playthrough& t) {
       t.settle(qwd::Me::my->markEventsPlayed({"A1_P1_Bar_radios_01"}));
       t.game->autoPageChange(8, "normal", "game");
       t.reach("gameBarPage");
       closeTaskSheets(t);
       t.shot("bar-after-sheets");
       auto* found = waitForTalker<qwd::game_bar>(t);
       ASSERT_TRUE(found);
       auto& bar = *found;
       t.tapOn(bar.events()->talker());
       t.driver.advance(3000);
       t.shot("bartender");
       EXPECT_TRUE(Playthrough::showsText(*t.game->setup->contents(), "誰か紹介しましょうか？"));
       t.tapDialog(*t.game->setup->contents(), "btn1");
       t.driver.advance(500);
       t.tapOn(bar.events()->talker());
       t.tapDialog(*t.game->setup->contents(), "btn0");
       t.reach("gamePlayersPage");
     }},
    {"the city's soldier", [](Playthrough& t) {
       // Today's soldier has come to the gate.
       qwd::LocalKVS::remove(qwd::storyCheck::KEY_SOLDIER_OF_DAY);
       qwd::storyCheck(nullptr, nullptr).soldierOfToday(100, 0);
       const size_t cards = qwd::Me::my->cardsOwned().array().size();
       t.game->autoPageChange(1, "normal", "game");
       t.reach("gameCityPage");
       auto* found = waitForTalker<qwd::game_city>(t);
       ASSERT_TRUE(found);
       auto& city = *found;
       EXPECT_EQ(city.events()->object()->type, "card");
       t.tapOn(city.events()->talker());
       tapThroughDialog(t);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !city.blocked(); }, 30000));
       EXPECT_EQ(qwd::Me::my->cardsOwned().array().size(), cards + 1);
       EXPECT_TRUE(Playthrough::showsText(*t.game->setup->contents(), qwd::game_city::GOT_SOLDIER));
       t.shot("city-soldier-taken");
       closeTaskSheets(t);
     }},
    {"a ranking member's card", [](Playthrough& t) {
       // Offline there are no other players whose teams could be ranked.
       if (!t.server) return;
       t.game->autoPageChange(3, "normal", "game");
       t.reach("gameBasecampPage");
       t.driver.advance(2000);
       t.tap("ranking");
       qwd::game_basecamp* camp = nullptr;
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(10);
             camp = shownPage<qwd::game_basecamp>(t);
             return camp && camp->rankingPopup();
           },
           20000));
       t.shot("ranking");
       auto member = camp->rankingPopup()->child("thum0.n0");
       ASSERT_TRUE(member->visible()) << "the first team shows its leader";
       t.tapOn(member);
       t.driver.advance(1500);
       ASSERT_TRUE(camp->cardDetail());
       t.shot("ranking-card");
       t.tapOn(camp->cardDetail()->child("cbtn"));
       t.driver.advance(100);
       EXPECT_FALSE(camp->cardDetail());
     }},
};

// The item box: opened by its tab, it lists the player's items; a cell's
// dialog uses or sells the item.
void openItemBox(Playthrough& t) {
  qwd::item_page& box = *t.game->itemBoxClass;
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return t.game->itemBoxLayer->x() == 0; }, 5000))
      << "the tab shows";
  t.tapOn(box.panel()->child("slideBtn"));
  ASSERT_TRUE(t.loop.runUntil(
      [&] {
        t.driver.advance(10);
        return box.panel()->x() == qwd::item_page::OPEN && !box.lists().empty();
      },
      10000));
}
void tapItem(Playthrough& t, size_t tab, const std::string& kind) {
  qwd::item_page& box = *t.game->itemBoxClass;
  t.tapOn(box.tabButton(tab));
  t.driver.advance(400);
  const auto& list = box.lists()[tab];
  size_t i = 0;
  while (i < list.size() && list[i].itemTypeSID != kind) ++i;
  ASSERT_LT(i, list.size()) << kind << " is in the tab";
  for (size_t page = 0; page < i / qwd::item_page::kPerPage; ++page) {
    t.tapOn(box.nextButton());
    t.driver.advance(1100);
  }
  t.tapOn(box.cell(tab, i)->child("item"));
  t.driver.advance(100);
}
void useItem(Playthrough& t, size_t tab, const std::string& kind) {
  ASSERT_NO_FATAL_FAILURE(openItemBox(t));
  ASSERT_NO_FATAL_FAILURE(tapItem(t, tab, kind));
  t.shot("itemBox-" + kind);
  const double held = qwd::Me::my->getQuantityByItemType(kind);
  t.tapDialog(*t.game->itemBoxLayer, "btn0");
  qwd::item_page& box = *t.game->itemBoxClass;
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !box.useRunning(); }, 10000));
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType(kind), held - 1);
  EXPECT_EQ(box.panel()->x(), qwd::item_page::CLOSED);
}

const Step kItems[] = {
    {"items to try", [](Playthrough& t) {
       t.settle(qwd::Me::my->acquireItems(platform::Record{{"potion", 2}, {"incense_hp", 1}, {"wood_whistle", 1}}));
     }},
    {"sell a potion on the entrance", [](Playthrough& t) {
       ASSERT_NO_FATAL_FAILURE(openItemBox(t));
       t.shot("itemBox-open");
       ASSERT_NO_FATAL_FAILURE(tapItem(t, 0, "potion"));
       const double money = qwd::Me::my->money, potions = qwd::Me::my->getQuantityByItemType("potion");
       t.tapDialog(*t.game->itemBoxLayer, "btn0");
       EXPECT_TRUE(Playthrough::showsText(*t.game->itemBoxLayer, "本当に食料を売却しますか？"));
       t.tapDialog(*t.game->itemBoxLayer, "btn0");
       ASSERT_TRUE(t.loop.runUntil(
           [&] { t.driver.advance(10); return qwd::Me::my->getQuantityByItemType("potion") == potions - 1; }, 10000));
       EXPECT_GT(qwd::Me::my->money, money);
       EXPECT_EQ(t.game->itemBoxClass->panel()->x(), qwd::item_page::OPEN) << "the panel stays open after a sale";
       t.tapOn(t.game->itemBoxClass->panel()->child("slideBtn"));
       t.driver.advance(600);
     }},
    {"quest start at the road", [](Playthrough& t) { kExploration[2].run(t); }},
    {"a potion in the dungeon", [](Playthrough& t) {
       useItem(t, 0, "potion");
       EXPECT_EQ((*qwd::TempStore::countersOfCurrentMission.numOfEachItemsUsed)["potion"], 1);
     }},
    {"an incense in the dungeon", [](Playthrough& t) {
       useItem(t, 3, "incense_hp");
       EXPECT_EQ(t.game->setup->contents()->childAs<platform::MovieClip>("perfume")->currentLabel(), "hp");
       EXPECT_EQ(t.text("title"), qwd::game_dungeons::INCENSE);
     }},
    {"a whistle in the dungeon", [](Playthrough& t) {
       useItem(t, 4, "wood_whistle");
       if (t.server) {
         // The stand-in's players answer: one joins for the next battle.
         ASSERT_TRUE(t.loop.runUntil(
             [&] { t.driver.advance(10); return Playthrough::showsText(*t.game->setup->contents(), "が援軍に駆け付けた！"); }, 10000));
         t.shot("gameDungeonsPage-partner");
         ASSERT_TRUE(qwd::TempStore::currentPartner);
         t.driver.tapAt(320, 100);
         t.driver.advance(200);
       } else {
         // Offline nobody else plays: the run goes on without a partner.
         t.driver.advance(500);
         EXPECT_FALSE(qwd::TempStore::currentPartner);
       }
       auto* page = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
       ASSERT_TRUE(page);
       EXPECT_TRUE(page->takesSteps());
     }},
};

// A whole quest: the new player walks from the village to the road, plays
// its departure on the map, starts the first mission at the road's entrance
// and walks every floor by presses on the tap area, fighting each encounter
// by taps. Each floor's clear chain (the report, the clear movie, a level-up,
// the loot summary, the tasks) ends with the continue question, answered
// yes; on the last floor the boss is met and beaten, and its reward road
// shows the loot summary before the quest ends on the area map.
//
// The first object below `root` made from the library symbol `symbol`.
std::shared_ptr<platform::DisplayObject> madeFrom(const platform::DisplayObjectContainer& root, const std::string& symbol) {
  for (const auto& c : root.children()) {
    if (c->symbol() && c->symbol()->name == symbol) return c;
    if (auto inner = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c))
      if (auto found = madeFrom(*inner, symbol)) return found;
  }
  return nullptr;
}
// A task sheet that a clear or a win brought is read and closed, the notice
// of its reward tapped away; returns the number of sheets closed.
int closeTaskNotices(Playthrough& t) {
  if (auto sheet = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
          t.game->menu_layer->getChildByName("strategyTaskMc"))) {
    if (auto close = sheet->findChild("ts.clBtn")) {
      t.shot("task-sheet");
      t.tapOn(close);
      return 1;
    }
  } else if (auto box = Playthrough::dialogBox(*t.game->menu_layer); box && !box->findChild("btn0")) {
    t.play(1500);
    if (box->parent()) t.tapOn(box);
  }
  return 0;
}
// What a person saw of an end-of-floor or end-of-quest chain.
struct ChainSeen {
  bool clearMovie = false;
  bool levelUp = false;
  bool summary = false;
  size_t summaryRows = 0;
  Value lootShown;  // the run loot's item counts while the summary played
  int taskSheets = 0;
};
// One look at the stage during a chain whose clear movie is `clearMovie`;
// the pictures taken are named after `moment`.
void lookAtChain(Playthrough& t, ChainSeen& seen, const std::string& clearMovie, const std::string& moment) {
  if (!seen.clearMovie && madeFrom(*t.game, clearMovie)) {
    seen.clearMovie = true;
    t.shot(moment + "-clear-movie");
  }
  if (!seen.levelUp && madeFrom(*t.game, "levelUpEvent")) {
    seen.levelUp = true;
    t.shot(moment + "-level-up");
  }
  if (auto summary = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(madeFrom(*t.game, "itemGetMc"));
      summary && !seen.summary) {
    seen.summary = true;
    t.shot(moment + "-loot-summary");
    seen.lootShown = Value(qwd::TempStore::stock.getStuffsObject());
    if (auto base = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(summary->findChild("base")))
      for (const auto& row : base->children()) seen.summaryRows += row->symbol() && row->symbol()->name == "getItemsList";
  }
  seen.taskSheets += closeTaskNotices(t);
}
// The kinds of the run loot's items and cards (the rows a summary shows).
size_t lootKinds() {
  size_t n = 0;
  for (const auto& entry : qwd::TempStore::stock.getStuffsObject()) n += entry.second.numberOr(0) > 0;
  return n + qwd::TempStore::stock.getQuantitiesOfEachFrameLabelOfIcon().size();
}
// The stand-in's successful calls of `path`.
std::vector<devserver::AccountStore::Call> okCalls(Playthrough& t, const std::string& path) {
  std::vector<devserver::AccountStore::Call> out;
  if (t.server)
    for (const auto& c : t.server->calls())
      if (c.path == path && c.outcome == "ok") out.push_back(c);
  return out;
}

// For a failure message: the overlays of the menu layer, the dialog open on
// the page and the battle's turn.
std::string whatIsShown(Playthrough& t) {
  std::string out = "menu layer:";
  for (const auto& c : t.game->menu_layer->children())
    out += " " + (c->symbol() ? c->symbol()->name : std::string("?")) + "/" + c->name();
  if (auto box = Playthrough::dialogBox(*t.game->setup->contents())) {
    out += "; a dialog";
    if (auto text = std::dynamic_pointer_cast<platform::TextField>(box->findChild("tbox.title")))
      out += " \"" + text->text() + "\"";
  }
  if (auto* battle = dynamic_cast<qwd::game_battle*>(t.game->setup->clc()))
    out += "; players turn " + std::to_string(battle->playersTurn()) + ", presses " + std::to_string(battle->takesPresses()) +
           ", hp " + std::to_string(qwd::TempStore::myHp) + ", won " + std::to_string(battle->state().won());
  return out;
}

// One tap of a person fighting on the battle page `battle`: the first enemy
// when a hunter in front picks its target, a dialog of the fight (a
// question's first button, a notice itself), or the tap area in the
// player's turn.
void tapTheFight(Playthrough& t, qwd::game_battle& battle) {
  if (auto zones = t.named(*t.game, "hunterPointLayer")) {
    t.tapOn(t.named(static_cast<platform::DisplayObjectContainer&>(*zones), "m0"));
  } else if (auto box = t.dialogBox(*t.game->setup->contents())) {
    t.play(1500);
    if (box->parent()) t.tapOn(box->findChild("btn0") ? box->findChild("btn0") : box);
  } else if (battle.playersTurn() && battle.takesPresses()) {
    t.driver.tapAt(300, 450);
  }
}
// Fights the open battle by taps until the page is left; `look` runs
// between the taps.
void fightByTaps(Playthrough& t, const std::function<void()>& look = {}) {
  for (int step = 0; step < 8000; ++step) {
    auto* battle = dynamic_cast<qwd::game_battle*>(t.game->setup->clc());
    if (!battle) return;
    if (look) look();
    closeTaskNotices(t);
    tapTheFight(t, *battle);
    t.play(50);
  }
}

// Walks the floor fighting every ordinary encounter by taps (a won battle
// brings the exploration page back); `battles` counts them.
void walkAndFight(Playthrough& t, int& battles, const std::function<void()>& look = {}) {
  walkFloor(
      t,
      [&battles](Playthrough& p) {
        if (battles == 0) p.shot("quest-battle");
        fightByTaps(p);
        ++battles;
        if (p.page() == "gameBattlePage") {
          p.shot("battle-stuck");
          FAIL() << "battle " << battles << " did not end: " << whatIsShown(p);
        }
        p.reach("gameDungeonsPage");
        if (p.HasFatalFailure()) return;
        ASSERT_GE(qwd::TempStore::myHp, 1) << "the party won battle " << battles;
      },
      look);
}

// What the whole quest met on its way.
struct WholeQuest {
  int battles = 0;
  int levelUps = 0;
  double level = 0;
};
WholeQuest wholeQuest;

// The clear chain of the floor just completed, watched to its continue
// question, which is answered yes.
struct BeforeTheFloor {
  size_t reports = 0;  // the floor reports the stand-in has had
  double level = 0;
};
BeforeTheFloor beforeTheFloor(Playthrough& t) { return {okCalls(t, "story/clearMission").size(), qwd::Me::my->level}; }
void clearChainToGoOn(Playthrough& t, const BeforeTheFloor& before, const std::string& nextTitle) {
  const qwd::PlaceObject place = t.game->facade()->currentPlaceObject();
  const bool loot = qwd::TempStore::stock.isStocked();
  const size_t kinds = lootKinds();
  ChainSeen seen;
  std::shared_ptr<platform::DisplayObject> yes;
  ASSERT_TRUE(t.loop.runUntil(
      [&] {
        t.driver.advance(50);
        lookAtChain(t, seen, place.mission_mov, "floor-" + nextTitle);
        if (auto box = Playthrough::dialogBox(*t.game->setup->contents());
            box && Playthrough::showsText(*box, qwd::game_dungeons::HEALED)) {
          t.shot("healed-by-the-level-up");
          t.tapOn(box);
        }
        yes = t.hasText(*t.game, qwd::game_dungeons::CONTINUE_QUESTION) ? findNamed(*t.game->setup->contents(), "btn0")
                                                                         : nullptr;
        return yes != nullptr;
      },
      30000))
      << "the continue question";
  EXPECT_TRUE(seen.clearMovie) << "the floor-clear movie " << place.mission_mov;
  EXPECT_EQ(seen.levelUp, qwd::Me::my->level > before.level) << "the level-up movie shows when the level rose";
  wholeQuest.levelUps += seen.levelUp;
  EXPECT_EQ(seen.summary, loot) << "the loot summary shows when the floor found loot";
  if (loot) {
    EXPECT_EQ(seen.summaryRows, kinds) << "one row per kind of the loot";
  }
  if (t.online()) {
    const auto sent = okCalls(t, "story/clearMission");
    ASSERT_EQ(sent.size(), before.reports + 1) << "the floor is reported once";
    EXPECT_EQ(sent.back().payload["missionNum"].numberOr(-1), qwd::TempStore::mission_num);
    if (seen.summary) {
      EXPECT_EQ(sent.back().payload["items"], seen.lootShown) << "the floor's loot is sent";
    }
  }
  EXPECT_EQ(qwd::Me::my->getMissionNum(place.staticID), qwd::TempStore::mission_num) << "the record holds the new floor";
  EXPECT_FALSE(qwd::TempStore::stock.isStocked()) << "the floor's loot was handed over";
  EXPECT_EQ(qwd::TempStore::mission_exp, 0);
  t.shot("continue-question-" + nextTitle);
  t.tapOn(yes);
  // The walk goes on; its first step names the new floor.
  auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
  ASSERT_TRUE(dungeon);
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return dungeon->takesSteps(); }, 20000)) << "the walk goes on";
  t.driver.tapAt(300, 450);
  EXPECT_EQ(t.text("title"), nextTitle);
}

const Step kWholeQuest[] = {
    {"the first floor", [](Playthrough& t) {
       wholeQuest = {};
       wholeQuest.level = qwd::Me::my->level;
       EXPECT_EQ(t.text("title"), "経路1");
       const BeforeTheFloor before = beforeTheFloor(t);
       ASSERT_NO_FATAL_FAILURE(walkAndFight(t, wholeQuest.battles));
       clearChainToGoOn(t, before, "経路2");
     }},
    {"the second floor", [](Playthrough& t) {
       const BeforeTheFloor before = beforeTheFloor(t);
       ASSERT_NO_FATAL_FAILURE(walkAndFight(t, wholeQuest.battles));
       clearChainToGoOn(t, before, "経路3");
     }},
    {"the last floor to the boss", [](Playthrough& t) {
       const qwd::PlaceObject place = t.game->facade()->currentPlaceObject();
       bool bossMovie = false;
       ASSERT_NO_FATAL_FAILURE(walkAndFight(t, wholeQuest.battles, [&] {
         if (!bossMovie && madeFrom(*t.game, place.boss.mov)) {
           bossMovie = true;
           t.shot("boss-movie");
         }
       }));
       EXPECT_TRUE(bossMovie) << "the boss movie " << place.boss.mov << " at the first visit";
       EXPECT_GT(wholeQuest.battles, 0) << "encounters on the way were fought";
       EXPECT_EQ(qwd::TempStore::mission_task, 0);
       EXPECT_EQ(qwd::TempStore::mission_num, 2) << "the boss of the last floor";
     }},
    {"the boss beaten and the loot summed up", [](Playthrough& t) {
       const qwd::PlaceObject place = t.game->facade()->currentPlaceObject();
       ASSERT_FALSE(t.game->facade()->isPointCleared(place.staticID));
       const double exp = qwd::TempStore::mission_exp;
       const double level = qwd::Me::my->level;
       ChainSeen seen;
       size_t kinds = 0;
       double expSent = -1;
       std::string expShown;
       fightByTaps(t, [&] {
         const bool before = seen.summary;
         lookAtChain(t, seen, place.event_mov, "boss");
         if (auto movie = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(madeFrom(*t.game, place.event_mov)))
           if (auto text = std::dynamic_pointer_cast<platform::TextField>(movie->findChild("win_exp")); text && !text->text().empty())
             expShown = text->text();
         if (seen.summary && !before) {
           kinds = lootKinds();
           expSent = qwd::TempStore::mission_exp;
         }
       });
       t.reach("gameMapPage");
       EXPECT_TRUE(seen.clearMovie) << "the quest-clear movie " << place.event_mov;
       EXPECT_EQ(seen.levelUp, qwd::Me::my->level > level) << "the level-up movie shows when the level rose";
       wholeQuest.levelUps += seen.levelUp;
       ASSERT_TRUE(seen.summary) << "the boss's loot summary";
       EXPECT_GT(seen.summaryRows, 0u);
       EXPECT_EQ(seen.summaryRows, kinds) << "one row per kind of the run loot";
       EXPECT_GE(seen.lootShown["credit"].numberOr(0), 1) << "the first clear's magic stone is in the loot";
       EXPECT_GT(expSent, exp) << "the boss's experience joined the run";
       EXPECT_EQ(expShown, platform::numberToText(expSent)) << "the clear movie counts in the run's experience";
       if (t.online()) {
         const auto won = okCalls(t, "battle/win");
         ASSERT_EQ(won.size(), 1u) << "the quest's result is posted once";
         EXPECT_EQ(won[0].payload["placeSID"].textOr(""), place.staticID);
         EXPECT_EQ(won[0].payload["items"], seen.lootShown) << "with the run loot";
         EXPECT_EQ(won[0].payload["expAcquired"].numberOr(-1), expSent);
       }
       EXPECT_TRUE(t.game->facade()->isPointCleared(place.staticID)) << "the road is cleared";
       EXPECT_FALSE(qwd::TempStore::stock.isStocked()) << "the run loot was emptied";
       EXPECT_EQ(qwd::TempStore::mission_exp, 0);
       EXPECT_GT(qwd::Me::my->level, wholeQuest.level) << "the quest's experience raised the level";
       EXPECT_GT(wholeQuest.levelUps, 0) << "a level-up movie on the way";
     }},
};

std::vector<Step> wholeQuestRoad() {
  std::vector<Step> steps = join(kNewPlayer, kMapEventAndPlaceMenu);
  steps.push_back(kEntranceStory[std::size(kEntranceStory) - 1]);  // the first mission from the entrance's quest bar
  steps.insert(steps.end(), std::begin(kWholeQuest), std::end(kWholeQuest));
  return steps;
}

// Lose and revive: a new player whose journey has taken him to the lake
// road meets its enemies at the first step. When the party falls the revive
// offer spends one magic stone and the fight goes on at full HP; when it
// falls again the player declines, sees the defeat and escapes to the area
// map with the run's loot and experience gone.
struct LoseAndRevive {
  double stones = 0;
  size_t consumed = 0;
};
LoseAndRevive loseAndRevive;

// Fights on by taps, through won battles and the next encounters of the
// walk (each next step meets enemies), until a dialog showing `text` is open
// on the battle page.
::testing::AssertionResult fightUntilAsked(Playthrough& t, const std::string& text) {
  for (int step = 0; step < 20000; ++step) {
    auto* battle = dynamic_cast<qwd::game_battle*>(t.game->setup->clc());
    auto box = Playthrough::dialogBox(*t.game->setup->contents());
    if (battle && box && Playthrough::showsText(*box, text)) return ::testing::AssertionSuccess();
    closeTaskNotices(t);
    if (auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc())) {
      if (dungeon->takesSteps()) {
        const qwd::PlaceObject place = t.game->facade()->currentPlaceObject();
        qwd::TempStore::meet_num = chooserDrawing({place.hit_percent, 100 - place.hit_percent}, 0);
        qwd::TempStore::event_num = chooserDrawing({place.monster_hit_num, 100 - place.monster_hit_num}, 0);
        t.driver.tapAt(300, 450);
      }
    } else if (battle) {
      tapTheFight(t, *battle);
    } else if (t.page() != "gameBattlePage" && t.page() != "gameDungeonsPage") {
      return ::testing::AssertionFailure() << "no \"" << text << "\"; on " << t.page();
    }
    t.play(50);
  }
  return ::testing::AssertionFailure() << "no \"" << text << "\" in time; " << whatIsShown(t);
}

const Step kLoseAndRevive[] = {
    {"two magic stones to spare", [](Playthrough& t) {
       if (qwd::Me::my->credits() < 2) t.settle(qwd::Me::my->acquireFreeCredits(2 - qwd::Me::my->credits()));
       loseAndRevive = {};
       loseAndRevive.stones = qwd::Me::my->credits();
       loseAndRevive.consumed = okCalls(t, "credit/consume").size();
     }},
    {"the lake road", [](Playthrough& t) {
       if (auto news = overlayWith(*t.game->menu_layer, "closeBtn")) t.tapOn(news->child("closeBtn"));
       ASSERT_NO_FATAL_FAILURE(startQuestAt(t, "A6_P2"));
       auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
       ASSERT_TRUE(dungeon);
       const qwd::PlaceObject place = t.game->facade()->currentPlaceObject();
       // Quiet steps until the party has picked something up.
       for (int i = 0; i < 20 && !qwd::TempStore::stock.isStocked(); ++i) {
         qwd::TempStore::meet_num = chooserDrawing({place.hit_percent, 100 - place.hit_percent}, 1);
         ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return dungeon->takesSteps(); }, 20000));
         t.driver.tapAt(300, 450);
         t.play(700);
       }
       ASSERT_TRUE(qwd::TempStore::stock.isStocked()) << "the walk found money";
     }},
    {"the party falls and a stone revives it", [](Playthrough& t) {
       ASSERT_TRUE(fightUntilAsked(t, qwd::battleExits::REVIVE_QUESTION));
       t.shot("revive-offer");
       EXPECT_LT(qwd::TempStore::myHp, 1);
       t.tapOn(Playthrough::dialogBox(*t.game->setup->contents())->child("btn0"));
       auto* battle = dynamic_cast<qwd::game_battle*>(t.game->setup->clc());
       ASSERT_TRUE(battle);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return qwd::TempStore::myHp == battle->state().partyMaxHp; }, 20000))
           << "healed to the full, HP " << qwd::TempStore::myHp;
       EXPECT_EQ(qwd::Me::my->credits(), loseAndRevive.stones - 1) << "one stone spent";
       if (t.online()) {
         EXPECT_EQ(okCalls(t, "credit/consume").size(), loseAndRevive.consumed + 1);
       }
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return battle->playersTurn() && battle->takesPresses(); }, 20000))
           << "the fight goes on";
       EXPECT_EQ(t.page(), "gameBattlePage");
     }},
    {"it falls again and the player gives up", [](Playthrough& t) {
       ASSERT_TRUE(fightUntilAsked(t, qwd::battleExits::REVIVE_QUESTION)) << "asked again while a stone is left";
       const double stones = qwd::Me::my->credits();
       const size_t wins = okCalls(t, "battle/win").size();
       ASSERT_TRUE(qwd::TempStore::stock.isStocked()) << "the run holds loot when the party falls";
       t.tapOn(Playthrough::dialogBox(*t.game->setup->contents())->child("btn1"));
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return t.text("title") == qwd::battleExits::WIPED_OUT; }, 20000));
       EXPECT_TRUE(madeFrom(*t.game, "loseBattle")) << "the defeat movie";
       t.shot("defeat");
       std::shared_ptr<platform::DisplayObjectContainer> box;
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(50);
             box = Playthrough::dialogBox(*t.game->setup->contents());
             return box && Playthrough::showsText(*box, qwd::battleExits::ESCAPED);
           },
           30000));
       t.play(1500);
       t.tapOn(box);
       t.reach("gameMapPage");
       EXPECT_EQ(qwd::Me::my->credits(), stones) << "a no spends nothing";
       if (t.online()) {
         EXPECT_EQ(okCalls(t, "credit/consume").size(), loseAndRevive.consumed + 1) << "one revive posted";
       }
       EXPECT_FALSE(qwd::TempStore::stock.isStocked()) << "the lost run's loot is gone";
       EXPECT_EQ(qwd::TempStore::mission_exp, 0);
       EXPECT_EQ(okCalls(t, "battle/win").size(), wins) << "a defeat posts no result";
     }},
};


// The other tab, as a person opens every entry of it: the information menu
// with the character gallery and the bestiary, the settings with the sound
// switches (off and on again), a notification preference, a device-change
// code, the campaign code page and the rules menu. Every page passes the
// layout check.
// The layout check of the page shown (the menu bars are the shell's).
::testing::AssertionResult etcLayoutHolds(Playthrough& t, const std::string& name) {
  return testsupport::LayoutCheck::holds(*t.game->setup->contents(), name);
}
void openEtc(Playthrough& t, const std::string& button, const std::string& clip) {
  t.tap(button);
  t.reach(clip);
  EXPECT_TRUE(etcLayoutHolds(t, "etc-" + clip));
}
const Step kOtherTab[] = {
    {"the tab's home", [](Playthrough& t) {
       t.game->autoPageChange(0, "normal", "etc");
       t.reach("myEtc");
       EXPECT_EQ(t.text("title"), "その他");
       EXPECT_TRUE(etcLayoutHolds(t, "etc-myEtc"));
     }},
    {"information, the gallery and the bestiary", [](Playthrough& t) {
       openEtc(t, "btn0", "infoPage");
       openEtc(t, "btn0", "storyPage");
       auto* gallery = dynamic_cast<qwd::story*>(t.game->setup->clc());
       ASSERT_TRUE(gallery);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return !gallery->drawn().empty(); }, 20000));
       t.play(1200);
       EXPECT_TRUE(etcLayoutHolds(t, "etc-gallery-characters"));
       openEtc(t, "prevBtn", "infoPage");
       openEtc(t, "btn1", "monsterList");
       auto* bestiary = dynamic_cast<qwd::monster_list*>(t.game->setup->clc());
       ASSERT_TRUE(bestiary);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return bestiary->ready(); }, 20000));
       t.play(1000);
       EXPECT_FALSE(bestiary->items().empty());
       EXPECT_TRUE(etcLayoutHolds(t, "etc-bestiary-rows"));
       openEtc(t, "prevBtn", "infoPage");
       openEtc(t, "prevBtn", "myEtc");
     }},
    {"settings: the sound off and on, a notification preference", [](Playthrough& t) {
       openEtc(t, "btn2", "settingPage");
       openEtc(t, "btn0", "soundPage");
       t.tap("btn1");
       EXPECT_EQ(qwd::LocalKVS::load("enabled_bgm"), Value(false));
       t.tap("btn0");
       EXPECT_EQ(qwd::LocalKVS::load("enabled_bgm"), Value(true));
       t.tap("btn3");
       EXPECT_EQ(qwd::LocalKVS::load("enabled_se"), Value(false));
       t.tap("btn2");
       EXPECT_EQ(qwd::LocalKVS::load("enabled_se"), Value(true));
       openEtc(t, "prevBtn", "settingPage");
       openEtc(t, "btn1", "alertPage");
       t.tap("btn3");
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return qwd::Me::my->preference.get("messageArrivalNotification") == Value(false); }, 20000));
       openEtc(t, "prevBtn", "settingPage");
     }},
    {"a device-change code", [](Playthrough& t) {
       openEtc(t, "btn3", "changeCodeOutput");
       t.tap("btn0");
       if (t.online()) {
         ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return Playthrough::named(*t.game->setup->contents(), "changeCodeOutOrder") != nullptr; }, 20000));
         EXPECT_TRUE(etcLayoutHolds(t, "etc-device-change-code"));
       } else {
         // Offline no code can be issued: the connection-error dialog says so.
         ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return Playthrough::showsText(*t.game->menu_layer, "通信エラー"); }, 20000));
         t.driver.tapAt(320, 380);
         t.play(200);
       }
       openEtc(t, "prevBtn", "settingPage");
       openEtc(t, "prevBtn", "myEtc");
     }},
    {"a campaign code", [](Playthrough& t) {
       t.game->autoPageChange(11, "left", "etc");
       t.reach("campaignCodeInput");
       EXPECT_TRUE(etcLayoutHolds(t, "etc-campaignCodeInput"));
       const double stones = qwd::Me::my->credits();
       t.type("cid", " DEVSERVER ");
       t.tap("btn0");
       const std::string said = t.online() ? qwd::campaign_code_input::REDEEMED : qwd::regist_page::INVALID_CODE;
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return Playthrough::showsText(*t.game->menu_layer, said) || Playthrough::showsText(*t.game->setup->contents(), said); }, 20000));
       EXPECT_TRUE(etcLayoutHolds(t, "etc-campaign-answer"));
       if (t.online()) EXPECT_GT(qwd::Me::my->credits(), stones);
       else EXPECT_EQ(qwd::Me::my->credits(), stones);
       t.driver.tapAt(320, 480);
       if (t.online()) t.reach("myEtc");
       else {
         t.play(200);
         t.game->autoPageChange(0, "right", "etc");
         t.reach("myEtc");
       }
     }},
    {"the rules", [](Playthrough& t) {
       openEtc(t, "btn3", "rulesPage");
       openEtc(t, "prevBtn", "myEtc");
     }},
};

const std::vector<Road>& roads() {
  static const std::vector<Road> all = {
      {"new player", false, {std::begin(kNewPlayer), std::end(kNewPlayer)}},
      {"returning player", true, {std::begin(kReturningPlayer), std::end(kReturningPlayer)}},
      {"new player after a failed login", true,
       {std::begin(kNewPlayerAfterAFailure), std::end(kNewPlayerAfterAFailure)}},
      {"guild and training", false, [] {
         std::vector<Step> steps(std::begin(kNewPlayer), std::end(kNewPlayer));
         steps.insert(steps.end(), std::begin(kGuildAndTraining), std::end(kGuildAndTraining));
         return steps;
       }()},
      {"the area map", false, {std::begin(kAreaMap), std::end(kAreaMap)}},
      {"the entrance's story event", false, [] {
         // The news address is set once the client has read its settings.
         std::vector<Step> steps(std::begin(kNewPlayer), std::begin(kNewPlayer) + 1);
         steps.insert(steps.end(), std::begin(kNewsAddress), std::end(kNewsAddress));
         steps.insert(steps.end(), std::begin(kNewPlayer) + 1, std::end(kNewPlayer));
         steps.insert(steps.end(), std::begin(kEntranceStory), std::end(kEntranceStory));
         return steps;
       }()},
      {"strategy list", false, strategyListRoad()},
      {"quest battle", false, join(kNewPlayer, kQuestBattle)},
      {"battle specials and items", false, join(kNewPlayer, kBattleSpecials)},
      {"tutorial draw failing once", true, {std::begin(kTutorialDrawFailingOnce), std::end(kTutorialDrawFailingOnce)}},
      {"exploration", false, {std::begin(kExploration), std::end(kExploration)}},
      {"step events", false, {std::begin(kStepEvents), std::end(kStepEvents)}},
      {"dungeon traps", false, trapRoad()},
      {"map event and place menu", false, join(kNewPlayer, kMapEventAndPlaceMenu)},
      {"the town", false, join(kNewPlayer, kTown)},
      {"items", false, join(kNewPlayer, kItems)},
      {"a whole quest", false, wholeQuestRoad()},
      {"lose and revive", false, join(kNewPlayer, kLoseAndRevive)},
      {"the other tab", false, join(kNewPlayer, kOtherTab)},
  };
  return all;
}

TEST_P(Playthrough, Road) {
  const Road& road = roads()[GetParam().road];
  if (road.onlineOnly && GetParam().server == Server::Offline) GTEST_SKIP() << "a road against a server only";
  qwd::LocalKVS::save("username", Value(std::string()));
  for (const Step& step : road.steps) {
    SCOPED_TRACE(step.name);
    step.run(*this);
    if (HasFatalFailure()) return;
  }
}

std::vector<RoadRun> everyRoad() {
  std::vector<RoadRun> runs;
  for (Server server : {Server::Offline, Server::DevServer})
    for (size_t i = 0; i < roads().size(); ++i) runs.push_back({server, i});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Roads, Playthrough, ::testing::ValuesIn(everyRoad()), [](const auto& info) {
  std::string name = info.param.server == Server::Offline ? "Offline_" : "DevServer_";
  for (char c : std::string(roads()[info.param.road].name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
