/*
 * Swaps one page layer for another with a named transition and keeps further requests out until it
 * ends. A request builds and opens the new page at once; the end step later closes the old page,
 * empties and removes its layer, frees the lock and starts the new page's data loading. The first
 * fixture drives this through the whole game with probe pages that record their steps in a shared
 * list. The second drives the changer alone with a recording shell. Time moves only when a test
 * advances the driver, so durations can be checked to the frame.
 */
#include "utils/pageChanger.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "support/ShellFixture.h"
#include "support/StageFixture.h"

namespace {

using qwd::Game;
using testsupport::makeProbe;
using testsupport::probeSteps;

class PageChangerTest : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The probe factories are registered before the launch, so both pages are already replaced
    // when the first page change asks for them.
    qwd::contentsSetUp::setControllerFactory(qwd::Pages::game_city, &makeProbe<true, true>);
    qwd::contentsSetUp::setControllerFactory(qwd::Pages::game_map, &makeProbe<true, true>);
    launchToTitle();
    game->autoPageChange(qwd::Pages::game_city);
    // 700 ms outlasts the 500 ms of the normal transition, so the city page has settled before the
    // recorded steps are cleared.
    driver.advance(700);
    probeSteps().clear();
  }
  const std::vector<testsupport::ProbeStep>& steps() { return probeSteps(); }
  // A request with a transition as the page changer names it, also one the
  // client's code has no name for.
  void request(qwd::PageAddress page, const std::string& transition) {
    game->autoPageChange(page.num, transition, std::string(page.category));
  }
};

// Each transition, when its end step is due (ms from its start, on whole
// frames of 1/30 s), and where the new layer starts.
struct TransitionCase {
  const char* name;
  int64_t endsAfterMs;
};

TEST_F(PageChangerTest, EveryTransitionReleasesTheLockAtItsEnd) {
  const TransitionCase cases[] = {
      {"normal", 500},        {"gacha", 500},     {"left", 500},        {"right", 500},
      {"over_in", 500},       {"vibe_left", 1000}, {"b_rotation_x", 1000}, {"rotation_x", 1200},
      {"rotation_y", 600},    {"rotation_x_bounce", 1500},
      {"slide_from_nowhere", 500},  // not one of the ten: runs as "normal"
  };
  qwd::PageAddress target = qwd::Pages::game_map;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    probeSteps().clear();
    int64_t start = clock.nowMs();
    request(target, c.name);
    // changeLock reads the other way round from its name: true means free to change, false means a
    // transition is running.
    ASSERT_FALSE(game->changeLock());
    ASSERT_EQ(game->pageLayers().size(), 2u);
    auto oldLayer = game->pageLayers()[0];
    // Stops 100 ms short of the due time, so a lock that is freed too early shows up here.
    driver.advance(c.endsAfterMs - 100);
    EXPECT_FALSE(game->changeLock()) << "still running";
    ASSERT_TRUE(advanceUntil([&] { return game->changeLock(); }, 300));
    int64_t took = clock.nowMs() - start;
    // The end may fall from 40 ms early to 70 ms late, because time advances in steps. For a 500
    // ms transition that is 460 to 570 ms.
    EXPECT_GE(took, c.endsAfterMs - 40);
    EXPECT_LE(took, c.endsAfterMs + 70);
    EXPECT_EQ(game->pageLayers().size(), 1u);
    EXPECT_EQ(oldLayer->parent(), nullptr) << "the old layer is taken off";
    EXPECT_EQ(oldLayer->numChildren(), 0u) << "and emptied";
    auto layer = game->pageLayers()[0];
    // The extra second lets movement that outlasts the lock come to rest before the final position
    // is checked.
    driver.advance(1000);
    EXPECT_NEAR(layer->alpha(), 1, 1e-9);
    EXPECT_NEAR(layer->x(), 0, 1e-6);
    EXPECT_NEAR(layer->y(), 0, 1e-6);
    // Goes back and forth between the two pages, so that each case asks for a page other than the
    // one shown.
    target = target == qwd::Pages::game_map ? qwd::Pages::game_city : qwd::Pages::game_map;
  }
}

// How a transition's ending tween is cut short: its layer's tweens removed,
// or a later tween of its layer taking the property it moves.
struct CutCase {
  const char* transition;
  size_t layer;  // 0: the old layer, 1: the new one (the one whose tween ends the step)
  bool removeAll;
  const char* property;
};

TEST_F(PageChangerTest, TheLockIsFreedWhateverEndsTheTransitionsTween) {
  // The layer index matters: "normal" is cut on the old layer, "right" and "over_in" on the new
  // one, where the tween that ends the step runs.
  const CutCase cases[] = {
      {"normal", 0, true, ""},       {"normal", 0, false, "alpha"}, {"right", 1, true, ""},
      {"right", 1, false, "x"},      {"over_in", 1, false, "scale"}, {"rotation_y", 0, true, ""},
      {"rotation_y", 0, false, "rotationY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.transition) + (c.removeAll ? " removed" : std::string(" taken over: ") + c.property));
    probeSteps().clear();
    request(qwd::Pages::game_map, c.transition);
    ASSERT_FALSE(game->changeLock());
    // Two frames let the tween get under way, so it is cut while running and not before its start.
    driver.stepFrames(2);
    auto layer = game->pageLayers()[c.layer];
    if (c.removeAll) platform::removeTweens(*layer);
    else platform::addTween(*layer, platform::TweenVars().to(c.property, 1).time(0.1));
    ASSERT_TRUE(advanceUntil([&] { return game->changeLock(); }, 1500)) << "the lock stays closed";
    EXPECT_EQ(game->pageLayers().size(), 1u);
    // The first two steps are the new page's construct and open, which puts the old page's close
    // at index 2.
    ASSERT_GE(steps().size(), 4u);
    EXPECT_EQ(steps()[2].step, "close") << "the old page closed";
    EXPECT_EQ(steps()[3].step, "data") << "the new page's data loading ran";
    // Waits past the longest transition in the table, so an end step fired again by the original
    // tween would be recorded as a fifth entry.
    driver.advance(1600);
    EXPECT_EQ(steps().size(), 4u) << "the end step ran once";
    // Also brings the city page back, so that the next case can ask for the map again.
    game->autoPageChange(qwd::Pages::game_city);
    EXPECT_FALSE(game->changeLock()) << "the next request is taken";
    driver.advance(700);
    ASSERT_TRUE(game->changeLock());
  }
}

TEST_F(PageChangerTest, TheOldPageClosesAfterTheNewOneOpensAndBeforeItsDataLoads) {
  game->autoPageChange(qwd::Pages::game_map, qwd::Transition::left);
  // Both steps have run when the request returns, with no frame in between.
  ASSERT_EQ(steps().size(), 2u);
  EXPECT_EQ(steps()[0].step, "construct");
  EXPECT_EQ(steps()[1].step, "open");
  EXPECT_TRUE(steps()[1].lockFree) << "openContents runs before the lock is taken";
  EXPECT_DOUBLE_EQ(game->pageLayers()[1]->x(), 480) << "left and right move by 480, not 640";
  driver.advance(700);
  ASSERT_EQ(steps().size(), 4u);
  EXPECT_EQ(steps()[2].page, "gameCityPage");
  EXPECT_EQ(steps()[2].step, "close");
  EXPECT_FALSE(steps()[2].lockFree);
  EXPECT_EQ(steps()[3].page, "gameMapPage");
  EXPECT_EQ(steps()[3].step, "data");
  EXPECT_TRUE(steps()[3].lockFree) << "the lock is free before dataLoading";
}

TEST_F(PageChangerTest, NormalFadesTheNewPageInAboveTheOldAndGachaShowsItAtOnce) {
  game->autoPageChange(qwd::Pages::game_map);
  auto old = game->pageLayers()[0];
  auto fresh = game->pageLayers()[1];
  // A higher child index is drawn later, and so on top.
  EXPECT_GT(game->contents_layer->getChildIndex(*fresh), game->contents_layer->getChildIndex(*old));
  driver.advance(100);
  EXPECT_GT(fresh->alpha(), 0);
  EXPECT_LT(fresh->alpha(), 1);
  EXPECT_LT(old->alpha(), 1);
  // Together with the 100 ms above this makes 700 ms, so the fade is over and the lock free for
  // the next request.
  driver.advance(600);

  game->autoPageChange(qwd::Pages::game_city, qwd::Transition::gacha);
  EXPECT_DOUBLE_EQ(game->pageLayers()[1]->alpha(), 1);
  driver.advance(100);
  EXPECT_DOUBLE_EQ(game->pageLayers()[1]->alpha(), 1);
  EXPECT_LT(game->pageLayers()[0]->alpha(), 1);
}

TEST_F(PageChangerTest, RotationXTurnsFiveDegreesAFrameUpTo360) {
  request(qwd::Pages::game_map, "rotation_x");
  auto layer = game->pageLayers()[1];
  EXPECT_DOUBLE_EQ(layer->rotationX(), 0) << "not turned before the first frame";
  EXPECT_DOUBLE_EQ(layer->y(), 480);
  driver.stepFrames(1);
  // The first frame jumps to 265 and each later one adds 5, so 19 more give 265 + 95 = 360.
  EXPECT_DOUBLE_EQ(layer->rotationX(), 265);
  driver.stepFrames(19);
  EXPECT_DOUBLE_EQ(layer->rotationX(), 360);
  // The turn is complete after 20 frames, about 667 ms, but the lock stays taken until the
  // transition's end at 1200 ms.
  EXPECT_FALSE(game->changeLock());
  driver.advance(700);
  EXPECT_TRUE(game->changeLock());
}

TEST_F(PageChangerTest, AnUnknownTransitionIsLoggedAndRunsAsNormal) {
  platform::LogCapture log;
  request(qwd::Pages::game_map, "warp");
  EXPECT_DOUBLE_EQ(game->pageLayers()[1]->alpha(), 0);
  EXPECT_TRUE(log.contains("unknown transition \"warp\" runs as normal"));
  driver.advance(600);
  EXPECT_TRUE(game->changeLock());
}

// A shell that records each layer the changer asks it to empty, and empties it.
class RecordingChangerShell : public qwd::PageChangerShell {
 public:
  explicit RecordingChangerShell(std::vector<std::string>& log) : log_(log) {}
  void deleteItem(platform::DisplayObjectContainer& container) override {
    // Logged before the children go, so the entry shows how many there were and whether the layer
    // was still attached.
    log_.push_back("delete " + container.name() + (container.parent() ? " on stage" : " off stage") + " with " +
                   std::to_string(container.numChildren()));
    while (container.numChildren() > 0) container.removeChildAt(0);
  }

 private:
  std::vector<std::string>& log_;
};

class PageChangerShellTest : public testsupport::StageFixture {
 protected:
  std::shared_ptr<platform::Sprite> layer(const std::string& name) {
    auto l = std::make_shared<platform::Sprite>();
    l->setName(name);
    // The one child gives the end step something to empty and accounts for the "with 1" in the
    // log.
    l->addChild(std::make_shared<platform::Sprite>());
    stage->addChild(l);
    return l;
  }

  platform::TweenEngine tweens{loop};
  // Must stand before the shell, which keeps a reference to it.
  std::vector<std::string> log;
  RecordingChangerShell shell{log};
};

TEST_F(PageChangerShellTest, TheEndStepHasTheShellEmptyTheOldLayerBetweenCloserAndDataLoad) {
  qwd::pageChanger::Layers layers{layer("old"), layer("new")};
  // Holds the old layer past its removal from the list, so that its parent and children can still
  // be checked.
  auto old = layers[0];
  qwd::pageChanger changer(shell, layers);
  // The data callback reads the lock at the moment it runs, which shows that the lock is freed
  // before loading starts.
  changer.changeEffect(
      "normal", [&] { log.push_back("close"); }, [&] { log.push_back(changer.changeLock ? "load, free" : "load"); });
  driver.advance(400);
  EXPECT_TRUE(log.empty());
  // 600 ms in total, past the 500 ms end; at 400 ms nothing had been logged.
  driver.advance(200);
  EXPECT_EQ(log, (std::vector<std::string>{"close", "delete old on stage with 1", "load, free"}));
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0]->name(), "new");
  EXPECT_EQ(old->parent(), nullptr);
  EXPECT_EQ(old->numChildren(), 0u);
}

TEST_F(PageChangerShellTest, WithASingleLayerTheEndStepRunsAtOnceAndEmptiesNothing) {
  qwd::pageChanger::Layers layers{layer("only")};
  qwd::pageChanger changer(shell, layers);
  // With no old layer there is nothing to move out, so the callback runs inside this call and no
  // time is advanced. A null closer is accepted.
  changer.changeEffect("left", nullptr, [&] { log.push_back("load"); });
  EXPECT_EQ(log, std::vector<std::string>{"load"});
  EXPECT_EQ(layers[0]->numChildren(), 1u);
}

}  // namespace
