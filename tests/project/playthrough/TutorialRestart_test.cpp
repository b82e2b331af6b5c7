#include <gtest/gtest.h>

#include "Playthrough.h"
#include "models/dynamics/Me.h"

namespace playthrough {
namespace {

// The entrance's leader picture: the composed layers in its holder.
size_t leaderPictureLayers(Playthrough& t) {
  auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(t.onPage("top_thum.thum.img"));
  if (!holder || holder->numChildren() == 0) return 0;
  auto clip = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(holder->getChildAt(holder->numChildren() - 1));
  return clip ? clip->numChildren() : 0;
}

// A new player who leaves the game in the tutorial after its draw and starts
// it again: the tutorial plays from its start, its draw shows the card the
// first run drew without promoting the leader again, and the entrance shows
// that leader's picture.
const Step kTutorialRestart[] = {
    {"an earlier run left after the tutorial's draw", [](Playthrough& t) {
       t.launchToTitle();
       signUpToTheTutorial(t, "じろう");
       t.playTutorial(3);
       ASSERT_EQ(t.page(), "tutorialPage");
       ASSERT_EQ(okCalls(t, "card/evolve2").size(), 1u) << "the draw promoted the leader";
       t.game->removeFromParent();
       t.game.reset();
       qwd::Me::my.reset();
     }},
    {"the tutorial again", [](Playthrough& t) {
       t.launchToTitle();
       t.tap("btn0");
       t.reach("lightingPage");
       t.tap("btn0");
       t.reach("tutorialPage");
       t.playTutorial();
       t.reach("myGame");
       EXPECT_EQ(okCalls(t, "card/evolve2").size(), 1u) << "the leader is not promoted twice";
     }},
    {"the leader's picture at the entrance", [](Playthrough& t) {
       t.play(2000);
       EXPECT_GE(leaderPictureLayers(t), 2u) << "the leader's picture is composed";
     }},
};

TEST_P(OnlinePlaythrough, TutorialRestart) { walk(join(kTutorialRestart)); }

}  // namespace
}  // namespace playthrough
