/*
 * Drives the carousel on a real stage with buttons, swipes and a remembered page, and checks the
 * strip's position and the page events. setupItem picks the opening page and announces it;
 * nextList, prevList and swipes then move within the pages. The fixture collects each announced
 * page in `shown`, which all bars of one test share.
 */
#include "utils/slideBar.h"

#include <gtest/gtest.h>

#include "cevent/SlideEvent.h"
#include "platform/tween/TweenEngine.h"
#include "support/StageFixture.h"
#include "support/AssetsDir.h"

using namespace platform;
using qwd::slideBar;

namespace {

class SlideBarTest : public testsupport::StageFixture {
 protected:
  TweenEngine tweens{loop};
  std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> strip = std::make_shared<Sprite>();
  std::vector<int> shown;

  void SetUp() override {
    library.loadFile(qwd::test::assetsDir() / "library" / "components.json");
    layer->setName("layer");
    strip->setName("strip");
    // The strip goes in first, so the layer and whatever the bar puts into it lie above the cards.
    stage->addChild(strip);
    stage->addChild(layer);
  }
  // The listener writes to this fixture's `shown`; the tests keep the returned Subscription in a
  // local while they watch the bar.
  Subscription listen(slideBar& bar) {
    return bar.addEventListener(qwd::SlideEvent::SLIDE_MOVE, [this](Event& e) {
      shown.push_back(static_cast<int>(e.as<qwd::CustomEvent>().data["num"].asNumber()));
    });
  }
};

TEST_F(SlideBarTest, OpensAtTheRememberedPageAndPagesWithItsButtons) {
  slideBar bar(layer, strip, 215, library);
  EXPECT_DOUBLE_EQ(strip->x(), 42.65);
  auto sub = listen(bar);
  // Page 2 of 0 to 3 has neighbours on both sides, so both buttons show. Opening counts as a move
  // and sends one event.
  bar.setupItem(4, Value::fromJson(R"({"items": {"party_num": 2}})"), "party");
  EXPECT_EQ(shown, std::vector<int>{2});
  EXPECT_TRUE(bar.nextBtn()->visible());
  EXPECT_TRUE(bar.prevBtn()->visible());
  // The strip slides to its page over time; 1100 ms is enough for it to arrive at 45 - 430 = -385.
  driver.advance(1100);
  EXPECT_DOUBLE_EQ(strip->x(), 45 - 215 * 2);

  bar.nextList();
  EXPECT_EQ(bar.pcount(), 3);
  EXPECT_FALSE(bar.nextBtn()->visible()) << "hidden on the last page";
  // A press beyond the end sends no event either, so `shown` stays at {2, 3}.
  bar.nextList();
  EXPECT_EQ(bar.pcount(), 3) << "nothing past the last page";
  EXPECT_EQ(shown, (std::vector<int>{2, 3}));
  for (int i = 0; i < 3; ++i) bar.prevList();
  EXPECT_FALSE(bar.prevBtn()->visible()) << "hidden on page 0";
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 2, 1, 0}));
}

TEST_F(SlideBarTest, ARememberedPageBeyondTheCardsIsClamped) {
  slideBar bar(layer, strip, 215, library);
  auto sub = listen(bar);
  // Three cards end at page 2, so a remembered 9 opens page 2. With nothing remembered the second
  // bar opens at 0.
  bar.setupItem(3, Value::fromJson(R"({"items": {}, "etc": {"story_num": 9}})"), "story");
  EXPECT_EQ(shown, std::vector<int>{2});
  slideBar other(layer, strip, 215, library);
  auto sub2 = listen(other);
  other.setupItem(3, Value::fromJson(R"({"items": {}})"), "story");
  EXPECT_EQ(shown, (std::vector<int>{2, 0}));
}

TEST_F(SlideBarTest, OnlyTheFirstMoveOfASwipeCountsAndOnlyPastTenPixels) {
  slideBar bar(layer, strip, 215, library);
  bar.setupItem(4, Value::fromJson(R"({"items": {}})"), "party");
  auto page = std::make_shared<Sprite>();
  // The drawn rectangle gives the pointer something to hit; an empty sprite would receive no
  // press.
  page->graphics().beginFill(0x999999);
  page->graphics().drawRect(0, 0, 600, 700);
  page->graphics().endFill();
  strip->addChild(page);
  auto down = page->addEventListener(PointerEvent::MOUSE_DOWN, [&](Event& e) {
    bar.MouseDown(e.as<PointerEvent>());
  });
  // The first move decides the whole swipe: after 8 px the later move to 100 is ignored, although
  // it is 200 px from the press.
  driver.trace({{300, 300}, {292, 300}, {100, 300}});
  EXPECT_EQ(bar.pcount(), 0) << "a first move of 8 px turns nothing";
  driver.trace({{300, 300}, {280, 300}, {100, 300}});
  EXPECT_EQ(bar.pcount(), 1) << "one page per swipe, however far";
  down.reset();  // the carousel listens for the next press itself
  // Dragging right goes back a page, as dragging left goes forward.
  driver.trace({{300, 300}, {320, 300}});
  EXPECT_EQ(bar.pcount(), 0);
  // Deleting the bar clears its layer and ends its listening: the left swipe that follows would
  // otherwise turn to page 1.
  bar.deleteBar();
  EXPECT_EQ(layer->numChildren(), 0u);
  driver.trace({{300, 300}, {280, 300}});
  EXPECT_EQ(bar.pcount(), 0);
}

}  // namespace
