/*
 * Carries the fixture the playthrough tests run on, together with the steps and helpers they
 * share. SetUp prepares the shell, the data folder and the server setting; walk then runs the
 * steps in order, and these act through taps on the stage and wait by advancing the game's clock
 * until a page, dialog or text is there. Screenshots and layout checks are made along the way,
 * once for each moment's name, partly by the steps and partly by listeners on the stage. TearDown
 * puts back the static state that would otherwise reach the next test.
 */
#include "Playthrough.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "models/ModelManager.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/io/Crypt.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientRails.h"
#include "models/statics/SignedInPlayer.h"
#include "movies/movieTimelines.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/render/StageCapture.h"
#include "support/DisplaySearch.h"
#include "support/LayoutCheck.h"
#include "support/StoreProof.h"
#include "utils/questStart.h"
#include "utils/random/RandomUniformedPercent.h"
#include "view/ui/under_menu_ui.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/game_battle.h"
#include "view/up/item_page.h"
#include "view/under/game/game_dungeons.h"
#include "view/under/tutorial/display/GotoButton.h"
#include "view/under/tutorial/display/TextBoxBase.h"
#include "view/under/tutorial/lesson/Scene5BattleTap.h"
#include "view/under/tutorial/lesson/Scene5SkillPanel.h"
#include "view/under/tutorial/util/CommentTicker.h"
#include "view/up/top_page.h"

namespace playthrough {

namespace {
constexpr const char* kWireKey = "test-wire-key-16";
}  // namespace

// Each test of the Playthrough suite is made twice, once offline and once with the dev server;
// those of OnlinePlaythrough below are made for the server alone.
INSTANTIATE_TEST_SUITE_P(Roads, Playthrough, ::testing::Values(Server::Offline, Server::DevServer),
                         [](const auto& info) { return info.param == Server::Offline ? "Offline" : "DevServer"; });
INSTANTIATE_TEST_SUITE_P(Roads, OnlinePlaythrough, ::testing::Values(Server::DevServer),
                         [](const auto&) { return "DevServer"; });

// The base fixture comes first because the listeners set at the end need its stage. The client's
// job manager, keys and endpoint are static and outlive a test, so they are set here and not taken
// as found.
void Playthrough::SetUp() {
  ShellFixture::SetUp();
  if (!externalDataDir.empty()) {
    // The root is set before cacheDir() is asked for, so that the warm cache is copied into the
    // outside data folder.
    platform::DataDirectory::setRoot(externalDataDir);
    warmCache().copyInto(platform::DataDirectory::cacheDir());
  }
  // The movies' frame scripts, bound as the application binds them.
  qwd::movieTimelines::bindAll(platform::Library::instance());
  qwd::RESTClient::resetJobManager();
  qwd::RESTClientRails::reqKey.reset();
  qwd::RESTClientRails::keysInDoubt.clear();
  qwd::RESTClientRails::renewKey = nullptr;
  // There are three settings: a server already running at a given port, a server started by this
  // fixture, and none. In the first and the last, server stays null, so code that reads its calls
  // must test for that.
  if (online() && externalServerPort) {
    qwd::Crypt::setKey(kWireKey);
    qwd::RESTClientRails::endpoint = "http://127.0.0.1:" + std::to_string(externalServerPort) + "/v1/";
    qwd::ModelManager::syncRemote = true;
  } else if (online()) {
    server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{0, serverDir.path(), kWireKey, serverHoldMs, testsupport::storeKey().publicBase64, true});
    qwd::Crypt::setKey(kWireKey);  // the client's own, as its settings give it
    // The port is read from the running server, so the server has to be made before the endpoint
    // is put together.
    qwd::RESTClientRails::endpoint = "http://127.0.0.1:" + std::to_string(server->port()) + "/v1/";
    qwd::ModelManager::syncRemote = true;
  } else {
    qwd::ModelManager::syncRemote = false;
  }
  // A new road starts with no account on the device; one in a kept data
  // folder finds what the earlier run left.
  if (externalDataDir.empty()) qwd::LocalKVS::save("username", platform::Value(std::string()));
  watchMoments();
}

namespace {
// The symbols of the banners, stamps, results and movie captions a road
// can pass, and how long each stands before it is looked at (its entrance
// played; the hunter's targets are looked at as soon as they show, a
// person taps one at once).
struct MomentSymbol {
  const char* symbol;
  int64_t settleMs;
};
constexpr int64_t kSettleMs = 600;
// An object whose symbol is not in this table is passed over by the listener, so a new banner gets
// its look by being added here.
constexpr MomentSymbol kMomentSymbols[] = {
    {"battleClear", kSettleMs},          {"openNextQuest", kSettleMs},       {"openNextTournament", kSettleMs},
    {"openNextArea", kSettleMs},         {"missionClear_road", kSettleMs},   {"missionClear_dungeon", kSettleMs},
    {"missionClear_colosseo", kSettleMs}, {"mov_mission_clear", kSettleMs},  {"levelUpEvent", kSettleMs},
    {"eventTitleMc", kSettleMs},         {"itemGetMc", kSettleMs},           {"stepupNumMc", kSettleMs},
    {"pushListMc", kSettleMs},           {"strategyTaskMc", kSettleMs},      {"loseBattle", kSettleMs},
    {"clearPanel", kSettleMs},           {"mixLevelUpFlash", kSettleMs},     {"mixExcellentMc", kSettleMs},
    {"skillUpLogo", kSettleMs},          {"spAllAttackTitleMc", kSettleMs},  {"hunterPointLayer", 0},
};
}  // namespace

// Notes each listed symbol as it is added to the stage and leaves the look at it to the frame
// listener. A banner added at 5000 ms is due at 5600 ms, while the hunter's targets are due at
// once.
void Playthrough::watchMoments() {
  momentListeners_.push_back(stage->addEventListener(platform::Event::ADDED, [this](platform::Event& e) {
    platform::DisplayObject* added = e.targetObject();
    if (!added || !added->symbol()) return;
    const std::string& name = added->symbol()->name;
    const auto* kind = std::find_if(std::begin(kMomentSymbols), std::end(kMomentSymbols),
                                    [&](const MomentSymbol& m) { return name == m.symbol; });
    if (kind == std::end(kMomentSymbols)) return;
    // The entry does not keep the object alive: lookAtMoments has to lock it and drops it when the
    // object is gone.
    moments_.push_back({std::static_pointer_cast<platform::DisplayObject>(added->shared_from_this()), name,
                        clock.nowMs() + kind->settleMs});
  }));
  momentListeners_.push_back(
      stage->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { lookAtMoments(); }));
}

// Goes through the noted objects in the order they were added. One that has left the stage is
// dropped without a look, one not yet due stays, and the first one due is taken out and looked at.
void Playthrough::lookAtMoments() {
  for (auto it = moments_.begin(); it != moments_.end();) {
    auto o = it->object.lock();
    if (!o || !o->stage()) {
      it = moments_.erase(it);
      continue;
    }
    if (clock.nowMs() < it->due) {
      ++it;
      continue;
    }
    // The name is copied before the entry is erased, since the iterator's element no longer exists
    // afterwards.
    const std::string symbol = it->symbol;
    it = moments_.erase(it);
    bool shown = true;
    // The object counts as shown when it and each of its parents is visible with an alpha above 0;
    // a single hidden parent is enough to skip the check.
    for (const platform::DisplayObject* x = o.get(); x; x = x->parent()) shown = shown && x->visible() && x->alpha() > 0;
    if (shown) checkMoment(page() + "-" + symbol);
    return;  // one look a frame: the others wait for the next
  }
}

// Runs from within a frame event, so unlike checkLayout it does not advance the clock to wait for
// rest; doing so would start further frames inside this one. Both share checkedLayouts, so a name
// used by one is skipped by the other.
void Playthrough::checkMoment(const std::string& moment) {
  if (!checkedLayouts.insert(moment).second) return;
  shot(moment);
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*game, *stage, std::string(test->name()) + "-" + moment));
}

// The listeners hold this fixture and are let go before the shell is taken down. The server is
// stopped after the shell is gone and the job manager has been reset, so that no job of this test
// is left to call it.
void Playthrough::TearDown() {
  momentListeners_.clear();
  moments_.clear();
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

void Playthrough::walk(const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    // The step's name is added to each failure reported while the step runs.
    SCOPED_TRACE(step.name);
    step.run(*this);
    // A failed ASSERT leaves the step's function alone, so the walk has to stop here; the next
    // step would start on the wrong page. A failed EXPECT lets the walk go on.
    if (HasFatalFailure()) return;
  }
}

// Waits for the page's name and for changeLock() together, because the name alone does not end the
// wait. The page is then shot and checked the first time its name is reached.
void Playthrough::reach(const std::string& name) {
  const bool shown = loop.runUntil(
      [&] {
        driver.advance(10);
        return page() == name && game->changeLock();
      },
      20000);
  ASSERT_TRUE(shown) << "expected " << name << ", on " << page();
  visit(name);
}

void Playthrough::reach(qwd::PageAddress address) {
  // The number is tested before it serves as an index, so an address outside the category's table
  // fails here with its name.
  ASSERT_TRUE(qwd::contentsSetUp::has(address.category, address.num)) << address.name;
  reach(std::string(qwd::contentsSetUp::table(address.category)[static_cast<size_t>(address.num)].clip));
}

// Goes to the page directly, without the taps a player would need, but waits and checks as reach
// does.
void Playthrough::open(qwd::PageAddress address, qwd::Transition transition) {
  game->autoPageChange(address, transition);
  reach(address);
}

void Playthrough::visit(const std::string& name) {
  shot(name);
  checkLayout(name);
}

void Playthrough::checkLayout(const std::string& moment) {
  // A moment met before returns at once and lets no time pass. The first call can take 0.5 to 3
  // seconds of game time, so a step that needs a delay has to advance the clock itself.
  if (!checkedLayouts.insert(moment).second) return;
  // At rest: no tween has run for half a second (rows slide in one after
  // another), or three seconds have passed.
  for (int ms = 0, still = 0; ms < 3000 && still < 500; ms += 10) {
    driver.advance(10);
    still = tweens.count() > 0 ? 0 : still + 10;
  }
  // Pages a road passes whose own build is under way; each leaves this
  // list with its page.
  static const std::set<std::string> awaitingTheirBuild = {};
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*game, *stage, std::string(test->name()) + "-" + moment,
                                              awaitingTheirBuild.count(page()) > 0));
}

// Waits up to 20 seconds for the network to be idle before time moves on, so that answers under
// way are in. The result of that wait is not tested; the time is advanced in either case.
void Playthrough::play(int64_t ms) {
  loop.runUntil([&] { return !loop.ioBusy(); }, 20000);
  driver.advance(ms);
}

// Taps the middle of the object's bounds in stage coordinates: with x 100 and width 40 the tap is
// at x 120. It is a tap on a point, so an object lying on top can take it instead.
void Playthrough::tapOn(const std::shared_ptr<platform::DisplayObject>& o) {
  const platform::Rect r = o->getBounds(stage.get());
  driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
}

// Sets the field's text as a whole; no key presses are sent.
void Playthrough::type(const std::string& path, const std::string& text) {
  game->setup->contents()->childAs<platform::TextField>(path)->setText(text);
}

std::string Playthrough::text(const std::string& path) const {
  return game->setup->contents()->childAs<platform::TextField>(path)->text();
}

// The menu's buttons and TAB_PAGES share their numbering: tab 4 taps btn4 and expects
// TAB_PAGES[4]. The index is tested first because it is used on the array.
void Playthrough::openTab(size_t tab) {
  ASSERT_LT(tab, std::size(qwd::under_menu_ui::TAB_PAGES));
  ASSERT_TRUE(game->underMenu()) << "the bottom menu is shown";
  tapOn(game->underMenu()->child("btn" + std::to_string(tab)));
  reach(qwd::under_menu_ui::TAB_PAGES[tab]);
}

// Plays the tutorial by looking at it again and again: each pass ends on another page or the
// wanted scene, answers a retry dialog, or acts on the stopped scene, and then lets a little time
// pass. The counts in tutorialPlay start afresh with each call.
void Playthrough::playTutorial(int stopAtScene) {
  tutorialPlay = {};
  int scene = -1;
  for (int step = 0; step < 20000; ++step) {
    if (page() != "tutorialPage") return;
    auto holder = game->setup->contents()->childAs<platform::MovieClip>("tutorialMc");
    // Frames count from 1 and scenes from 0: on frame 3 of the holder k is 2 and the clip is s2,
    // which the messages in newPlayer call scene 3.
    const int k = holder->currentFrame() - 1;
    if (k != scene) {
      scene = k;
      shot("tutorial-s" + std::to_string(k));
    }
    if (k == stopAtScene) return;
    // The retry dialog is answered before the scene is touched, and the pass ends there, so its
    // tap is not counted as a talk or a goto.
    if (hasText(*game->menu_layer, kRetryText)) {
      shot("tutorial-retry");
      driver.tapAt(320, 380);
      ++tutorialPlay.retries;
      driver.advance(500);
      continue;
    }
    auto clip = holder->childAs<platform::MovieClip>(std::string("s").append(std::to_string(k)));
    // A playing clip needs no help; a stopped one may be waiting for the player.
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

// Finds what the stopped scene wants and does it once. The return value tells whether something
// was done; playTutorial does not need it, as it looks again on its next pass.
bool Playthrough::actOn(platform::MovieClip& clip, int k) {
  const auto& children = clip.children();
  const std::string moment = "tutorial-s" + std::to_string(k) + "-f" + std::to_string(clip.currentFrame());
  // Children drawn last lie on top, so the search runs backwards and meets the object in front
  // first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const auto& o = *it;
    if (dynamic_cast<qwd::TextBoxBase*>(o.get())) {
      driver.stepFrames(3);
      if (checkEveryTalk) {
        driver.advance(1500);  // the text typed out
        shot(moment);
        checkLayout(moment);
      } else {
        shot("tutorial-talk-s" + std::to_string(k));
        checkLayout("tutorial-talk-s" + std::to_string(k));
      }
      // The box as a whole takes the tap, its ▼ mark or its text alike.
      tapOn(o);
      // A tap the busy indicator took does not count.
      if (clip.isPlaying()) ++tutorialPlay.talks[k];
      return true;
    }
    if (dynamic_cast<qwd::GotoButton*>(o.get())) {
      if (k == 2 && o->name() == "s10PersonBtn_mc") shot("tutorial-draw");
      if (checkEveryTalk) {
        shot(moment + "-go");
        checkLayout(moment + "-go");
      }
      tapOn(o);
      if (clip.isPlaying()) ++tutorialPlay.gotos[k];
      return true;
    }
    if (dynamic_cast<qwd::Scene5BattleTap*>(o.get())) {
      // Ten taps 30 ms apart make 300 ms of tapping; the 700 ms after them let the tap window
      // close before the next look.
      for (int t = 0; t < 10; ++t) {
        tapOn(o);
        driver.advance(30);
      }
      driver.advance(700);
      ++tutorialPlay.tapWindows;
      return true;
    }
    // The panel is met in two states: first it waits for a plain tap, later it has a grid to
    // trace. When neither applies, or the trace is already made, the search goes on to the
    // children below.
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
        // With d from 0 to 300 this makes 13 points, from (150, 450) to (450, 150) in the
        // coordinates of the panel's last child.
        for (double d = 0; d <= 300; d += 25) path.push_back(panel->getChildAt(panel->numChildren() - 1)->localToGlobal({150 + d, 450 - d}));
        driver.trace(path);
        tutorialPlay.traced = true;
        return true;
      }
    }
  }
  return false;
}

// Writes a picture the first time a name is used, and does so just when the environment variable
// names a folder. A name counts as used even if nothing was written.
void Playthrough::shot(const std::string& name) {
  if (!shotNames.insert(name).second) return;
  const char* dir = std::getenv("CARDRPG_PLAYTHROUGH_SHOTS");
  if (!dir || !*dir) return;
  // One folder for each road, as the roads run side by side.
  std::filesystem::path folder = dir;
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
    folder /= std::string(test->test_suite_name()) + "." + test->name();
  // The names of tests with parameters contain slashes, such as NewPlayer/Offline, so the path can
  // have several levels and all of them have to be made.
  std::filesystem::create_directories(folder);
  // The running number in front keeps the pictures in the order of the road when sorted by number.
  platform::StageCapture::toPng(*stage, (folder / (std::to_string(++shots) + "-" + name + ".png")).string());
}

std::shared_ptr<platform::DisplayObject> Playthrough::named(const platform::DisplayObjectContainer& root,
                                                       const std::string& name) {
  return testsupport::findNamed(root, name);
}

bool Playthrough::showsText(const platform::DisplayObject& root, const std::string& text) {
  return testsupport::showsText(root, text);
}

std::shared_ptr<platform::DisplayObjectContainer> Playthrough::dialogBox(const platform::DisplayObjectContainer& root) {
  return testsupport::dialogBox(root);
}

// Waits up to 10 seconds for a dialog in the layer that has the button. The layout check before
// the tap is keyed by page and button, so a second dialog with the same button on the same page is
// tapped without another check.
void Playthrough::tapDialog(const platform::DisplayObjectContainer& layer, const std::string& btn) {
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

// The part before the first dot is compared with the symbol of the page's direct children, the
// rest is a path of names inside that child. For eventBtn.btn.title the symbol is eventBtn and the
// path btn.title. Gives null when no child is made from the symbol.
std::shared_ptr<platform::DisplayObject> Playthrough::mapChild(const std::string& symbol) const {
  const auto dot = symbol.find('.');
  const std::string head = symbol.substr(0, dot);
  for (const auto& c : game->setup->contents()->children()) {
    if (!c->symbol() || c->symbol()->name != head) continue;
    if (dot == std::string::npos) return c;
    return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c)->child(symbol.substr(dot + 1));
  }
  return nullptr;
}

// Looks at the menu layer alone, and there at the first box with a tbox; dialogs of the page
// itself are not found here. Gives null when there is no such box.
std::shared_ptr<platform::DisplayObject> Playthrough::dialogButton(const std::string& name) const {
  for (const auto& c : game->menu_layer->children())
    if (auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c); box && box->findChild("tbox"))
      return box->child(name);
  return nullptr;
}

// --- Shared steps ------------------------------------------------------------

const std::vector<Step>& newPlayer() {
  // Built on first use and then shared, so the steps must keep nothing from one test to the next;
  // what they need comes from the fixture passed in.
  static const std::vector<Step> steps = {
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
       // The counts are exact, so a talk box that is skipped and a tap that is counted twice both
       // fail. The index is one less than the scene's number in the message.
       EXPECT_EQ(p.talks[1], 34) << "scene 2's talk boxes";
       EXPECT_EQ(p.gotos[1], 2) << "scene 2's goto buttons";
       EXPECT_EQ(p.talks[2], 3) << "scene 3's talk boxes";
       EXPECT_EQ(p.gotos[2], 7) << "scene 3's goto buttons";
       EXPECT_EQ(p.talks[3], 21) << "scene 4's talk boxes";
       EXPECT_EQ(p.gotos[3], 15) << "scene 4's goto buttons";
       EXPECT_EQ(p.talks[5], 12) << "scene 6's talk boxes";
       EXPECT_TRUE(p.traced) << "the skill was traced";
       EXPECT_EQ(p.tapWindows, 2) << "a tap window, the skill and a second tap window win the fight";
       // Calls can be counted just when the fixture runs its own server. Retried calls that failed
       // have another outcome and are left out, so the draw must have succeeded exactly once.
       if (t.server) {
         int draws = 0;
         for (const auto& c : t.server->calls()) draws += c.path == "card/evolve2" && c.outcome == "ok";
         EXPECT_EQ(draws, 1) << "the tutorial draw is made once";
       }
     }},
  };
  return steps;
}

// Starts from the title page, as its first tap is the start button there, and goes through the
// same pages as newPlayer without checking their texts.
void signUpToTheTutorial(Playthrough& t, const std::string& nickname) {
  t.tap("btn0");
  t.reach("registPage");
  t.type("id", nickname);
  t.tap("btn0");
  t.reach("lightingPage");
  t.tap("btn0");
  t.reach("tutorialPage");
}

void signUpAndPlayTheTutorial(Playthrough& t, const std::string& nickname) {
  signUpToTheTutorial(t, nickname);
  t.playTutorial();
  t.reach("myGame");
}

Step questStartAtTheRoad() {
  return {"quest start at the road", [](Playthrough& t) {
    auto moved = qwd::TempStore::warp.go("A1_P2");
    ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !moved.isPending(); }, 20000));
    ASSERT_TRUE(moved.isFulfilled()) << moved.error().message();
    // The place is read after the warp is fulfilled; read earlier it would still be the place the
    // player came from.
    const qwd::PlaceObject place = t.game->facade()->currentPlaceObject();
    ASSERT_EQ(place.label, "road");
    qwd::questStart::setRunState(place, *qwd::Me::my);
    qwd::TempStore::back_images_num = 0;
    t.game->outUnderMenu();
    t.game->autoPageChange(qwd::Pages::game_dungeons);
    t.reach("gameDungeonsPage");
    t.driver.advance(1700);
    t.shot("gameDungeonsPage-ready");
    EXPECT_EQ(t.text("stagename"), place.name_id);
    EXPECT_EQ(t.text("title"), "経路1");
  }};
}

// Does what questStartAtTheRoad does for any place, without expecting a label or title. The run
// state is set before the page opens, and the last 1700 ms let the exploration page get ready for
// steps.
void startQuestAt(Playthrough& t, const char* placeSID) {
  auto moved = qwd::TempStore::warp.go(placeSID);
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !moved.isPending(); }, 20000));
  ASSERT_TRUE(moved.isFulfilled()) << moved.error().message();
  qwd::questStart::setRunState(t.game->facade()->currentPlaceObject(), *qwd::Me::my);
  qwd::TempStore::back_images_num = 0;
  t.game->outUnderMenu();
  t.game->autoPageChange(qwd::Pages::game_dungeons);
  t.reach("gameDungeonsPage");
  t.driver.advance(1700);
}

const std::vector<Step>& toTheRoadThroughTheMap() {
  static const std::vector<Step> steps = {
    {"the area map", [](Playthrough& t) {
       // The news may or may not lie over the menu on arrival, so it is closed if it is there and
       // its absence is no failure.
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
       // A failed assertion in answerYes ends that helper alone, so the flag is tested before the
       // movie is awaited.
       if (t.HasFatalFailure()) return;
       t.driver.advance(500);
       t.shot("map-story-movie");
       ASSERT_TRUE(t.loop.runUntil(
           [&] {
             t.driver.advance(20);
             auto panel = std::dynamic_pointer_cast<platform::MovieClip>(t.mapChild("questListMc.btn"));
             // The played event alone does not show that the map is back: the quest panel must
             // also be there on its first frame and the event button must be gone.
             return qwd::Me::my->hasEventPlayed("A1_P2_departure") && panel && panel->currentFrame() == 1 &&
                    !t.mapChild("eventBtn");
           },
           60000));
       t.waitForMap();
     }},
    {"through the place menu to the road's entrance", [](Playthrough& t) {
       t.tap("under.btn0");
       t.reach("myGame");
       // The total is taken from the place's missions, so a road with five of them reads 0P / 5P.
       barReads(t, "0P / " + std::to_string(t.game->facade()->currentPlaceObject().mission.size()) + "P");
       EXPECT_EQ(t.text("title"), "ダズィー街道の入口");
     }},
  };
  return steps;
}

Step theFirstMission() {
  return {"the first mission", [](Playthrough& t) {
    // Stamina and place are taken before the quest starts, since its start takes the cost off: 20
    // with a cost of 3 must leave 17.
    const double stamina = qwd::Me::my->stamina;
    const auto road = t.game->facade()->currentPlaceObject();
    t.tap("under.questBarBase");
    answerYes(t, "ダズィー街道に出ますか？\n消費スタミナ : " + platform::numberToText(road.st));
    if (t.HasFatalFailure()) return;
    t.reach("gameDungeonsPage");
    EXPECT_EQ(qwd::Me::my->stamina, stamina - road.st);
  }};
}

// --- Shared helpers ----------------------------------------------------------

std::shared_ptr<platform::DisplayObjectContainer> overlayWith(const platform::DisplayObjectContainer& layer,
                                                              const std::string& child) {
  // Looks at the layer's direct children from the bottom up and gives the first one that contains
  // the named child, or null.
  for (const auto& c : layer.children())
    if (auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c); box && box->findChild(child))
      return box;
  return nullptr;
}

void barReads(Playthrough& t, const std::string& text) {
  ASSERT_TRUE(t.loop.runUntil(
      [&] {
        t.driver.advance(10);
        return t.text("under.mission") == text;
      },
      20000))
      << "the bar reads " << t.text("under.mission");
}

void answerYes(Playthrough& t, const std::string& text) {
  t.driver.advance(100);
  auto dialog = overlayWith(*t.game->menu_layer, "tbox");
  ASSERT_TRUE(dialog);
  // A different question is reported but still answered, while a missing dialog ends the helper
  // before the tap.
  EXPECT_TRUE(t.hasText(*dialog, text));
  t.checkLayout("question-" + t.page() + "-" + text);
  t.tapOn(dialog->child("btn0"));
}

std::shared_ptr<platform::DisplayObject> findNamed(const platform::DisplayObjectContainer& root,
                                                   const std::string& name) {
  // Hidden objects are passed over here, in contrast to Playthrough::named, which uses the plain
  // search.
  return testsupport::findVisibleNamed(root, name);
}

// Searches the whole tree in depth: a child is compared before its own contents, and these before
// the next child. The first match is given, or null.
std::shared_ptr<platform::DisplayObject> madeFrom(const platform::DisplayObjectContainer& root, const std::string& symbol) {
  for (const auto& c : root.children()) {
    if (c->symbol() && c->symbol()->name == symbol) return c;
    if (auto inner = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c))
      if (auto found = madeFrom(*inner, symbol)) return found;
  }
  return nullptr;
}

// Tries the seeds from 1 to 9999 until one gives the wanted index on its first draw. The promise
// holds for the first draw with these same weights alone; null means that no seed did.
std::shared_ptr<qwd::RandomUniformedPercent> chooserDrawing(const std::vector<double>& weights, int wanted) {
  for (double seed = 1; seed < 10000; ++seed) {
    qwd::RandomUniformedPercent probe{platform::Value(seed)};
    // The probe has already spent its first draw, so a fresh chooser is made from the same seed.
    if (probe.get(weights) == wanted) return std::make_shared<qwd::RandomUniformedPercent>(platform::Value(seed));
  }
  return nullptr;
}


// Gives an empty list when the fixture runs no server of its own, so a count of 0 has to be read
// together with t.server.
std::vector<devserver::AccountStore::Call> okCalls(Playthrough& t, const std::string& path) {
  std::vector<devserver::AccountStore::Call> out;
  if (t.server)
    for (const auto& c : t.server->calls())
      if (c.path == path && c.outcome == "ok") out.push_back(c);
  return out;
}


// Walks one floor of the exploration, handing each battle met to encounter, until the floor number
// changes. On the last floor it stops in front of the boss instead and leaves that fight to the
// caller.
void walkFloor(Playthrough& t, const Encounter& encounter, const std::function<void()>& look) {
  const double floor = qwd::TempStore::mission_num;
  // Floors count from 0: with three missions, floor 2 is the last, as 2 + 1 reaches 3.
  const bool last = floor + 1 >= t.game->facade()->currentPlaceObject().mission.size();
  for (int presses = 0; presses < 600 && qwd::TempStore::mission_num == floor; ++presses) {
    if (t.page() == "gameBattlePage") {
      t.reach("gameBattlePage");
      // On the last floor a battle with no task left is the boss, so it is not given to encounter.
      if (last && qwd::TempStore::mission_task == 0) return;
      encounter(t);
      if (t.HasFatalFailure()) return;
      t.driver.advance(1700);
      continue;
    }
    auto* dungeon = dynamic_cast<qwd::game_dungeons*>(t.game->setup->clc());
    // While pages change the controller may be neither a battle nor the exploration, so a little
    // time passes before the next look.
    if (!dungeon) {
      t.play(100);
      continue;
    }
    if (dungeon->takesSteps()) t.driver.tapAt(300, 450);
    t.play(700);
    if (look) look();
    if (findNamed(*t.game->setup->contents(), "tbox")) {
      // A question is declined with its btn1; a notice without that button is closed by a tap.
      if (auto no = findNamed(*t.game->setup->contents(), "btn1")) t.tapOn(no);
      else t.driver.tapAt(320, 300);
      t.driver.advance(100);
    }
  }
  if (last && qwd::TempStore::mission_num == floor) ASSERT_EQ(t.page(), "gameBattlePage") << "the boss was met";
  else ASSERT_EQ(qwd::TempStore::mission_num, floor + 1) << "the floor was cleared";
}


// Closes the task sheet, or a notice without buttons, and gives 1 just for the sheet. A box with
// btn0 is a question and is left for the caller to answer.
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
    // The box may have left the screen by itself during the wait, and then there is nothing to
    // tap.
    if (box->parent()) t.tapOn(box);
  }
  return 0;
}

// Starts the event at its talker and taps one box after another until the event is recorded as
// played, then clears the task sheets that follow.
void talkThrough(Playthrough& t, qwd::EventProcessor& events, const char* event) {
  t.tapOn(events.talker());
  int lines = 0;
  for (int step = 0; step < 300 && !qwd::Me::my->hasEventPlayed(event); ++step) {
    t.play(100);
    auto box = Playthrough::dialogBox(*t.game->setup->contents());
    // The page's own dialog comes first, the menu layer's is taken when the page has none.
    if (!box) box = Playthrough::dialogBox(*t.game->menu_layer);
    if (!box) continue;
    t.play(1500);
    if (lines++ == 0) t.checkLayout(std::string("talk-") + event);
    if (box->parent()) t.tapOn(box);
  }
  ASSERT_TRUE(qwd::Me::my->hasEventPlayed(event)) << event << " is told to its end";
  EXPECT_GT(lines, 0);
  // A sheet can come late, so the helper ends after 100 passes in a row without one, at least 2
  // seconds of play. Each closed sheet starts the count again, and 1000 passes are the limit.
  for (int quiet = 0, i = 0; quiet < 100 && i < 1000; ++i) {
    t.play(20);
    quiet = closeTaskNotices(t) > 0 ? 0 : quiet + 1;
  }
}

// Puts the state of the screen into one string for failure messages: symbol and name of each child
// of the menu layer, a dialog's text, and a battle's figures, where 1 stands for true. A child
// without a symbol is written as a question mark.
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


void chooseTheFirstTarget(Playthrough& t, platform::DisplayObjectContainer& targets) {
  // What the player is told to press: the arrow over the first enemy.
  auto arrow = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(Playthrough::named(targets, "y0"));
  auto stroke = arrow ? Playthrough::named(*arrow, "arrow0") : nullptr;
  ASSERT_TRUE(stroke) << "an arrow over the first enemy";
  t.tapOn(stroke);
  t.driver.advance(10);
  // The press counts as taken when the target layer has left its parent; a layer still on screen
  // means the tap missed.
  EXPECT_FALSE(targets.parent()) << "the arrow over the first enemy took the press";
}

// Does at most one thing a call, in the order of what blocks the fight: targets first, then a
// dialog, then a plain tap in the player's own turn. Otherwise it leaves the fight alone.
void tapTheFight(Playthrough& t, qwd::battlePage& battle) {
  if (auto zones = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(t.named(*t.game, "hunterPointLayer"))) {
    chooseTheFirstTarget(t, *zones);
  } else if (auto box = t.dialogBox(*t.game->setup->contents())) {
    t.play(1500);
    if (box->parent()) t.tapOn(box->findChild("btn0") ? box->findChild("btn0") : box);
  } else if (battle.playersTurn() && battle.takesPresses()) {
    t.driver.tapAt(300, 450);
  }
}

// Returns once the page is no longer a battle, whether won or lost, and also after 8000 passes,
// without a failure of its own. The caller has to check what came after.
void fightByTaps(Playthrough& t, const std::function<void()>& look) {
  for (int step = 0; step < 8000; ++step) {
    auto* battle = dynamic_cast<qwd::battlePage*>(t.game->setup->clc());
    if (!battle) return;
    if (look) look();
    closeTaskNotices(t);
    tapTheFight(t, *battle);
    t.play(50);
  }
}


// The item box: opened by its tab, it lists the player's items; a cell's
// dialog uses or sells the item.
void openItemBox(Playthrough& t) {
  // Two movements are waited for: the tab must have slid in before it can be tapped, and the panel
  // must stand open with its lists filled before a cell is looked for.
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
// Needs the box open. It finds the first item of the kind in the tab's whole list, turns to the
// page that holds it and taps its cell, which brings up the item's dialog.
void tapItem(Playthrough& t, size_t tab, const std::string& kind) {
  qwd::item_page& box = *t.game->itemBoxClass;
  t.tapOn(box.tabButton(tab));
  t.driver.advance(400);
  const auto& list = box.lists()[tab];
  size_t i = 0;
  while (i < list.size() && list[i].itemTypeSID != kind) ++i;
  ASSERT_LT(i, list.size()) << kind << " is in the tab";
  // The next button is tapped once for each full page before the item: with 10 cells to a page,
  // index 23 needs two taps.
  for (size_t page = 0; page < i / qwd::item_page::kPerPage; ++page) {
    t.tapOn(box.nextButton());
    t.driver.advance(1100);
  }
  t.tapOn(box.cell(tab, i)->child("item"));
  t.driver.advance(100);
}
void useItem(Playthrough& t, size_t tab, const std::string& kind) {
  // The macro makes a failure inside the helper end this function too, so no item is tapped in a
  // box that did not open.
  ASSERT_NO_FATAL_FAILURE(openItemBox(t));
  ASSERT_NO_FATAL_FAILURE(tapItem(t, tab, kind));
  t.shot("itemBox-" + kind);
  // The quantity is read before the use is confirmed, so that exactly one item less can be
  // expected afterwards.
  const double held = qwd::Me::my->getQuantityByItemType(kind);
  t.tapDialog(*t.game->itemBoxLayer, "btn0");
  qwd::item_page& box = *t.game->itemBoxClass;
  ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(10); return !box.useRunning(); }, 10000));
  EXPECT_EQ(qwd::Me::my->getQuantityByItemType(kind), held - 1);
  EXPECT_EQ(box.panel()->x(), qwd::item_page::CLOSED);
}

// Gives false after 20 seconds instead of failing, so the caller can assert it with its own
// message. The page's contents are searched, not the menu layer.
bool Playthrough::pageDialogShows(const std::string& text) {
  return loop.runUntil(
      [&] {
        driver.advance(20);
        auto box = dialogBox(*game->setup->contents());
        return box && showsText(*box, text);
      },
      20000);
}

}  // namespace playthrough
