/*
 * Drives the gesture grid and the plain tap area with simulated pointer input on a test stage. A
 * grid is built on a layer from a list of cells, a stroke is traced over it, and the result is
 * judged at release, while the callback comes only as time advances. The tests therefore check the
 * flag first, then advance the clock and count calls. They also look at what the grid leaves on
 * the layer: the guide path, the trace, the score and the pieces of a failed stroke.
 */
#include "utils/gameGesture.h"

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/TweenEngine.h"
#include "support/StageFixture.h"
#include "support/AssetsDir.h"

using namespace platform;
using qwd::gameGesture;

namespace {

// A minimal layer with the thunderMc child. Its start label sits on frame 2, which the transparent
// test uses to see that the clip was sent there.
constexpr const char* kLayer = R"({
  "symbols": {
    "testSpLayer": {
      "kind": "movieclip", "bounds": [0, 0, 640, 700],
      "children": [{"name": "thunderMc", "symbol": "testThunder"}]
    },
    "testThunder": {"kind": "movieclip", "frames": 6, "labels": {"start": 2}}
  }
})";

class GameGestureTest : public testsupport::StageFixture {
 protected:
  // Built on the fixture's loop, so tweens follow the time a test advances.
  TweenEngine tweens{loop};
  std::shared_ptr<MovieClip> layer;
  int pressed = 0, released = 0;

  void SetUp() override {
    library.loadFile(qwd::test::assetsDir() / "library" / "components.json");
    library.loadText("gesture_test.json", kLayer);
    layer = library.createAs<MovieClip>("testSpLayer");
    layer->stop();
    stage->addChild(layer);
  }
  // Without withRelease the grid gets a null release callback, which it has to tolerate.
  std::unique_ptr<gameGesture> make(bool withRelease = true) {
    return std::make_unique<gameGesture>(
        layer, [this] { ++pressed; }, withRelease ? gameGesture::Callback([this] { ++released; }) : nullptr, library);
  }
  // Cells are 88 wide and high, so half a cell, 44, leads from the corner to the middle.
  static Point centre(int cell) {
    Point p = gameGesture::cellPosition(cell);
    return {p.x + 44, p.y + 44};
  }
  // Draws a stroke through the centres of `cells`, with a detour point
  // between each pair so that every cell gets several moves.
  void stroke(const std::vector<int>& cells) {
    std::vector<Point> points;
    for (int c : cells) {
      // Both points lie within 10 of the centre, well inside the cell, so they never touch a
      // neighbour.
      Point p = centre(c);
      points.push_back({p.x - 10, p.y});
      points.push_back({p.x + 10, p.y});
    }
    driver.trace(points);
  }
  // Only direct children that are bitmaps count; these are the pieces of a failed stroke.
  size_t bitmapsOnLayer() const {
    size_t n = 0;
    for (const auto& c : layer->children()) n += std::dynamic_pointer_cast<Bitmap>(c) != nullptr;
    return n;
  }
};

TEST_F(GameGestureTest, TheGridIsSevenBySevenAtItsPlaces) {
  auto g = make();
  // Cells may be given as numbers or as number texts, here mixed in one pattern.
  g->addSpBtn(Value(Value::List{Value(3), Value("10"), Value(17)}));
  ASSERT_EQ(g->spriteArray().size(), 49u);
  // Cells are numbered row by row, seven to a row, so cell 8 is the second column of the second
  // row: one step of 88 right and one down from x 55, y 0.
  EXPECT_EQ(g->spriteArray()[8]->x(), 55 + 88);
  EXPECT_EQ(g->spriteArray()[8]->y(), 88);
  EXPECT_EQ(g->spriteArray()[48]->num, 48);
  EXPECT_EQ(gameGesture::anchorOf(0).x, 80);
  EXPECT_EQ(gameGesture::anchorOf(0).y, 50);
  EXPECT_LT(layer->getChildIndex(*g->base_shape()), layer->getChildIndex(*g->spriteArray()[0]))
      << "the guide path lies under the cells";

  // The last cell is 48, so 49 is the first number out of range. The pattern must be checked
  // before the old grid is touched.
  EXPECT_THROW(g->addSpBtn(Value(Value::List{Value(49)})), Error);
  EXPECT_EQ(g->spriteArray().size(), 49u) << "a refused pattern changes nothing";
  // The second call finds no grid and must do nothing.
  g->deleteSpBtn();
  g->deleteSpBtn();
  EXPECT_TRUE(g->spriteArray().empty());
}

TEST_F(GameGestureTest, StrokesAreJudgedOnReleaseAndAMatchCallsBackOnceHalfASecondLater) {
  struct Case {
    const char* name;
    std::vector<int> cells;
    bool match;
  };
  // The pattern is the straight column 3, 10, 17. The first stroke has extra cells around it, the
  // second runs backwards, and the third goes round cell 10 by way of 12 and 19.
  for (Case c : {Case{"InOrderWithDetour", {2, 3, 10, 11, 17}, true}, Case{"Reversed", {17, 16, 10, 3}, true},
                 Case{"SkipsTheMiddle", {3, 4, 5, 12, 19, 18, 17}, false}}) {
    SCOPED_TRACE(c.name);
    pressed = 0;
    // Clears what the previous round's grid left on the layer, since the bitmap count looks at all
    // its children.
    layer->removeChildren();
    auto g = make();
    g->addSpBtn(Value(Value::List{Value(3), Value(10), Value(17)}));
    stroke(c.cells);
    EXPECT_FALSE(g->touchMode());
    // The verdict is already set at release; only the callback waits.
    EXPECT_EQ(g->attFlag(), c.match);
    EXPECT_EQ(pressed, 0) << "never inside the release";
    EXPECT_EQ(bitmapsOnLayer(), c.match ? 0u : 100u) << "a failed stroke breaks up into 100 pieces";
    driver.advance(600);
    EXPECT_EQ(pressed, c.match ? 1 : 0);
    driver.advance(1400);
    EXPECT_EQ(bitmapsOnLayer(), 0u) << "the break-up is over within 1.99 s";
    // In the failed round this stroke raises the count from 0 to 1. In the matched rounds it must
    // leave the 1 of the first stroke alone.
    stroke({3, 10, 17});
    driver.advance(600);
    EXPECT_EQ(pressed, 1) << "a failed grid takes another stroke; a matched one takes none";
  }
}

TEST_F(GameGestureTest, ATraceThroughCoordinateZeroStillDraws) {
  auto g = make();
  g->addSpBtn(Value(Value::List{Value(7), Value(14)}));
  // The first move lands where the lifted trace point has y 0; the segment
  // after it must start there, not at the next point.
  driver.trace({{80, 120}, {80, 100}, {80, 150}, {80, 200}});
  // The guide path is a Shape too, so it has to be excluded to find the line drawn by the stroke.
  std::shared_ptr<Shape> trace;
  for (const auto& c : layer->children())
    if (auto s = std::dynamic_pointer_cast<Shape>(c); s && s != g->base_shape()) trace = s;
  ASSERT_TRUE(trace);
  std::vector<std::pair<double, double>> segments;
  for (const auto& op : trace->graphics().ops())
    if (op.kind == Graphics::Op::Kind::Line) segments.push_back({op.line.from.y, op.line.to.y});
  ASSERT_GE(segments.size(), 2u);
  // The trace is drawn 100 above the pointer, so pointer y 100 and 150 become 0 and 50. If 0 were
  // taken to mean no previous point, this segment would start at 50.
  EXPECT_EQ(segments[1], (std::pair<double, double>{0, 50}));
  driver.advance(600);
  EXPECT_EQ(pressed, 1);
}

TEST_F(GameGestureTest, AMatchAfterTheGridsOwnerClosedCallsNothing) {
  auto g = make();
  g->addSpBtn(Value(Value::List{Value(3), Value(10)}));
  stroke({3, 10});
  ASSERT_TRUE(g->attFlag());
  // The match is judged but its callback is still pending; closing has to cancel it, and a closed
  // grid ignores the next stroke as well.
  g->close();
  driver.advance(1000);
  EXPECT_EQ(pressed, 0);
  stroke({3, 10});
  g.reset();  // the page drops it while a stroke might be open
  stroke({3, 10});
  driver.advance(1000);
  EXPECT_EQ(pressed, 0);
}

TEST_F(GameGestureTest, TransparentGestureShowsTheScoreAndHidesThenShowsThePath) {
  auto g = make();
  Value options;
  options.set("mode", "transparent");
  options.set("score", "1234");
  g->addSpBtn(Value(Value::List{Value(3), Value(10)}), options);
  EXPECT_EQ(layer->childAs<MovieClip>("thunderMc")->currentFrame(), 2);
  std::shared_ptr<Sprite> score;
  // The score has no name to look up, so it is found by its type and its y of 300.
  for (const auto& c : layer->children())
    if (auto s = std::dynamic_pointer_cast<Sprite>(c); s && s->y() == 300) score = s;
  ASSERT_TRUE(score) << "the score picture sits at y 300";
  EXPECT_FALSE(score->mouseEnabled());
  // The path has faded out after 1 second, while the score takes until about 2 seconds to leave
  // the layer.
  driver.advance(1000);
  EXPECT_EQ(g->base_shape()->alpha(), 0);
  driver.advance(1100);
  EXPECT_EQ(score->parent(), nullptr) << "the score fades out and goes";

  // Drawing brings the hidden path back at once, before the callback is due. The reversed stroke
  // counts as a match here too.
  stroke({10, 3});
  EXPECT_EQ(g->base_shape()->alpha(), 1);
  driver.advance(600);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(g->base_shape()->colorTransform().greenOffset, 0xCC);
  EXPECT_EQ(g->base_shape()->colorTransform().blueOffset, 0xFF);
}

TEST_F(GameGestureTest, OptionsWithoutAScoreLeaveThePathVisible) {
  // Neither empty options nor the transparent mode alone may hide the path; it takes a score.
  for (Value options : {Value::fromJson("{}"), Value::fromJson(R"({"mode": "transparent"})")}) {
    layer->removeChildren();
    auto g = make();
    g->addSpBtn(Value(Value::List{Value(3), Value(10)}), options);
    driver.advance(1500);
    EXPECT_EQ(g->base_shape()->alpha(), 1);
  }
}

TEST_F(GameGestureTest, TapAreaNamesAreTheOtherWayRound) {
  auto g = make();
  g->addBtn();
  ASSERT_TRUE(g->sprite());
  // The driver finds its target by the path of names, so both the area and its layer need one.
  g->sprite()->setName("tap");
  layer->setName("layer");
  driver.tap("layer.tap");
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 1);
  g->enabledBtn();  // switches the area off
  driver.pressAt(300, 400);
  driver.release();
  EXPECT_EQ(pressed, 1);
  g->unenabledBtn();  // and on again
  driver.pressAt(300, 400);
  EXPECT_EQ(pressed, 2);
  released = 0;
  // The hold ends here although the pointer is still down.
  driver.moveTo(630, 400);  // leaving the area ends the hold
  EXPECT_EQ(released, 1);
  driver.release();
  g->deleteBtn();
  g->deleteBtn();
  EXPECT_FALSE(g->sprite());

  // The count goes from 2 to 3 with this press, and the release has no callback to run.
  auto noRelease = make(false);
  noRelease->addBtn();
  driver.pressAt(300, 400);
  released = 0;
  driver.release();
  EXPECT_EQ(pressed, 3);
  EXPECT_EQ(released, 0);
}

}  // namespace
