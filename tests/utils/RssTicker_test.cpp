/*
 * Runs RssTicker on a stage frame by frame and checks the line of text it moves across a 450 pixel
 * window. The fixture supplies the target sprite, the asset library and the frame loop. A ticker
 * chooses its topics from the feeds and has its first line ready once constructed; textAutoMove
 * then sets it moving. When a line has crossed, the next topic replaces it.
 */
#include "utils/RssTicker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/StageFixture.h"
#include "support/AssetsDir.h"

namespace {

qwd::RssItem item(std::string title, std::string link = "") {
  qwd::RssItem i;
  i.title = std::move(title);
  i.link = std::move(link);
  return i;
}

// Titles are numbered T0, T1 and so on, so the text on show tells which entry it came from.
qwd::RssFeed feedOf(int n, const std::string& title = "Feed") {
  qwd::RssFeed feed{title, {}};
  for (int i = 0; i < n; ++i)
    feed.node.push_back(
        item(std::string("T").append(std::to_string(i)), std::string("https://x/").append(std::to_string(i))));
  return feed;
}

class RssTickerTest : public testsupport::StageFixture {
 protected:
  std::shared_ptr<platform::Sprite> target = std::make_shared<platform::Sprite>();
  void SetUp() override {
    library.loadDirectory(qwd::test::assetsDir() / "library");
    stage->addChild(target);
  }
  // Frames until the ticker puts up the next line (the same item again when it has one).
  int framesOfOnePass(qwd::RssTicker& t) {
    // Watched by ownership, not address: the next line's field may well be
    // allocated where the last one was.
    const std::weak_ptr<platform::TextField> start = t.field();
    int frames = 0;
    // The frame limit ends the wait if the line is never replaced.
    while (!start.expired() && frames < 10000) {
      loop.stepFrames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(RssTickerTest, EachItemWaitsFiftyFramesThenCrossesAtFivePixelsAFrame) {
  qwd::RssTicker ticker(*target, 450, 80, 0, {feedOf(3)}, std::nullopt, library);
  ticker.textAutoMove();
  ASSERT_TRUE(ticker.line());
  EXPECT_EQ(ticker.line()->x(), 450);
  EXPECT_EQ(ticker.line()->mask().get() != nullptr, true);
  // The wait takes exactly fifty frames: x is still 450 after the fiftieth and 445 after the next.
  loop.stepFrames(50);
  EXPECT_EQ(ticker.line()->x(), 450);
  loop.stepFrames(1);
  EXPECT_EQ(ticker.line()->x(), 445);
  // Measured now, because the field is replaced when the pass ends.
  const double width = ticker.field()->width();
  loop.stepFrames(1);
  EXPECT_EQ(ticker.line()->x(), 440);
  // The rest of the pass: the line leaves once its right edge is at the window's left.
  const int rest = framesOfOnePass(ticker);
  // 52 frames were stepped before the count began. For a width of 100, the crossing takes (450 +
  // 100) / 5 = 110 frames and the whole pass 160. A remainder costs one more frame, hence the
  // ceil.
  EXPECT_EQ(52 + rest, 50 + static_cast<int>(std::ceil((450 + width) / 5)));
  EXPECT_EQ(ticker.current(), 1u);
  EXPECT_EQ(ticker.line()->x(), 450);
  EXPECT_EQ(ticker.waited(), 0);
}

TEST_F(RssTickerTest, ThreeEntriesCycleAndTwelveShowTheirFirstFive) {
  struct Case {
    int entries;
    size_t shown;
  };
  for (Case c : {Case{3, 3}, Case{12, 5}, Case{1, 1}}) {
    SCOPED_TRACE(c.entries);
    qwd::RssTicker ticker(*target, 450, 80, 0, {feedOf(c.entries)}, std::nullopt, library);
    ticker.textAutoMove();
    EXPECT_EQ(ticker.topics().size(), c.shown);
    std::vector<std::string> seen;
    // One pass more than there are topics, so the last text seen has to be the first one again.
    for (size_t i = 0; i < c.shown + 1; ++i) {
      seen.push_back(ticker.field()->text());
      framesOfOnePass(ticker);
      if (c.shown == 1) {
        // A single item comes back with its wait before each pass.
        EXPECT_EQ(ticker.current(), 0u);
        EXPECT_EQ(ticker.line()->x(), 450);
        loop.stepFrames(50);
        EXPECT_EQ(ticker.line()->x(), 450);
      }
    }
    EXPECT_EQ(seen.front(), "T0");
    EXPECT_EQ(seen.back(), "T0");
    if (c.shown > 1) {
      EXPECT_EQ(seen[c.shown - 1], "T" + std::to_string(c.shown - 1));
    }
  }
}

TEST_F(RssTickerTest, TitlesShowOnOneLineAsPlainText) {
  // Line breaks are removed, the pair \r\n included, but the tags stay as literal characters.
  qwd::RssFeed feed{"F", {item("新\nカード<b>追加</b>\r\n!")}};
  qwd::RssTicker ticker(*target, 450, 80, 0x123456, {feed}, std::nullopt, library);
  EXPECT_EQ(ticker.field()->text(), "新カード<b>追加</b>!");
  EXPECT_EQ(ticker.field()->defaultTextFormat().size, 30);
  EXPECT_EQ(ticker.field()->defaultTextFormat().color, 0x123456u);
  EXPECT_FALSE(ticker.field()->selectable());
}

TEST_F(RssTickerTest, StepsBothWaysWithWrapAndTakesItsLineAwayWhenDestroyed) {
  {
    qwd::RssTicker ticker(*target, 450, 80, 0, {feedOf(2, "A"), feedOf(7, "B")}, std::nullopt, library);
    // Two topics from A and the first five of B's seven. Index 2 is therefore B's first.
    ASSERT_EQ(ticker.topics().size(), 7u);
    EXPECT_EQ(ticker.topics()[2].nodeTitle, "B");
    // Stepping back from topic 0 wraps to 6, and stepping forward from there wraps to 0.
    ticker.lastRSS();
    EXPECT_EQ(ticker.current(), 6u);
    ticker.nextRSS();
    EXPECT_EQ(ticker.current(), 0u);
    EXPECT_EQ(target->numChildren(), 2u);  // the line and its mask
    // Hovering adds a third child to the target. It has to go with the line and the mask when the
    // ticker is destroyed at the end of this block.
    ticker.textMouseOver();
    EXPECT_EQ(target->numChildren(), 3u);
    ticker.textMouseOut();
    EXPECT_EQ(ticker.line()->x(), 0);
  }
  EXPECT_EQ(target->numChildren(), 0u);
  // A frame handler still registered would run here on a destroyed ticker.
  loop.stepFrames(5);
}

TEST_F(RssTickerTest, WithAFeedIndexShowsThatFeedsTitle) {
  // The index counts from zero, so 1 picks the second feed. Its own title is then the single
  // topic, not its entries.
  qwd::RssTicker ticker(*target, 450, 80, 0, {feedOf(3, "First"), feedOf(3, "Second")}, 1, library);
  ASSERT_EQ(ticker.topics().size(), 1u);
  EXPECT_EQ(ticker.field()->text(), "Second");
}

}  // namespace
