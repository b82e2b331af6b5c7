/*
 * Exercises the entrance page's button menu at two levels. The plain tests call the controller's
 * static rules with tables of inputs and need no display. The fixture tests build a controller on
 * a real page clip, let settingBtn lay the buttons out for a place, then tap them through the
 * stage driver and read the page changes the fake shell recorded. The clip outlives each
 * controller, so what deleteBtn and the destructor leave behind in it matters as much as what
 * settingBtn shows.
 */
#include "view/under/game/gameMenuController.h"

#include <gtest/gtest.h>

#include "models/OfflineFacadeFixture.h"
#include "models/app/PlaceObject.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/StageDriver.h"
#include "support/FakePageShell.h"
#include "support/ShellFixture.h"

namespace {

using qwd::gameMenuController;

// The first button stands at 260 - 60 * (n - 1) and each next one 120 further right. With n = 4
// that is 260 - 180 = 80, then 200, 320 and 440.
TEST(gameMenuControllerRules, ButtonsAreCentredInSlotsOf120) {
  struct Case {
    size_t n;
    std::vector<double> xs;
  };
  for (const Case& c : {Case{1, {260}}, Case{2, {200, 320}}, Case{3, {140, 260, 380}}, Case{4, {80, 200, 320, 440}},
                        Case{5, {20, 140, 260, 380, 500}}}) {
    SCOPED_TRACE(c.n);
    for (size_t i = 0; i < c.n; ++i) EXPECT_DOUBLE_EQ(gameMenuController::buttonX(i, c.n), c.xs[i]) << i;
  }
}

// Buttons 0 and 4 can be pressed in every row. Button 1 is blocked only in an uncleared city,
// while 2 and 3 open only once the place is cleared, whatever its kind.
TEST(gameMenuControllerRules, WhichButtonsCanBePressed) {
  struct Case {
    const char* kind;
    bool cleared;
    std::array<bool, 5> pressable;
  };
  for (const Case& c : {Case{"city", false, {true, false, false, false, true}},
                        Case{"port", false, {true, true, false, false, true}},
                        Case{"road", false, {true, true, false, false, true}},
                        Case{"dungeon", false, {true, true, false, false, true}},
                        Case{"city", true, {true, true, true, true, true}},
                        Case{"dungeon", true, {true, true, true, true, true}}}) {
    SCOPED_TRACE(std::string(c.kind) + (c.cleared ? " cleared" : ""));
    for (int b = 0; b < 5; ++b) EXPECT_EQ(gameMenuController::canPress(b, c.kind, c.cleared), c.pressable[b]) << b;
  }
}

TEST(gameMenuControllerRules, OnlyBaseCampTownAndTavernCarryFlags) {
  // The "open" entry of 3 must reach no button: 0 and 4 still get 0. Button 3 reads 0 here because
  // "bar" itself is 0.
  const std::map<std::string, int> counts = {{"basecamp", 2}, {"city", 1}, {"bar", 0}, {"open", 3}};
  EXPECT_EQ(gameMenuController::flagCount(0, counts), 0);
  EXPECT_EQ(gameMenuController::flagCount(1, counts), 2);
  EXPECT_EQ(gameMenuController::flagCount(2, counts), 1);
  EXPECT_EQ(gameMenuController::flagCount(3, counts), 0);
  EXPECT_EQ(gameMenuController::flagCount(4, counts), 0);
  EXPECT_EQ(gameMenuController::flagCount(3, {}), 0) << "a missing count is 0";
}

// The menu on the entrance page's clip, over the bundled data, with alice in
// the first village: its tavern holds a story event she can play.
class GameMenuTest : public testfacade::OfflineFacadeFixture {
 protected:
  // The library has to be loaded before the page clip can be created by name, and the page has to
  // be on the stage before a tap can reach its buttons.
  void SetUp() override {
    OfflineFacadeFixture::SetUp();
    testsupport::loadBundledLibrary();
    page = platform::Library::instance().createAs<platform::MovieClip>("myGame");
    stage->addChild(page);
    menu = page->childAs<platform::DisplayObjectContainer>("under");
    signIn();
  }
  std::shared_ptr<platform::MovieClip> button(int b) const {
    return menu->childAs<platform::MovieClip>("btn" + std::to_string(b));
  }
  // The order of the button list matters: a button's position comes from its index in the list,
  // not from its own number.
  qwd::PlaceObject place(const std::string& label, std::vector<double> buttons) const {
    qwd::PlaceObject p;
    p.staticID = "A1_P1";
    p.label = label;
    p.top_btn = std::move(buttons);
    return p;
  }
  // Bounds are taken in stage coordinates because the driver taps the stage. The tap is sent
  // whether or not the button is pressable, so blocked and removed buttons can be tried too.
  void press(int b) {
    const auto r = button(b)->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }

  // Must stay declared before the driver, whose initialiser dereferences it: members are
  // initialised in declaration order.
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  platform::StageDriver driver{*stage, loop};
  std::shared_ptr<platform::MovieClip> page;
  std::shared_ptr<platform::DisplayObjectContainer> menu;
  testsupport::FakePageShell shell;
};

TEST_F(GameMenuTest, AnUnclearedTownShowsItsListWithTheBlockedScenesAndTheirFlags) {
  gameMenuController controller(facade.get(), shell);
  gameMenuController::disableBtn(*menu);
  // The last argument is the number of the button shown as current. Button 0 therefore gets the
  // frame "over", and the other pressable one, 4, gets "out".
  controller.settingBtn(menu, place("city", {0, 2, 3, 4}), 0);

  EXPECT_FALSE(button(1)->visible()) << "a button the place does not list stays hidden";
  const std::vector<std::pair<int, std::string>> frames = {{0, "over"}, {2, "block"}, {3, "block"}, {4, "out"}};
  for (size_t i = 0; i < frames.size(); ++i) {
    const auto& [b, frame] = frames[i];
    SCOPED_TRACE(b);
    EXPECT_TRUE(button(b)->visible());
    EXPECT_EQ(button(b)->currentLabel(), frame);
    // The slot is the index in the list: button 2 is second of four, so it stands at 200, not at
    // the 320 its number would give.
    EXPECT_DOUBLE_EQ(button(b)->x(), gameMenuController::buttonX(i, 4));
  }
  ASSERT_TRUE(controller.flagOf(3)) << "the tavern's story event flags the blocked tavern";
  EXPECT_EQ(controller.flagOf(3)->parent(), button(3).get());
  EXPECT_FALSE(controller.flagOf(0));
  EXPECT_FALSE(controller.flagOf(4));

  // The blocked button goes first, so a page change it caused would stand at the head of the
  // recorded calls and break the exact comparison.
  press(3);
  press(0);
  press(4);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{testsupport::pageChange(qwd::Pages::my_game),
                                                   testsupport::pageChange(qwd::Pages::game_map)}))
      << "a blocked button takes no press";
}

TEST_F(GameMenuTest, WithoutPressesTheButtonsOnlyShowTheirFrames) {
  gameMenuController controller(facade.get(), shell);
  // The final false sets the buttons up without press handling. Buttons 1 and 4 are both pressable
  // in a "road", so the empty call list below comes from that argument and not from a block.
  controller.settingBtn(menu, place("road", {0, 1, 4}), 4, false);
  EXPECT_EQ(button(4)->currentLabel(), "over");
  EXPECT_EQ(button(1)->currentLabel(), "out");
  press(1);
  press(4);
  EXPECT_TRUE(shell.calls.empty());
}

TEST_F(GameMenuTest, TakingDownClosesTheFlagsWithTheirAnimationOrAtOnce) {
  gameMenuController controller(facade.get(), shell);
  controller.settingBtn(menu, place("city", {0, 2, 3, 4}), 0);
  auto flag = controller.flagOf(3);
  ASSERT_TRUE(flag);
  // Without an argument the button is hidden at once, but its flag stays attached to it and plays
  // its closing frames as the clock runs.
  controller.deleteBtn();
  EXPECT_FALSE(button(3)->visible());
  EXPECT_EQ(flag->parent(), button(3).get()) << "the flag plays its closing first";
  EXPECT_EQ(flag->currentLabel(), "close");

  // Set up again at once: the new flag shows while the old one closes.
  controller.settingBtn(menu, place("city", {0, 2, 3, 4}), 0);
  auto second = controller.flagOf(3);
  ASSERT_TRUE(second);
  EXPECT_NE(second, flag);
  // Long enough for the old flag to reach its last frame. Only that one may go: the new flag
  // shares the same parent button and must remain.
  driver.advance(2000);
  EXPECT_EQ(flag->parent(), nullptr) << "gone at its last frame";
  EXPECT_EQ(second->parent(), button(3).get());
  EXPECT_EQ(controller.closingFlags(), 0u);

  press(0);
  EXPECT_EQ(shell.calls.size(), 1u) << "the second set-up takes presses";
  // With true the flag is detached within the call, so the parent is already null without
  // advancing the clock.
  controller.deleteBtn(true);
  EXPECT_EQ(second->parent(), nullptr);
  press(0);
  EXPECT_EQ(shell.calls.size(), 1u) << "a taken-down button takes no press";
}

TEST_F(GameMenuTest, AFlagStillClosingGoesWithItsController) {
  // Held outside the block so the flag can still be inspected after the controller is destroyed.
  std::shared_ptr<platform::MovieClip> flag;
  {
    gameMenuController controller(facade.get(), shell);
    controller.settingBtn(menu, place("city", {0, 3}), 0);
    flag = controller.flagOf(3);
    ASSERT_TRUE(flag);
    controller.deleteBtn();
  }
  EXPECT_EQ(flag->parent(), nullptr) << "no flag is left in a page clip for the next visit";
}

TEST_F(GameMenuTest, AListNamingNoButtonChangesNothing) {
  gameMenuController controller(facade.get(), shell);
  gameMenuController::disableBtn(*menu);
  // The valid button 0 comes before the bad 7 in the list, so the check below proves that the
  // whole list is validated before any button is shown.
  EXPECT_THROW(controller.settingBtn(menu, place("city", {0, 7}), 0), platform::Error);
  EXPECT_FALSE(button(0)->visible());
  controller.deleteBtn();  // nothing was set up
}

}  // namespace
