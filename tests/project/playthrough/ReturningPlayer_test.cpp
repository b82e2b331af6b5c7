#include <gtest/gtest.h>

#include "Playthrough.h"
#include "models/dynamics/Me.h"

namespace playthrough {
namespace {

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

TEST_P(OnlinePlaythrough, ReturningPlayer) { walk(join(kReturningPlayer)); }

}  // namespace
}  // namespace playthrough
