#pragma once

// The real client driven on the manual clock with the stage driver, from the
// title page along a road of named steps: offline (embedded default data, the
// offline template user) and against the game-server stand-in in this
// process. Each road is a test in a file of its own beside this one, run
// against each server in a fresh fixture:
//
//   TEST_P(Playthrough, TheTown) { walk(join(newPlayer(), kTown)); }
//
// (`OnlinePlaythrough` for a road that only makes sense against a server).
// The shared steps and helpers below are the library the roads are written
// in; every page a road reaches passes `Playthrough::visit`.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DevServer.h"
#include "platform/core/Promise.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "support/ShellFixture.h"
#include "support/TempDir.h"
#include "view/setup/Pages.h"

namespace qwd {
class EventProcessor;
class RandomUniformedPercent;
class battlePage;
}  // namespace qwd

namespace playthrough {

inline constexpr const char* kRetryText =
    "通信エラーが発生しました。再度、接続を試みます。電波の良いところに移動してください。";

enum class Server { Offline, DevServer };

class Playthrough : public testsupport::ShellFixture, public ::testing::WithParamInterface<Server> {
 public:
  // The steps of a road reach these.
  using ShellFixture::driver;
  using ShellFixture::game;
  using ShellFixture::hasText;
  using ShellFixture::launchToTitle;
  using ShellFixture::loop;
  using ShellFixture::stage;

  struct Step {
    const char* name;
    std::function<void(Playthrough&)> run;
  };

  // Runs the steps in order, each under its name; stops at a fatal failure.
  void walk(const std::vector<Step>& steps);

  // --- What the steps use ------------------------------------------------

  std::string page() const { return currentPage(*game); }
  bool online() const { return GetParam() == Server::DevServer; }
  // Lets the clock and the network run until the page clip `name` is shown
  // and its transition has ended, then visits it.
  void reach(const std::string& name);
  void reach(qwd::PageAddress page);
  // Asks for `page` as the client's own code does and reaches it.
  void open(qwd::PageAddress page, qwd::Transition transition = qwd::Transition::normal);
  // Every page a road reaches passes here, once it is shown and its
  // transition has ended: the checks that hold for every page go here.
  // With CARDRPG_PLAYTHROUGH_SHOTS set, a picture of the stage is taken.
  void visit(const std::string& name);
  // Every page a road reaches and every dialog it answers must read as a
  // game (see LayoutCheck), once its slides have come to rest; checked once
  // for each `moment`, a picture of each kept under the build's captures
  // folder.
  void checkLayout(const std::string& moment);

  std::shared_ptr<platform::DisplayObject> onPage(const std::string& path) const {
    return game->setup->contents()->child(path);
  }
  // Lets `ms` of the player's time pass: the replies of requests in flight
  // come first, as they would from a server that answers in no time of the
  // game's clock (else a long run of clock steps times them out).
  void play(int64_t ms);
  // A tap at the centre of the object, as a player's finger gives it.
  void tapOn(const std::shared_ptr<platform::DisplayObject>& o);
  void tap(const std::string& path) { tapOn(onPage(path)); }
  void type(const std::string& path, const std::string& text);
  std::string text(const std::string& path) const;
  // Taps tab `tab` (0 to 5) of the bottom menu and reaches the tab's page.
  void openTab(size_t tab);

  // Plays the tutorial through as a player does: in each scene every talk
  // box and goto button that holds it is tapped (the topmost first), a tap
  // window gets ten quick taps, the skill panel a tap and then one stroke
  // over the four target cells; movies, slides and turns play by
  // themselves. Counts what it did in `tutorialPlay`. With `stopAtScene`
  // (0 to 5) it returns once that scene is shown, the tutorial unfinished.
  // The layout is checked at the first talk of each scene, or, with
  // `checkEveryTalk`, at every talk box and goto button, once its text is
  // typed.
  struct TutorialPlay {
    int talks[6] = {};
    int gotos[6] = {};
    int tapWindows = 0;
    int retries = 0;
    bool traced = false;
  } tutorialPlay;
  bool checkEveryTalk = false;
  void playTutorial(int stopAtScene = -1);

  // The layout check of a moment that does not wait to come to rest (a
  // banner, a stamp, a result that a road sees in passing); once per
  // `moment`, with its picture kept as checkLayout keeps it.
  void checkMoment(const std::string& moment);

  // For a person looking at the road: CARDRPG_PLAYTHROUGH_SHOTS names a
  // folder that receives a picture of every page reached and of the moments
  // a road names; one picture for each name.
  void shot(const std::string& name);

  // The first object named `name` below `root`, depth first; null when none.
  static std::shared_ptr<platform::DisplayObject> named(const platform::DisplayObjectContainer& root,
                                                        const std::string& name);
  // Whether a text field below `root` holds `text` within its text.
  static bool showsText(const platform::DisplayObject& root, const std::string& text);
  // The box of an open dialog below `root` (the container holding `tbox`).
  static std::shared_ptr<platform::DisplayObjectContainer> dialogBox(const platform::DisplayObjectContainer& root);
  // Waits up to 20 s for a dialog of the page whose text holds `text`.
  bool pageDialogShows(const std::string& text);
  // Taps button `btn` of the open dialog drawn on `layer`.
  void tapDialog(const platform::DisplayObjectContainer& layer, const std::string& btn);

  // Lets a call of the player settle, and fails the road when it fails.
  template <class T>
  void settle(const platform::Promise<T>& p) {
    ASSERT_TRUE(loop.runUntil([&] { driver.advance(10); return !p.isPending(); }, 10000));
    ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  }
  // The area map's child made by the page at run time (a control of its
  // navigator), found by its symbol's name; null when there is none.
  std::shared_ptr<platform::DisplayObject> mapChild(const std::string& symbol) const;
  // A button of the dialog open on the menu layer.
  std::shared_ptr<platform::DisplayObject> dialogButton(const std::string& name) const;
  // Lets the map's tweens come to rest.
  void waitForMap() {
    for (int i = 0; i < 60; ++i) driver.advance(100);
  }

  testsupport::TempDir serverDir;
  std::unique_ptr<devserver::DevServer> server;
  // How long the stand-in holds a reply under its "hold" fault (real ms);
  // a road that needs the client to give up waiting sets it before SetUp.
  int serverHoldMs = 300;
  // Set before SetUp, for a road run in a process of its own by a test that
  // kills it: the stand-in that test runs (its port; no stand-in of this
  // process then), and the client's data folder, kept from run to run.
  int externalServerPort = 0;
  std::filesystem::path externalDataDir;

 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  // Acts on what holds the stopped scene; false when nothing does.
  bool actOn(platform::MovieClip& clip, int k);
  // Every banner, stamp, result and movie caption a road passes is checked
  // (checkMoment) once it has stood for a moment: the symbols of those
  // moments, watched as they are added to the stage.
  void watchMoments();
  void lookAtMoments();

  std::set<std::string> shotNames;
  std::set<std::string> checkedLayouts;
  int shots = 0;
  struct Shown {
    std::weak_ptr<platform::DisplayObject> object;
    std::string symbol;
    int64_t due;  // when it is looked at
  };
  std::vector<Shown> moments_;
  std::vector<platform::Subscription> momentListeners_;
};

// A road that only makes sense against a server (it switches the stand-in's
// faults or reads what it recorded): run against the stand-in alone.
class OnlinePlaythrough : public Playthrough {};

using Step = Playthrough::Step;

// The steps of each part in turn (arrays or vectors of steps).
template <class... Parts>
std::vector<Step> join(const Parts&... parts) {
  std::vector<Step> out;
  (out.insert(out.end(), std::begin(parts), std::end(parts)), ...);
  return out;
}

// --- Shared steps ------------------------------------------------------------

// A new player: the start button signs up, the nickname is chosen, the
// brightness advice leads into the tutorial, and its end opens the entrance.
const std::vector<Step>& newPlayer();
// From the title page to the tutorial's first scene as a new player named
// `nickname`, without the new player's checks.
void signUpToTheTutorial(Playthrough& t, const std::string& nickname);
// From the title page to the entrance as a new player named `nickname`,
// without the new player's checks.
void signUpAndPlayTheTutorial(Playthrough& t, const std::string& nickname);
// The quest start puts the player at the first road with the run state set
// (as the map's quest start does) and opens the exploration page.
Step questStartAtTheRoad();
// The quest start at place `placeSID`, as the map's quest start does.
void startQuestAt(Playthrough& t, const char* placeSID);
// From the village's entrance through the area map to the first road: its
// departure played from the map's event button, then the place menu to the
// road's entrance, which offers the first mission.
const std::vector<Step>& toTheRoadThroughTheMap();
// The first mission started from the entrance's quest bar.
Step theFirstMission();

// --- Shared helpers ----------------------------------------------------------

// The overlay of `layer` that holds `child`; null when none does.
std::shared_ptr<platform::DisplayObjectContainer> overlayWith(const platform::DisplayObjectContainer& layer,
                                                              const std::string& child);
// Waits until the entrance's quest bar reads `text`.
void barReads(Playthrough& t, const std::string& text);
// Answers the open yes/no dialog of the menu layer with yes, after checking its text.
void answerYes(Playthrough& t, const std::string& text);
// The first visible object named `name` below `root`.
std::shared_ptr<platform::DisplayObject> findNamed(const platform::DisplayObjectContainer& root,
                                                   const std::string& name);
// The first object below `root` made from the library symbol `symbol`.
std::shared_ptr<platform::DisplayObject> madeFrom(const platform::DisplayObjectContainer& root, const std::string& symbol);
// A chooser whose first draw with `weights` gives `wanted`.
std::shared_ptr<qwd::RandomUniformedPercent> chooserDrawing(const std::vector<double>& weights, int wanted);
// The stand-in's successful calls of `path` (none offline).
std::vector<devserver::AccountStore::Call> okCalls(Playthrough& t, const std::string& path);

// What a walk does with an ordinary encounter on the quest battle page; it
// leaves with the exploration page shown again (or a fatal failure).
using Encounter = std::function<void(Playthrough&)>;
// Presses on the tap area until the floor ends: the floor count goes up, or on
// the last floor the boss encounter leaves for the battle page. An ordinary
// encounter before that goes to `encounter`; a step event's question is
// declined and its message tapped away. `look` runs after each step.
void walkFloor(Playthrough& t, const Encounter& encounter, const std::function<void()>& look = {});

// A task sheet that a clear or a win brought is read and closed, the notice
// of its reward tapped away; returns the number of sheets closed.
int closeTaskNotices(Playthrough& t);
// For a failure message: the overlays of the menu layer, the dialog open on
// the page and the battle's turn.
std::string whatIsShown(Playthrough& t);
// The page controller shown, when it is a `Page`; else null.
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
// Taps the talker of `events` and each line of its story talk, once typed
// out, until `event` is played; then closes the task sheets and notices that
// follow.
void talkThrough(Playthrough& t, qwd::EventProcessor& events, const char* event);
// The same, once the shown page `Page` has its talker.
template <class Page>
void talkTheStoryThrough(Playthrough& t, const char* event) {
  auto* page = waitForTalker<Page>(t);
  ASSERT_TRUE(page);
  ASSERT_NO_FATAL_FAILURE(talkThrough(t, *page->events(), event));
}

// The item box, as a person uses it: its tab opens the panel with the
// player's items; a tap on an item of tab `tab` opens its cell's dialog,
// whose first button uses it (the item is spent once).
void openItemBox(Playthrough& t);
void tapItem(Playthrough& t, size_t tab, const std::string& kind);
void useItem(Playthrough& t, size_t tab, const std::string& kind);

// A hunter in front offers its targets: a person presses the arrow shown
// over the first enemy, and that press chooses it.
void chooseTheFirstTarget(Playthrough& t, platform::DisplayObjectContainer& targets);
// One tap of a person fighting on the battle page `battle`: the first enemy
// when a hunter in front picks its target, a dialog of the fight (a
// question's first button, a notice itself), or the tap area in the
// player's turn.
void tapTheFight(Playthrough& t, qwd::battlePage& battle);
// Fights the open battle (the quest's or a story's) by taps until the page
// is left; `look` runs
// between the taps.
void fightByTaps(Playthrough& t, const std::function<void()>& look = {});

}  // namespace playthrough
