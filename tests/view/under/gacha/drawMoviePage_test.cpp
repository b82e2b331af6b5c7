/*
 * Runs each draw movie frame by frame and checks that it reveals the right rarity, changes to the
 * result page once and passes the draw on. The cards reach the page through drawResultParams:
 * handOn stores them before the page opens, and take reads them back after the movie ends. Menu
 * moves and page changes are counted in shell.calls, which is cleared for each movie.
 */
#include "view/under/gacha/drawMoviePage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "movies/gachaMovie.h"
#include "movies/movieTimelines.h"
#include "view/under/game/PageFixture.h"
#include "view/under/gacha/a_gacha_movie.h"
#include "view/under/gacha/gacha_movie.h"
#include "view/under/gacha/k_gacha_movie.h"

namespace {

using qwd::drawResultParams;

class DrawMoviePageTest : public testgame::PageFixture {
 protected:
  // The timelines are bound to the shared symbol library after the base set-up and before a page
  // opens, so that the movies made from it have their frame scripts.
  void SetUp() override {
    PageFixture::SetUp();
    qwd::movieTimelines::bindAll(platform::Library::instance());
  }
  // Builds a draw with one card for each rarity, the rarity standing in the card's title.
  // timesToPlay follows the list's length, so the two cannot disagree.
  static void handOn(const std::string& mode, const std::vector<std::string>& rarities) {
    drawResultParams p;
    p.mode = mode;
    p.timesToPlay = static_cast<int>(rarities.size());
    for (const auto& r : rarities) {
      qwd::CardObject c;
      c.title = r;
      c.cardSID = "card-" + r;
      p.gachaDataArray.push_back(c);
    }
    p.handOn();
  }
  // Counts exact matches rather than looking for one, because a page change fired twice would be a
  // failure too.
  size_t countOf(const std::string& call) { return static_cast<size_t>(std::count(shell.calls.begin(), shell.calls.end(), call)); }
};

TEST_F(DrawMoviePageTest, EachMoviePlaysToItsLastFrameAndHandsTheDrawOn) {
  struct Case {
    const char* page;
    const char* mode;
    std::vector<std::string> rarities;
    const char* movie;
    const char* flag;
    size_t itemBoxOpens;
  };
  // The flag comes from the special card among those drawn: HN, SSR and R give "SSR", and ESA1
  // gives "ESA" without its digit. SR and N give none.
  const Case cases[] = {{"gachaMoviePage", "normal", {"SR", "N"}, "gachaMovieLow", "", 0},
                        {"k_gachaMoviePage", "special", {"HN", "SSR", "R"}, "kgachaMovieLow", "SSR", 1},
                        {"a_gachaMoviePage", "area", {"ESA1", "SH"}, "a_gachaMovieLow", "ESA", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    shell.calls.clear();
    handOn(c.mode, c.rarities);
    qwd::drawMoviePage* page = nullptr;
    // The page type is a template argument, so the name in the table has to be matched to a type
    // by hand.
    if (std::string(c.page) == "gachaMoviePage") page = &openOnHandedParams<qwd::gacha_movie>(c.page);
    else if (std::string(c.page) == "k_gachaMoviePage") page = &openOnHandedParams<qwd::k_gacha_movie>(c.page);
    else page = &openOnHandedParams<qwd::a_gacha_movie>(c.page);
    auto movie = page->movie();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->symbol()->name, c.movie) << "the Low variant on this device class";
    auto* draw = dynamic_cast<qwd::gachaMovie*>(movie.get());
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->flag, c.flag);
    EXPECT_EQ(countOf("itemBoxClose"), 1u);
    // The rarity reveal at frame 3.
    driver.stepFrames(3);
    // The chara label is checked only when the draw has a flag; the test reads the first
    // character, which is the terminator in an empty string.
    if (*c.flag) {
      EXPECT_EQ(movie->childAs<platform::MovieClip>("chara")->currentLabel(), c.flag);
    }
    EXPECT_EQ(countOf(testsupport::pageChange(qwd::Pages::gacha_result, qwd::Transition::gacha)), 0u);
    // Together with the 3 frames already run this steps past the last frame, so a movie that
    // looped or fired again there would raise the count above 1.
    driver.stepFrames(qwd::gachaMovie::kLastFrame);
    EXPECT_EQ(countOf(testsupport::pageChange(qwd::Pages::gacha_result, qwd::Transition::gacha)), 1u)
        << "once, at the last frame";
    EXPECT_EQ(countOf("inUpMenu"), 1u);
    EXPECT_EQ(countOf("itemBoxOpen"), c.itemBoxOpens);
    const auto next = drawResultParams::take();
    EXPECT_EQ(next.mode, c.mode);
    EXPECT_EQ(next.gachaDataArray.size(), c.rarities.size()) << "handed on unchanged";
    // The reference to the movie is still held here, so the check below looks for gmc in the clip
    // rather than for a destroyed object.
    this->page->endVisit();
    this->page->closeContents();
    EXPECT_FALSE(clip->findChild("gmc"));
    this->page.reset();
    clip->removeFromParent();
  }
}

}  // namespace
