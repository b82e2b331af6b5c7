#include <gtest/gtest.h>

#include "Playthrough.h"
#include "models/dynamics/Me.h"
#include "platform/display/TextField.h"

namespace playthrough {
namespace {

// The area map, opened from the entrance's place menu: the player walks a
// route, crosses into the next area with its intro and starts his first
// quest there.
const Step kAreaMap[] = {
    {"title", [](Playthrough& t) { t.launchToTitle(); }},
    {"a new player", [](Playthrough& t) { signUpAndPlayTheTutorial(t, "じろう"); }},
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
       // The map's position save ends before the next road signs in anew;
       // the page closed twice (by the quest start, then by the page change)
       // sends it once.
       const auto saves = [&] { return okCalls(t, "story/setCurrentPosition").size(); };
       const size_t before = saves();
       t.tapOn(t.dialogButton("btn0"));
       t.reach("gameDungeonsPage");
       if (!t.server) return;
       t.loop.runUntil([&] { t.driver.advance(10); return saves() > before && !t.game->disableLoading; }, 3000);
       t.play(2000);
       EXPECT_EQ(saves(), before + 1) << "the quest start saves the position once";
     }},
};

TEST_P(Playthrough, TheAreaMap) { walk(join(kAreaMap)); }

}  // namespace
}  // namespace playthrough
