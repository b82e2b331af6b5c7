// The area map page and its route navigator on a real stage, offline (the
// facade applies every change locally), driven on the manual clock.
#include "view/under/game/game_map.h"

#include <gtest/gtest.h>

#include "MapPageFixture.h"
#include "models/OfflineFacadeFixture.h"
#include "models/TempStore.h"
#include "support/ShellFixture.h"
#include "support/StandIn.h"
#include "utils/areaIntro.h"
#include "utils/worldMapLayout.h"

namespace {

using platform::Record;
using platform::Value;
using testfacade::areaState;
using testfacade::placeState;
using testfacade::routeState;
using testfacade::situation;

// Builds the value for the "position" key of a sign-in: an area and one of its places. The place
// need not lie on an opened route, which one test uses to see where the page puts the player
// instead.
Record at(const std::string& area, const std::string& place) {
  return Record{{"areaSID", area}, {"placeSID", place}};
}

class GameMapTest : public testgame::MapPageFixture<testfacade::OfflineFacadeFixture> {
 protected:
  // The base set-up comes first, then the library load, and the page clip last, so that each test
  // begins with a page clip on the stage and no page yet. A test makes the page itself, through
  // open() or by hand when it must act before the set-up has ended.
  void SetUp() override {
    OfflineFacadeFixture::SetUp();
    testsupport::loadBundledLibrary();
    putClip("gameMapPage");
  }
  void TearDown() override {
    // A test may have closed the page or dropped it already, so the pointer is checked, and
    // closeContents() must bear a second run. The page closes while its clip, shell and facade
    // still exist, since it was built on all three.
    if (page) page->closeContents();
    page.reset();
    // TempStore holds class-wide state. Without this reset a value such as iPhoneIsNewerThan4s,
    // set by the fog test, would reach the tests that run after it.
    qwd::TempStore::resetClassState();
    OfflineFacadeFixture::TearDown();
  }

  // Signs in with `changes` and opens the page; waits for the set-up.
  void open(const Record& changes) {
    // The order matters: the player is signed in, the facade updated from that state, and only
    // then is the page built on the facade.
    signIn(changes);
    facade->update();
    page = std::make_unique<qwd::game_map>(clip, facade.get(), shell);
    page->openContents();
    settle();
  }
  // Lets the clock run until the page is ready again and the camera has come to rest.
  void settle(int64_t limitMs = 30000) {
    // An ASSERT in a helper returns from the helper alone. After a time-out here the calling test
    // still runs on, so later failures in it may only be consequences of this one.
    ASSERT_TRUE(loop.runUntil(
        [&] {
          // The condition itself moves the clock, 100 ms each time it is asked. Without that no
          // tween or timer would get any further and the wait could only time out.
          driver.advance(100);
          // `block` reads the opposite way to blocked(): it is false while input is held back and
          // true once the page is ready. The navigator and the map tween are asked for as well,
          // because readiness alone does not mean that the camera rests.
          return page->block && page->navigator() && !tweens.isTweening(*clip->child("map"));
        },
        limitMs));
    // Two more seconds let shorter effects finish after the camera has stopped, so that tests can
    // compare end values, such as the party's alpha of 1, exactly.
    driver.advance(2000);
  }
  // Reads the player model and not the page, so a test that uses it proves that a move was
  // recorded and not merely drawn.
  std::string placeSID() const { return qwd::Me::my->position().placeSID; }
  std::string panelTitle() { return nav().panel()->childAs<platform::TextField>("btn.title")->text(); }
};

// Area A1: R1 = P1 P2 P3, R2 = P3 P4 P5, R3 = P5 P6 (on to A2).
Value a1(Value::List routes, Value::List places, bool visited = true) {
  return areaState("A1", visited, std::move(routes), std::move(places));
}

// Builds the page by hand because open() would settle at once, and the first press has to fall
// between openContents() and the end of the set-up.
TEST_F(GameMapTest, ThePlaceMenuShowsOnEntryAndTakesPressesOnceThePlaceIsShown) {
  signIn({{"position", at("A1", "A1_P1")},
          {"situation", situation({a1({routeState("A1_R1", true)}, {placeState("A1_P1", true)})})}});
  page = std::make_unique<qwd::game_map>(clip, facade.get(), shell);
  page->openContents();
  auto button = [&](int b) { return clip->childAs<platform::MovieClip>("under.btn" + std::to_string(b)); };
  // The village lists all five; the map is the scene shown.
  for (int b = 0; b < 5; ++b) {
    EXPECT_TRUE(button(b)->visible()) << b;
    EXPECT_EQ(button(b)->currentLabel(), b == 4 ? "over" : "out") << b;
  }
  auto press = [&](int b) {
    // The event goes straight to the button, without a hit test on the stage. A hidden button can
    // therefore be pressed too, which the check after closing needs.
    platform::PointerEvent down(platform::PointerEvent::MOUSE_DOWN, true, 0, 0, true);
    button(b)->dispatchEvent(down);
  };
  press(0);
  EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), testsupport::pageChange(qwd::Pages::my_game)), 0)
      << "no press before the navigator shows the place";
  settle();
  press(0);
  // Exactly one page change in the whole list of calls: the press after settling worked, and the
  // early one was dropped, not queued for later.
  EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), testsupport::pageChange(qwd::Pages::my_game)), 1);
  page->closeContents();
  for (int b = 0; b < 5; ++b) EXPECT_FALSE(button(b)->visible()) << "the page clip is shown again later: " << b;
  // The buttons are hidden by now, but this press still reaches the clip. No page change may
  // follow, so a closed page must not react through a clip that lives longer than it does.
  press(1);
  EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), testsupport::pageChange(qwd::Pages::game_basecamp)), 0);
}

TEST_F(GameMapTest, EntryBlocksInputUntilTheSetUpAndThenShowsTheTiltedMap) {
  signIn({{"position", at("A1", "A1_P1")},
          {"situation", situation({a1({routeState("A1_R1", true)}, {placeState("A1_P1", true)})})}});
  page = std::make_unique<qwd::game_map>(clip, facade.get(), shell);
  page->openContents();
  EXPECT_TRUE(page->blocked());
  // Both checks describe the same state, input held back, because `block` is true only when the
  // page is ready.
  EXPECT_FALSE(page->block);
  settle();
  EXPECT_FALSE(page->blocked());
  EXPECT_EQ(clip->childAs<platform::TextField>("title")->text(), "-ダズィー平原-");
  EXPECT_EQ(clip->childAs<platform::TextField>("under.updownBtn.title")->text(), qwd::game_map::WORLD_MAP);
  EXPECT_EQ(page->routeLines().size(), 3u) << "one shape per route, opened or not";
  // One picture for each of the two cells of the party's row, whose positions are checked at the
  // end.
  EXPECT_EQ(page->thumbs().size(), 2u);
  EXPECT_EQ(page->fog().size(), 4u) << "four still clips on this device class";
  auto map = clip->child("map");
  EXPECT_EQ(map->rotationX(), 65);
  EXPECT_EQ(map->z(), 5000);
  // The camera moves the map, not the place: map x is 300 less the place's x, so 300 − 120 = 180
  // brings A1_P1 to column 300.
  EXPECT_EQ(map->x(), 300 - 120);  // A1_P1 stands at x 120
  EXPECT_EQ(shell.calls.front(), "changeSound bgm_area_duzi");
  EXPECT_EQ(panelTitle(), "ダズィー村");
  EXPECT_FALSE(clip->child("colosseo")->visible());
  EXPECT_EQ(qwd::TempStore::back_images_num, 0);
  // The party stands on the place, faded in, one row of two cells 90 px
  // apart, upright on the tilted map.
  const auto& thumbs = page->thumbs();
  for (const auto& t : thumbs) {
    EXPECT_EQ(t->alpha(), 1);
    EXPECT_EQ(t->z(), 100);
    EXPECT_EQ(t->rotationX(), -90);
  }
  EXPECT_EQ(thumbs[1]->x() - thumbs[0]->x(), 90);
  // Worked through: the first cell stands at 120 − 45 − 40 = 35 and the second at 125. With cells
  // 80 wide the row runs from 35 to 205, and its middle is 120.
  EXPECT_EQ(thumbs[0]->x() + 90 / 2.0 + 80 / 2.0, 120) << "centred on A1_P1";
}

// Only P1 is cleared and only R1 opened, which gives all the cases in one set-up: a cleared end, a
// cleared neighbour, neither, and a route that draws no line.
TEST_F(GameMapTest, ASegmentIsSolidWhenEitherEndIsClearedAndAnUnopenedRouteShowsOnlyItsFirstMarker) {
  open({{"position", at("A1", "A1_P1")},
        {"situation", situation({a1({routeState("A1_R1", true)}, {placeState("A1_P1", true)})})}});
  const auto& lines = page->routeLines()[0]->graphics().ops();
  std::vector<double> alphas;
  for (const auto& op : lines)
    if (op.kind == platform::Graphics::Op::Kind::Line) alphas.push_back(op.line.alpha);
  // Pen at P1; to P1 (cleared), to P2 (the one before cleared), to P3 (neither).
  ASSERT_EQ(alphas.size(), 3u);
  EXPECT_EQ(alphas[0], 1);
  EXPECT_EQ(alphas[1], 1);
  EXPECT_EQ(alphas[2], 0.5);
  for (const auto& op : lines) {
    if (op.kind == platform::Graphics::Op::Kind::Line) {
      EXPECT_EQ(op.line.thickness, qwd::game_map::LINE_WIDTH);
    }
  }
  EXPECT_TRUE(page->routeLines()[1]->graphics().ops().empty()) << "R2 is not opened";
}

// The next button needs the place ahead, or the one the player stands on, to be cleared. P2 can be
// entered because P1 is cleared; from P2 the way on is shut, since neither P2 nor P3 is. The way
// back stays open.
TEST_F(GameMapTest, MovesFollowTheClearedPlacesAndAreRecordedInMemoryOnly) {
  open({{"position", at("A1", "A1_P1")},
        {"situation",
         situation({a1({routeState("A1_R1", true)}, {placeState("A1_P1", true), placeState("A1_P2", false)})})}});
  EXPECT_FALSE(nav().prevButton()->visible());
  ASSERT_TRUE(nav().nextButton()->visible());
  tapOn(nav().nextButton());
  settle();
  EXPECT_EQ(placeSID(), "A1_P2");
  EXPECT_EQ(panelTitle(), "ダズィー街道");
  EXPECT_FALSE(nav().nextButton()->visible()) << "P2 is the first uncleared place and P3 is not cleared";
  EXPECT_TRUE(nav().prevButton()->visible());
  EXPECT_EQ(nav().panel()->childAs<platform::TextField>("st")->text(), "3");
  tapOn(nav().prevButton());
  settle();
  EXPECT_EQ(placeSID(), "A1_P1");
  // Going back moves the camera too: the map stands at 180 again, as on entry.
  EXPECT_EQ(clip->child("map")->x(), 300 - 120);
}

// P3 is both the last place of R1 and the first of R2. Both routes are opened, so the same place
// can be shown in two ways, and the branch button changes the route without moving the player.
TEST_F(GameMapTest, AtTheJunctionThePlayerStandsOnTheLaterRouteAndTheBranchButtonSwitches) {
  open({{"position", at("A1", "A1_P3")},
        {"situation", situation({a1({routeState("A1_R1", true), routeState("A1_R2", true)},
                                    {placeState("A1_P1", true), placeState("A1_P2", true), placeState("A1_P3", true)})})}});
  ASSERT_TRUE(nav().navigation());
  // Routes and places count from 0: route 1 is R2, and pcount 0 is P3 as its first place. After
  // the switch the same P3 is place 2 of route 0.
  EXPECT_EQ(nav().navigation()->route_num(), 1u);
  EXPECT_EQ(nav().navigation()->pcount(), 0u);
  EXPECT_FALSE(nav().prevButton()->visible());
  auto branch = clip->child("under.routeBtn");
  ASSERT_TRUE(branch->visible());
  tapOn(branch);
  EXPECT_EQ(nav().navigation()->route_num(), 0u);
  EXPECT_EQ(nav().navigation()->pcount(), 2u);
  // On R1 the junction is the end, so only the way back is offered; on R2 it was the head, with
  // nothing behind it.
  EXPECT_FALSE(nav().nextButton()->visible());
  EXPECT_TRUE(nav().prevButton()->visible());
  EXPECT_EQ(nav().routeMarkers().size(), 3u);
  tapOn(branch);
  EXPECT_EQ(nav().navigation()->route_num(), 1u);
}

// P5 belongs to R2 and R3, and neither is opened here. The page falls back to the first place of
// R1 and writes that into the player's position, so the stored position and the panel agree.
TEST_F(GameMapTest, APlaceOnNoOpenedRouteShowsTheFirstOpenedRoute) {
  open({{"position", at("A1", "A1_P5")},
        {"situation", situation({a1({routeState("A1_R1", true)}, {placeState("A1_P1", true)})})}});
  EXPECT_EQ(placeSID(), "A1_P1");
  EXPECT_EQ(panelTitle(), "ダズィー村");
}

TEST_F(GameMapTest, ALinkIntoAnUnvisitedAreaPlaysItsIntroAndLandsOnTheLinkedRoute) {
  open({{"position", at("A1", "A1_P6")},
        {"situation",
         situation({a1({routeState("A1_R1", true), routeState("A1_R2", true), routeState("A1_R3", true)},
                       {placeState("A1_P5", true), placeState("A1_P6", true)}),
                    areaState("A2", false, {routeState("A2_R1", true)}, {})})}});
  // P6 ends R3 and carries the link to A2. A2 is given as not visited, and that is what brings the
  // intro.
  auto link = nav().areaLinkButton();
  ASSERT_TRUE(link);
  EXPECT_EQ(link->childAs<platform::MovieClip>("title")->currentLabel(), "next");
  EXPECT_EQ(link->childAs<platform::TextField>("btn.title")->text(), "マルタ高原");
  tapOn(link);
  // Steps of 10 ms catch the intro within 10 ms of its appearance, so the start time read below is
  // close enough for the half-second margins of the later checks.
  ASSERT_TRUE(loop.runUntil([&] { driver.advance(10); return page->intro().has_value(); }, 5000));
  EXPECT_TRUE(qwd::Me::my->hasAreaBeenVisited("A2"));
  EXPECT_EQ(page->currentArea(), 1u);
  EXPECT_EQ(clip->childAs<platform::TextField>("title")->text(), "-マルタ高原-");
  EXPECT_EQ(clip->child("under.updownBtn")->alpha(), 0);
  // Three pictures: black to 1, 1 to 2, 2 to 3, five seconds each.
  ASSERT_TRUE(page->introSlide());
  // Four slides for three pictures, because the black one before the first counts as slide 0.
  EXPECT_EQ(page->intro()->slides(), 4u);
  const int64_t start = clock.nowMs();
  while (clock.nowMs() - start < 10500) driver.advance(100);
  EXPECT_TRUE(page->introSlide()) << "on the last picture";
  // At 10.5 s two changes of 5 s are over and the third, from slide 2 to slide 3, has run for half
  // a second. It ends at 15 s, so at 15.5 s the slide must be gone.
  EXPECT_EQ(page->intro()->to(), 3u);
  while (clock.nowMs() - start < 15500) driver.advance(100);
  EXPECT_FALSE(page->introSlide());
  settle();
  EXPECT_EQ(clip->child("under.updownBtn")->alpha(), 1);
  EXPECT_EQ(placeSID(), "A2_P1");
  EXPECT_EQ(panelTitle(), "マルタ山道");
  EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "inUnderMenuWithSoundReset"), shell.calls.end());

  // The link back at A2_P1 (uncleared road with a prev link): no intro.
  link = nav().areaLinkButton();
  ASSERT_TRUE(link);
  // The button is asked for again after the move, as the earlier pointer was to A1's link. This
  // one leads back, hence "prev".
  EXPECT_EQ(link->childAs<platform::MovieClip>("title")->currentLabel(), "prev");
  tapOn(link);
  driver.advance(100);
  EXPECT_FALSE(page->introSlide());
  settle();
  // The way back ends on P6, the place whose link leads to A2, and not on the first place of A1.
  EXPECT_EQ(placeSID(), "A1_P6");
}

// The same crossing as in the test before, but with no pictures to play. The visit must not depend
// on the intro having run.
TEST_F(GameMapTest, AnAreaWithoutIntroPicturesOpensWithoutAnIntro) {
  signIn({{"position", at("A1", "A1_P6")},
          {"situation",
           situation({a1({routeState("A1_R3", true)}, {placeState("A1_P5", true), placeState("A1_P6", true)}),
                      areaState("A2", false, {routeState("A2_R1", true)}, {})})}});
  facade->update();
  // Index 1 is A2. Its slides are emptied after update() and before the page is built, so the page
  // never gets to see them.
  facade->areaArray[1].slides.clear();
  page = std::make_unique<qwd::game_map>(clip, facade.get(), shell);
  page->openContents();
  settle();
  ASSERT_TRUE(nav().areaLinkButton());
  tapOn(nav().areaLinkButton());
  settle();
  EXPECT_FALSE(page->intro());
  EXPECT_TRUE(qwd::Me::my->hasAreaBeenVisited("A2")) << "the first visit is recorded all the same";
  EXPECT_EQ(page->currentArea(), 1u);
  EXPECT_EQ(placeSID(), "A2_P1");
}

// The counterpart of A2_P1 above, an uncleared road that does offer its link back. A town in the
// same position must be cleared first.
TEST_F(GameMapTest, AnUnclearedTownAtARouteHeadOffersNoAreaLink) {
  open({{"position", at("A6", "A6_P1")},
        {"situation", situation({areaState("A6", true, {routeState("A6_R1", true)}, {placeState("A6_P1", false)}),
                                 areaState("A5", true, {routeState("A5_R2", true)}, {})})}});
  EXPECT_EQ(panelTitle(), "ビアンテ");
  EXPECT_FALSE(nav().areaLinkButton()) << "an uncleared city at the link offers no way back";
  EXPECT_FALSE(nav().panel()->findChild("clear")) << "the town panel";
}

TEST_F(GameMapTest, TheWorldMapStartsOnTheCurrentQuadrantAndItsDragStopsAtTheBounds) {
  open({{"position", at("A1", "A1_P1")},
        {"situation", situation({a1({routeState("A1_R1", true, true)}, {placeState("A1_P1", true)}),
                                 areaState("A2", true, {routeState("A2_R1", true, true)},
                                           {placeState("A2_P1", true), placeState("A2_P2", true),
                                            placeState("A2_P3", true)})})}});
  tapOn(clip->child("under.updownBtn"));
  ASSERT_TRUE(page->worldMap());
  // Input is held back again while the world map fades in. The checks up to the wait below see the
  // state before that fade.
  EXPECT_FALSE(page->block);
  EXPECT_EQ(clip->childAs<platform::TextField>("under.updownBtn.title")->text(), qwd::game_map::AREA_MAP);
  EXPECT_FALSE(nav().panel()->visible());
  auto world = page->worldMap();
  // A1 lies in the top left quadrant, so the world map starts unshifted.
  EXPECT_EQ(world->x(), 0);
  EXPECT_EQ(world->y(), 0);
  ASSERT_EQ(page->areaButtons().size(), 2u) << "the current area and A2, which has a cleared route";
  EXPECT_EQ(std::dynamic_pointer_cast<platform::MovieClip>(page->areaButtons()[0])->currentLabel(), "now");
  EXPECT_EQ(std::dynamic_pointer_cast<platform::MovieClip>(page->areaButtons()[1])->currentLabel(), "on");
  auto base = world->childAs<platform::DisplayObjectContainer>("base");
  EXPECT_EQ(base->numChildren(), 1u) << "only the current quadrant before the fade-in";
  // `block` turning true marks the end of the fade-in. By then the other three quadrants have
  // joined the first, and the area map's shapes are gone.
  ASSERT_TRUE(loop.runUntil([&] { driver.advance(100); return page->block; }, 5000));
  EXPECT_EQ(base->numChildren(), 4u);
  EXPECT_TRUE(page->routeLines().empty()) << "the area map is cleared under the world map";

  // A drag stops at the bounds; the pointer leaving the world map ends it.
  driver.pressAt(300, 400);
  // Moving by +10 on both axes would pull the map's edge into view, so x and y stay at 0, their
  // upper bound.
  driver.moveTo(310, 410);
  EXPECT_EQ(world->x(), 0);
  EXPECT_EQ(world->y(), 0);
  // From the press at 300, 400 this asks for −3300 and −3400; the map stops at its lower bounds of
  // −1200 and −840.
  driver.moveTo(-3000, -3000);
  EXPECT_EQ(world->x(), -1200);
  EXPECT_EQ(world->y(), -840);
  driver.release();
  driver.pressAt(300, 400);
  driver.moveTo(310, 420);
  // A new drag counts from where the map stands at the press: −1200 + 10 = −1190 and −840 + 20 =
  // −820. The distance lost beyond the bound in the first drag is not carried over.
  EXPECT_EQ(world->x(), -1190);
  EXPECT_EQ(world->y(), -820);
  driver.release();
  driver.moveTo(400, 500);
  EXPECT_EQ(world->x(), -1190) << "a release ends the drag";

  // Back to the area map.
  tapOn(clip->child("under.updownBtn"));
  // The world map is dropped in the tap itself, whereas the area map needs the usual settling
  // before it is tilted and ready.
  EXPECT_FALSE(page->worldMap());
  settle();
  EXPECT_EQ(clip->child("map")->rotationX(), 65);
  EXPECT_FALSE(page->blocked());
}

TEST_F(GameMapTest, ChoosingAnAreaOnTheWorldMapSetsItsMap) {
  open({{"position", at("A1", "A1_P1")},
        {"situation", situation({a1({routeState("A1_R1", true, true)}, {placeState("A1_P1", true)}),
                                 areaState("A2", true, {routeState("A2_R1", true, true)},
                                           {placeState("A2_P1", true), placeState("A2_P2", true),
                                            placeState("A2_P3", true)})})}});
  tapOn(clip->child("under.updownBtn"));
  ASSERT_TRUE(loop.runUntil([&] { driver.advance(100); return page->block; }, 5000));
  // Button 0 is the current area, button 1 is A2. The wait above matters, since input is held back
  // until the fade-in is over.
  auto button = page->areaButtons()[1];
  // The click is dispatched on the button directly, so the test does not depend on where on the
  // stage the button stands.
  button->dispatchEvent(*std::make_shared<platform::Event>(platform::PointerEvent::CLICK, true));
  settle();
  EXPECT_EQ(page->currentArea(), 1u);
  // The player lands on the first place of the chosen area, although its second and third places
  // are cleared as well.
  EXPECT_EQ(placeSID(), "A2_P1");
  EXPECT_EQ(clip->childAs<platform::TextField>("title")->text(), "-マルタ高原-");
}

TEST_F(GameMapTest, ClosingSavesThePositionAndLeavesNothingBehind) {
  open({{"position", at("A1", "A1_P1")},
        {"situation", situation({a1({routeState("A1_R1", true)}, {placeState("A1_P1", true)})})}});
  // Counted while the page is open, to show below that closing takes the page's own additions off
  // a clip that itself remains.
  const size_t before = clip->numChildren();
  page->closeContents();
  EXPECT_TRUE(page->routeLines().empty());
  EXPECT_TRUE(page->thumbs().empty());
  EXPECT_TRUE(nav().torn());
  EXPECT_LT(clip->numChildren(), before);
  EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "hideLoading"), shell.calls.end());
  // This call need not come within closeContents(), so the clock runs on for up to 5 s until it is
  // the latest one.
  ASSERT_TRUE(loop.runUntil([&] { driver.advance(10); return shell.calls.back() == "showLoading"; }, 5000));
  // A second run finds nothing to remove and sends nothing.
  page->closeContents();
  // Destroys the page here, after two closings. TearDown() then finds an empty pointer and does
  // not close it a third time.
  page.reset();
}

TEST_F(GameMapTest, TheDriftingFogOfTheNewerDevices) {
  // Must be set before the page opens, because the set-up decides on the fog: eight drifting clips
  // here against four still ones by default. TearDown() resets the flag.
  qwd::TempStore::iPhoneIsNewerThan4s = true;
  open({{"position", at("A1", "A1_P1")},
        {"situation", situation({a1({routeState("A1_R1", true)}, {placeState("A1_P1", true)})})}});
  ASSERT_EQ(page->fog().size(), 8u);
  const double x0 = page->fog()[0]->x();
  driver.advance(20000);
  EXPECT_GT(page->fog()[0]->x(), x0);
}

}  // namespace
