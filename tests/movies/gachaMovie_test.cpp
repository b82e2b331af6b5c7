/*
 * Plays the draw movie in its variants and checks the frames on which it acts: sounds on 2 and 92,
 * the figure's reveal on 3 and completion on 143. The switch se and the flag are set before the
 * movie starts, because its first sound comes with the jump to "start". Until that jump it waits
 * silently on frame 1. Removal halfway must stop its sounds and keep it from completing.
 */
#include "movies/gachaMovie.h"

#include <gtest/gtest.h>

#include "support/MovieFixture.h"

namespace {

using Names = std::vector<std::string>;

class DrawMovieTest : public testsupport::MovieFixture {};

// One variant of the movie, the flag its host sets and the result expected of the figure.
struct DrawCase {
  const char* movie;
  const char* flag;
  const char* revealed;  // the frame label chara stops on, or nullptr when it is not sent anywhere
};

// Adds the parameter to the plain fixture, so that the TEST_F cases below can share the same setup
// without one.
class DrawMovies : public DrawMovieTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawMovies, PlayTheirSoundsAtTwoAndNinetyTwoRevealOnThreeAndCompleteOnceAt143) {
  const DrawCase& c = GetParam();
  auto mc = make<qwd::gachaMovie>(c.movie);
  mc->se = true;
  mc->flag = c.flag;
  stage->addChild(mc);
  loop.stepFrames(3);
  EXPECT_EQ(mc->currentFrame(), 1);  // waits for its host
  EXPECT_TRUE(sounds.plays().empty());

  watcher.setMc(mc);
  mc->gotoAndPlay("start");
  EXPECT_EQ(mc->currentFrame(), 2);
  // The sound is there before any tick: the jump itself runs the script of frame 2.
  ASSERT_EQ(sounds.names(), Names{"bgm_next_area"});
  EXPECT_DOUBLE_EQ(sounds.plays()[0].volume, 0.8);
  EXPECT_EQ(sounds.plays()[0].loops, 1);

  stepTo(*mc, 3);
  auto chara = mc->childAs<platform::MovieClip>("chara");
  if (c.revealed) {
    // The flag is used as a frame label of the figure, which then stays there. Without a reveal
    // the figure simply keeps playing.
    EXPECT_EQ(chara->currentFrameLabel(), c.revealed);
    EXPECT_FALSE(chara->isPlaying());
  } else {
    EXPECT_TRUE(chara->isPlaying());
  }
  stepTo(*mc, 91);
  EXPECT_EQ(sounds.plays().size(), 1u);
  stepTo(*mc, 92);
  EXPECT_EQ(sounds.names(), (Names{"bgm_next_area", "potion_se"}));
  stepTo(*mc, 142);
  EXPECT_EQ(completions, 0);
  loop.stepFrames(1);
  EXPECT_EQ(mc->currentFrame(), 143);
  EXPECT_EQ(completions, 1);
  loop.stepFrames(30);
  EXPECT_EQ(mc->currentFrame(), 143);
  EXPECT_EQ(completions, 1);
}

// The movie name also becomes the test name, so each movie can be listed only once and its name
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Variants, DrawMovies,
    ::testing::Values(DrawCase{"gachaMovie", "SR", nullptr},  // the full normal movie has no reveal script
                      DrawCase{"gachaMovieLow", "", nullptr}, DrawCase{"kgachaMovie", "SR", "SR"},
                      DrawCase{"kgachaMovieLow", "ESA", "ESA"}, DrawCase{"a_gachaMovie", "SSR", "SSR"},
                      DrawCase{"a_gachaMovieLow", "R", "R"}),
    [](const auto& info) { return std::string(info.param.movie); });

TEST_F(DrawMovieTest, WithTheEffectsSwitchOffItIsSilentAndStillCompletes) {
  // An unset value, false and 0 all count as off.
  for (platform::Value off : {platform::Value(), platform::Value(false), platform::Value(0)}) {
    auto mc = make<qwd::gachaMovie>("kgachaMovieLow");
    mc->se = off;
    mc->flag = "R";
    host(mc);
    stepTo(*mc, 143);
    EXPECT_TRUE(sounds.plays().empty());
    stage->removeChild(*mc);
  }
  // One completion from each of the three passes.
  EXPECT_EQ(completions, 3);
}

TEST_F(DrawMovieTest, RemovedInTheMiddleItStopsItsSoundsAndNeverCompletes) {
  auto mc = make<qwd::gachaMovie>("a_gachaMovieLow");
  mc->se = true;
  host(mc);
  // Frame 100 is past 92, so both sounds have started and both channels must be stopped by the
  // removal.
  stepTo(*mc, 100);
  ASSERT_EQ(sounds.plays().size(), 2u);
  stage->removeChild(*mc);
  for (const auto& play : sounds.plays()) EXPECT_TRUE(play.channel->stopped()) << play.name;
  loop.stepFrames(100);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(mc->currentFrame(), 100);
}

TEST_F(DrawMovieTest, AFlagTheFigureHasNoFrameForLeavesTheFigureAsDrawn) {
  auto mc = make<qwd::gachaMovie>("kgachaMovie");
  // No frame of the figure has this label; the movie must still run through to its completion.
  mc->flag = "SH";
  host(mc);
  stepTo(*mc, 143);
  EXPECT_EQ(completions, 1);
}

}  // namespace
