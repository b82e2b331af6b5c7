// The real client driven on the manual clock with the stage driver, from the
// title page along every road built so far: offline (embedded default data,
// the offline template user) and against the game-server stand-in in this
// process. A road is a list of named steps; a new road is one more entry in
// kRoads (and, when it only makes sense online, `onlineOnly`).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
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
#include "support/ShellFixture.h"
#include "view/under/tutorial/util/CommentTicker.h"
#include "models/TempStore.h"
#include "utils/questStart.h"
#include "view/under/game/game_battle.h"
#include "view/under/game/game_dungeons.h"
#include "view/up/top_page.h"

namespace {

using platform::Value;

constexpr const char* kWireKey = "test-wire-key-16";
constexpr const char* kRetryText =
    "通信エラーが発生しました。再度、接続を試みます。電波の良いところに移動してください。";

enum class Server { Offline, DevServer };

class Playthrough : public testsupport::ShellFixture, public ::testing::WithParamInterface<Server> {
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
    qwd::RESTClient::resetJobManager();
    qwd::RESTClientRails::reqKey.reset();
    if (GetParam() == Server::DevServer) {
      server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{0, serverDir.path(), kWireKey, 300});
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
  // Lets the clock and the network run until the page clip `name` is shown
  // and its transition has ended.
  void reach(const std::string& name) {
    const bool shown = loop.runUntil(
        [&] {
          driver.advance(10);
          return page() == name && game->changeLock();
        },
        20000);
    ASSERT_TRUE(shown) << "expected " << name << ", on " << page();
    shot(name);
  }
  // For a person looking at the road: CARDRPG_PLAYTHROUGH_SHOTS names a
  // folder that receives a picture of every page reached (and of moments a
  // road names).
  void shot(const std::string& name) {
    if (const char* dir = std::getenv("CARDRPG_PLAYTHROUGH_SHOTS"))
      platform::StageCapture::toPng(*stage, std::string(dir) + "/" + std::to_string(++shots) + "-" + name + ".png");
  }
  std::shared_ptr<platform::DisplayObject> onPage(const std::string& path) const {
    return game->setup->contents()->child(path);
  }
  // A tap at the centre of the object, as a player's finger gives it.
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
  // Plays the tutorial's scenes through: in each, the talk box and then the
  // goto button.
  void playTutorial() {
    for (int scene = 0; scene < 6; ++scene) {
      const std::string s = "s" + std::to_string(scene);
      ASSERT_TRUE(loop.runUntil(
          [&] {
            driver.advance(10);
            return page() != "tutorialPage" || game->setup->contents()->findChild("tutorialMc." + s + ".talk");
          },
          10000))
          << "scene " << scene << " shows its talk box";
      ASSERT_EQ(page(), "tutorialPage");
      tap("tutorialMc." + s + ".talk");
      driver.advance(100);
      ASSERT_TRUE(game->setup->contents()->findChild("tutorialMc." + s + ".go")) << "scene " << scene;
      tap("tutorialMc." + s + ".go");
      driver.advance(100);
    }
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

// The exploration page: the quest start puts the player at a road with the
// run state set (as the map's quest start does) and opens page ("game", 4);
// the party walks and clears the floors, answering yes to go on, and on the
// last floor meets the boss on the quest battle page.
std::shared_ptr<platform::DisplayObject> findNamed(const platform::DisplayObjectContainer& root,
                                                   const std::string& name) {
  for (const auto& c : root.children()) {
    if (c->name() == name && c->visible()) return c;
    if (auto* inner = dynamic_cast<const platform::DisplayObjectContainer*>(c.get()))
      if (auto found = findNamed(*inner, name)) return found;
  }
  return nullptr;
}

// Presses on the tap area until the floor ends: the floor count goes up, or on
// the last floor the boss encounter leaves for the battle page. An encounter
// before that opens the quest battle page; the road then comes back the way
// a won battle does (the quest battle road fights through the battle).
void walkTheFloor(Playthrough& t) {
  const double floor = qwd::TempStore::mission_num;
  const bool last = floor + 1 >= t.game->facade()->currentPlaceObject().mission.size();
  for (int presses = 0; presses < 300 && qwd::TempStore::mission_num == floor; ++presses) {
    if (t.page() == "gameBattlePage") {
      t.reach("gameBattlePage");
      if (last && qwd::TempStore::mission_task == 0) return;
      t.game->autoPageChange(4, "normal", "game");
      t.reach("gameDungeonsPage");
      t.driver.advance(1700);
    }
    auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
    ASSERT_TRUE(dungeon) << "on " << t.page();
    if (dungeon->takesSteps()) t.driver.tapAt(300, 450);
    t.driver.advance(700);
  }
  ASSERT_EQ(qwd::TempStore::mission_num, floor + 1) << "the floor was cleared";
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
         if (battle()->playersTurn() && battle()->takesPresses()) t.driver.tapAt(300, 450);
         t.driver.advance(50);
         if (step == 60) t.shot("battle-under-way");
       }
       t.reach("gameDungeonsPage");
       EXPECT_GT(qwd::TempStore::myHp, 0);
     }},
};

const std::vector<Road>& roads() {
  static const std::vector<Road> all = {
      {"new player", false, {std::begin(kNewPlayer), std::end(kNewPlayer)}},
      {"returning player", true, {std::begin(kReturningPlayer), std::end(kReturningPlayer)}},
      {"new player after a failed login", true,
       {std::begin(kNewPlayerAfterAFailure), std::end(kNewPlayerAfterAFailure)}},
      {"strategy list", false, strategyListRoad()},
      {"quest battle", false, join(kNewPlayer, kQuestBattle)},
      {"exploration", false, {std::begin(kExploration), std::end(kExploration)}},
  };
  return all;
}

TEST_P(Playthrough, EveryRoadFromTheTitlePage) {
  for (const Road& road : roads()) {
    if (road.onlineOnly && GetParam() == Server::Offline) continue;
    SCOPED_TRACE(road.name);
    if (game) {
      game->removeFromParent();
      game.reset();
    }
    qwd::Me::my.reset();
    qwd::LocalKVS::save("username", Value(std::string()));
    for (const Step& step : road.steps) {
      SCOPED_TRACE(step.name);
      step.run(*this);
      if (HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, Playthrough, ::testing::Values(Server::Offline, Server::DevServer),
                         [](const auto& info) { return info.param == Server::Offline ? "Offline" : "DevServer"; });

}  // namespace
