#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "models/FacadeFixture.h"
#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "movies/movieTimelines.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/StageDriver.h"
#include "platform/display/TextField.h"
#include "platform/media/RecordingSoundBackend.h"
#include "platform/media/Sounds.h"
#include "platform/tween/TweenEngine.h"
#include "support/DisplaySearch.h"
#include "support/FakePageShell.h"
#include "utils/questStart.h"
#include "view/under/game/dungeonEventController.h"
#include "view/under/game/game_dungeons.h"

namespace testgame {

// A shell that keeps the retry of its retry dialog open to the test.
class DungeonShell : public testsupport::FakePageShell {
 public:
  // The retry of the retry dialog last shown; null when none is waiting.
  std::function<void()> retry;
  void loadingOut(std::function<void()> r) override {
    calls.push_back("loadingOut");
    retry = std::move(r);
  }
  // Taps the retry dialog: runs its retry once; false when none is waiting.
  bool tapRetry() {
    if (!retry) return false;
    auto r = std::move(retry);
    retry = nullptr;
    r();
    return true;
  }
  bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

// The exploration page on a bare stage and the manual clock, against the
// game-server stand-in, with the movies bound and the sounds recorded. A
// test signs in (or goes offline) and then opens the page at a place.
class DungeonFixture : public testfacade::FacadeFixture {
 protected:
  void SetUp() override {
    FacadeFixture::SetUp();
    if (!platform::Library::instance().isBound("levelUpEvent"))
      qwd::movieTimelines::bindAll(platform::Library::instance());
    qwd::TempStore::resetClassState();
  }
  void TearDown() override {
    closePage();
    resetClassStates();
    FacadeFixture::TearDown();
  }
  // Resets the class state the tests change, after the page has closed and
  // before the facade goes.
  virtual void resetClassStates() { qwd::TempStore::resetClassState(); }
  // Ends the page's visit and takes it off the stage; nothing when none is open.
  void closePage() {
    if (!page) return;
    page->endVisit();
    page->closeContents();
    page.reset();
    clip->removeFromParent();
  }

  // Lets the clock and the network run until `done`; false when it never held.
  bool until(const std::function<bool()>& done, int64_t realMs = 20000) {
    return loop.runUntil(
        [&] {
          loop.advance(10);
          return done();
        },
        realMs);
  }

  // Moves the player to `placeSID`, sets the run state there as the quest
  // start leaves it (on `floor` when given, else on the floor the run state
  // already holds, with `stepsLeft` and `hpShare` of the team's life), and
  // opens the page. It does not wait for the page to set up.
  void openPage(const std::string& placeSID, std::optional<int> floor, int stepsLeft, double hpShare = 1) {
    auto moved = qwd::TempStore::warp.go(placeSID);
    ASSERT_TRUE(settle(moved));
    ASSERT_TRUE(moved.isFulfilled()) << moved.error().message();
    place = facade->currentPlaceObject();
    qwd::questStart::setRunState(place, *qwd::Me::my);
    if (floor) qwd::TempStore::mission_num = *floor;
    qwd::TempStore::mission_task = stepsLeft;
    qwd::TempStore::back_images_num = 0;
    qwd::TempStore::myHp *= hpShare;
    clip = platform::Library::instance().createAs<platform::MovieClip>("gameDungeonsPage");
    clip->setName("gameDungeonsPage");
    stage->addChild(clip);
    page = std::make_unique<qwd::game_dungeons>(clip, facade.get(), shell);
    page->openContents();
  }
  // openPage, then waits until the page takes steps.
  void startAt(const std::string& placeSID, std::optional<double> floor, double stepsLeft, double hpShare = 1) {
    ASSERT_NO_FATAL_FAILURE(openPage(placeSID, floor, stepsLeft, hpShare));
    ASSERT_TRUE(until([&] { return page->takesSteps(); })) << "the page sets up";
  }

  static bool holdsSymbol(const platform::DisplayObjectContainer& root, std::string_view symbol) {
    return testsupport::holdsSymbol(root, symbol);
  }
  void tapOn(const std::shared_ptr<platform::DisplayObject>& o) {
    ASSERT_TRUE(o);
    const auto r = o->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }
  // Taps the first visible object named `name` on the page.
  void tapButton(const std::string& name) {
    auto b = testsupport::findVisibleNamed(*clip, name);
    ASSERT_TRUE(b) << name;
    tapOn(b);
  }
  // The stand-in's calls of `path`, in order.
  std::vector<devserver::AccountStore::Call> callsOf(const std::string& path) {
    std::vector<devserver::AccountStore::Call> out;
    for (auto& c : server->calls())
      if (c.path == path) out.push_back(c);
    return out;
  }

  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  platform::StageDriver driver{*stage, loop};
  platform::TweenEngine tweens{loop};
  platform::RecordingSoundBackend sounds;
  platform::Sounds::Scope soundScope{sounds};
  DungeonShell shell;
  std::shared_ptr<platform::MovieClip> clip;
  std::unique_ptr<qwd::game_dungeons> page;
  // The place of the run, as openPage found it.
  qwd::PlaceObject place;
};

}  // namespace testgame
