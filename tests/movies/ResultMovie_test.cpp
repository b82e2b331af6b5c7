/*
 * Runs the result movies frame by frame and checks when the experience text appears and when
 * completion is reported. A movie is fetched by name, given its experience, put on the stage and
 * started; the fixture counts completions. Fetching may yield null, since the name can come from
 * data.
 */
#include "movies/ResultMovie.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "support/MovieFixture.h"

namespace {

class ResultMovieTest : public testsupport::MovieFixture {};

TEST_F(ResultMovieTest, EachShowsTheExperienceOnItsFillFrameAndCompletesOnItsLastFrame) {
  for (const auto& kind : qwd::ResultMovie::kMovies) {
    SCOPED_TRACE(kind.name);
    auto mc = qwd::ResultMovie::byName(kind.name, library);
    ASSERT_TRUE(mc);
    EXPECT_EQ(mc->totalFrames(), kind.lastFrame);
    mc->exp = 1250;
    // The counter runs on through all the kinds, so each pass compares with its own starting
    // value.
    const int before = completions;
    host(mc);
    auto field = mc->childAs<platform::TextField>("win_exp");
    stepTo(*mc, kind.fillFrame - 1);
    // The field stays empty up to the frame before fillFrame; exp is set beforehand and written by
    // that frame.
    EXPECT_EQ(field->text(), "");
    loop.stepFrames(1);
    EXPECT_EQ(field->text(), "1250");
    stepTo(*mc, kind.lastFrame);
    EXPECT_EQ(completions, before + 1);
    // Further ticks show that the movie rests on its last frame and does not report again.
    loop.stepFrames(5);
    EXPECT_EQ(mc->currentFrame(), kind.lastFrame);
    EXPECT_EQ(completions, before + 1);
    stage->removeChild(*mc);
  }
}

TEST_F(ResultMovieTest, NoExperienceShowsZeroAndAnUnplayedMovieWaits) {
  auto mc = qwd::ResultMovie::byName("missionClear_road", library);
  stage->addChild(mc);
  watcher.setMc(mc);
  loop.stepFrames(200);
  EXPECT_EQ(mc->currentFrame(), 1);
  EXPECT_EQ(completions, 0);
  // Frame 80 lies past the fill frame, so the text there comes from an exp that was never set.
  mc->gotoAndPlay("start");
  stepTo(*mc, 80);
  EXPECT_EQ(mc->childAs<platform::TextField>("win_exp")->text(), "0");
}

TEST_F(ResultMovieTest, ANameFromMasterDataThatIsNoResultMovieIsLoggedAndSkipped) {
  platform::LogCapture log;
  // Symbols used by other movies are refused as well, not just unknown names, and so are the empty
  // name and one with a path in it.
  for (const char* name : {"", "levelUpEvent", "mixMc", "../battleClear", "noSuchMovie"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(qwd::ResultMovie::byName(name, library), nullptr);
  }
  EXPECT_TRUE(log.contains("noSuchMovie"));
  EXPECT_EQ(std::string(qwd::ResultMovie::kStoryFight), "battleClear");
}

TEST_F(ResultMovieTest, RemovedInTheMiddleItNeverCompletes) {
  auto mc = qwd::ResultMovie::byName("battleClear", library);
  host(mc);
  stepTo(*mc, 40);
  stage->removeChild(*mc);
  loop.stepFrames(200);
  EXPECT_EQ(completions, 0);
  // By frame 40 the text had not been filled, and the 200 ticks after removal do not fill it
  // either.
  EXPECT_EQ(mc->childAs<platform::TextField>("win_exp")->text(), "");
}

}  // namespace
