/*
 * Checks the page of characters, which has one panel per area reached and draws the characters of
 * the shown panel. The rule tests call static functions on groups built by hand; the page tests
 * sign in offline, then follow panels, drawn characters and shell calls while moving the driver's
 * clock. Characters arrive some time after the page is ready, so the tests wait for drawn()
 * separately. The panel last shown is kept in TempStore and outlives the page.
 */
#include "view/under/etc/story.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Place.h"
#include "platform/display/TextField.h"
#include "utils/slideBar.h"
#include "view/under/etc/EtcFixture.h"

namespace {

using qwd::AppearanceGroup;
using qwd::story;

// Each ID becomes an appearance with nothing but its staticID set. An empty list is enough for the
// rules that look only at num and clear.
AppearanceGroup group(double num, bool clear, std::vector<std::string> who) {
  AppearanceGroup g;
  g.num = num;
  g.clear = clear;
  for (auto& id : who) {
    AppearanceGroup::Appearance a;
    a.staticID = id;
    g.array.push_back(a);
  }
  return g;
}

TEST(StoryRules, GroupsDrawFromTheHighestNumDownAndOnlyThePlayedOrTheNamedTwoShowInFull) {
  std::vector<AppearanceGroup> groups;
  // The numbers are shuffled and mix one and two digits: compared as text they would run 9, 2, 11,
  // 10, 1, 0 from the top down.
  for (double n : {0, 9, 10, 2, 11, 1}) groups.push_back(group(n, false, {}));
  std::vector<double> order;
  for (const auto& g : story::drawingOrder(groups)) order.push_back(g.num);
  EXPECT_EQ(order, (std::vector<double>{11, 10, 9, 2, 1, 0})) << "9 lies above 10, group 0 on top";

  // Either condition is enough: a cleared group shows anyone in full, and the two named characters
  // show in full even in a group that isn't cleared.
  EXPECT_TRUE(story::shownInFull(group(0, true, {}), "beletto"));
  EXPECT_FALSE(story::shownInFull(group(0, false, {}), "beletto"));
  EXPECT_TRUE(story::shownInFull(group(0, false, {}), story::NESTERU));
  EXPECT_TRUE(story::shownInFull(group(0, false, {}), story::RADIOS));
}

class StoryPageTest : public testetc::EtcFixture {
 protected:
  // Ready means that the panels can be read; the characters on them may still be loading.
  story& openPage() {
    shell.calls.clear();
    auto& p = open<story>("storyPage");
    EXPECT_TRUE(until([&] { return p.ready(); }));
    return p;
  }
  // Closes the page and detaches its clip so that the same test can open a second one. What
  // TempStore holds is left as it is.
  void leave() {
    page->endVisit();
    page->closeContents();
    page.reset();
    clip->removeFromParent();
  }
  // The areas whose characters are drawn, by panel.
  std::set<size_t> panelsDrawn(const story& p) {
    // Collecting into a set drops repeats, so comparing with {2} says both that panel 2 has
    // characters and that no other panel has.
    std::set<size_t> out;
    for (const auto& d : p.drawn()) out.insert(d.panel);
    return out;
  }
  // A player who has cleared every place of the master data.
  static platform::Record everythingCleared() {
    std::map<std::string, platform::Value::List> byArea;
    for (const auto& place : qwd::Place::instances()) {
      const std::string id(place->staticID.view());
      // The area is the part of the place ID before the first underscore: "X_1" goes under "X". An
      // ID without one is its own area, since substr() then takes the whole text.
      byArea[id.substr(0, id.find('_'))].push_back(platform::Record{{"placeSID", id}, {"cleared", 1}, {"missionNum", 0}});
    }
    platform::Value::List areas;
    for (auto& [area, places] : byArea)
      areas.push_back(platform::Record{{"areaSID", area}, {"visited", 1}, {"places", places}, {"routes", platform::Value::List{}}});
    return {{"situation", platform::Record{{"areas", areas}, {"storyEvents", platform::Record{}}}}};
  }
};

TEST_F(StoryPageTest, ANewPlayerSeesTheFirstAreaWithItsCharactersBlackButTheNamedTwo) {
  signInOffline();
  auto& page = openPage();
  EXPECT_EQ(driver.text("storyPage.title"), "登場人物");
  ASSERT_EQ(page.panels().size(), 1u);
  EXPECT_EQ(page.panels()[0]->childAs<platform::TextField>("num")->text(), "1");
  EXPECT_EQ(page.panels()[0]->childAs<platform::TextField>("area_name")->text(), facade->areaArray[0].name_id);
  // With a single panel there is nowhere to move, so both buttons are hidden.
  EXPECT_FALSE(page.bar()->nextBtn()->visible());
  EXPECT_FALSE(page.bar()->prevBtn()->visible());
  ASSERT_TRUE(until([&] { return !page.drawn().empty(); }, 3000)) << "the starting panel loads at once";
  // The loop alone would pass if only one kind of character were drawn; the two flags prove that
  // both a black one and Radios were seen.
  bool sawBlack = false, sawRadios = false;
  for (const auto& d : page.drawn()) {
    const bool named = d.staticID == story::RADIOS || d.staticID == story::NESTERU;
    EXPECT_EQ(d.full, named) << d.staticID << ": nothing is played yet";
    // A black character is a clip with a changed colour transform, and it takes no mouse input
    // either, so a tap can't open its profile.
    EXPECT_EQ(d.clip->colorTransform().isIdentity(), d.full);
    EXPECT_EQ(d.clip->mouseEnabled(), d.full);
    sawBlack = sawBlack || !d.full;
    sawRadios = sawRadios || d.staticID == story::RADIOS;
  }
  EXPECT_TRUE(sawRadios);
  EXPECT_TRUE(sawBlack);
  // The characters fade in over a second.
  EXPECT_LT(page.drawn()[0].clip->alpha(), 1);
  driver.advance(1100);
  EXPECT_DOUBLE_EQ(page.drawn()[0].clip->alpha(), 1);

  // The profile of Radios, with both menus out, and back.
  for (const auto& d : page.drawn())
    if (d.staticID == story::RADIOS) {
      tapOn(d.clip);
      // One tap is enough; going on could tap another clip of the same character with the profile
      // already open.
      break;
    }
  ASSERT_TRUE(page.profile());
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"outUpMenu", "outUnderMenu"}));
  EXPECT_EQ(page.profile()->childAs<platform::TextField>("name_id")->text(), "ラディオス");
  EXPECT_FALSE(page.profile()->childAs<platform::TextField>("prof")->text().empty());
  shell.calls.clear();
  driver.tap("storyPage.storyProfMc.btn");
  EXPECT_FALSE(page.profile());
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"inUpMenu", "inUnderMenu"}));
  driver.tap("storyPage.prevBtn");
  EXPECT_EQ(shell.calls.back(), testsupport::pageChange(qwd::Pages::info, qwd::Transition::right));
}

TEST_F(StoryPageTest, TwoFastMovesEndWithTheShownPanelsOwnCharactersAndTheNextVisitStartsThere) {
  signInOffline(everythingCleared());
  // The area array has to follow the new player's record before the page builds its panels from
  // it.
  facade->updateAreaArray();
  auto& page = openPage();
  // Two moves from panel 0 end on panel 2, so at least three panels are needed.
  ASSERT_GE(page.panels().size(), 3u);
  ASSERT_TRUE(until([&] { return !page.drawn().empty(); }, 3000));
  EXPECT_EQ(panelsDrawn(page), (std::set<size_t>{0}));

  tapOn(page.bar()->nextBtn());
  // The second move comes 400 ms after the first, before the characters of panel 1 are drawn. The
  // stored number is already 2 at once, without waiting for any loading.
  driver.advance(400);
  tapOn(page.bar()->nextBtn());
  EXPECT_EQ(qwd::TempStore::appData.get("etc")["story_num"], platform::Value(2));
  driver.advance(1000);
  EXPECT_EQ(panelsDrawn(page), (std::set<size_t>{0})) << "the first move's load found the player gone on";
  ASSERT_TRUE(until([&] { return panelsDrawn(page) == std::set<size_t>{2}; }, 3000));
  const auto drawnOn2 = page.drawn().size();
  // Leaves time for a late load to add its characters a second time; the count must stay the same.
  driver.advance(2000);
  EXPECT_EQ(page.drawn().size(), drawnOn2) << "one panel's characters, once";

  leave();
  auto& again = openPage();
  EXPECT_EQ(again.bar()->pcount(), 2);
  // The limit is 500 ms here instead of 3000, so a delay like the one after a move would fail the
  // test.
  ASSERT_TRUE(until([&] { return !again.drawn().empty(); }, 500)) << "no pause on the starting panel";
  EXPECT_EQ(panelsDrawn(again), (std::set<size_t>{2}));
}

}  // namespace
