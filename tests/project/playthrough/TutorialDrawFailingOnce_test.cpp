#include <gtest/gtest.h>

#include "Playthrough.h"

namespace playthrough {
namespace {

// A new player whose tutorial draw fails once: the draw-result view shows
// the retry dialog, and its tap draws again; the draw is granted once.
const Step kTutorialDrawFailingOnce[] = {
    {"to the tutorial", [](Playthrough& t) {
       t.launchToTitle();
       signUpToTheTutorial(t, "じろう");
     }},
    {"tutorial with the draw failing once", [](Playthrough& t) {
       const size_t before = t.server->calls().size();
       t.server->faults().set(devserver::FaultSwitch::Kind::Empty5xx, "card/evolve2", 1);
       t.playTutorial();
       t.reach("myGame");
       EXPECT_GE(t.tutorialPlay.retries, 1) << "the failed draw showed the retry dialog";
       int granted = 0;
       const auto calls = t.server->calls();
       for (size_t i = before; i < calls.size(); ++i) granted += calls[i].path == "card/evolve2" && calls[i].outcome == "ok";
       EXPECT_EQ(granted, 1);
     }},
};

TEST_P(OnlinePlaythrough, TutorialDrawFailingOnce) { walk(join(kTutorialDrawFailingOnce)); }

}  // namespace
}  // namespace playthrough
