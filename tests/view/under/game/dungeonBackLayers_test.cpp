// The background layers of the exploration page on the manual clock: which
// picture each layer shows, a floor with fewer than three pictures, and the
// step zoom bringing the next picture up.
#include "view/under/game/dungeonBackLayers.h"

#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "platform/tween/TweenEngine.h"
#include "support/StageFixture.h"

namespace {

using qwd::dungeonBackLayers;

// Checks the background layers first as plain arithmetic and then on a stage. The table feeds a
// picture count and an index to pictureOrder and compares the result from the bottom layer to the
// top one. The fixture's tests lay pictures on a container and move the clock through the zoom,
// whose callback marks the end of a step.
struct OrderRow {
  const char* name;
  size_t count;
  double index;
  std::vector<size_t> bottomToTop;
};

// With three layers, the layer at height i from the bottom shows picture (index + 2 - i) modulo 3.
// Index 1 gives 0, 2, 1, and index 4 gives the same. A picture that does not exist is replaced by
// the first: two pictures at index 1 turn 0, 2, 1 into 0, 0, 1.
const OrderRow kOrders[] = {
    {"three pictures, index 0: picture 0 on top", 3, 0, {2, 1, 0}},
    {"three pictures, index 1: picture 1 on top", 3, 1, {0, 2, 1}},
    {"three pictures, index 2: picture 2 on top", 3, 2, {1, 0, 2}},
    {"an index past the layers wraps", 3, 4, {0, 2, 1}},
    {"a bad index counts as 0", 3, std::numeric_limits<double>::quiet_NaN(), {2, 1, 0}},
    {"one picture fills the three layers", 1, 0, {0, 0, 0}},
    {"two pictures repeat the first", 2, 1, {0, 0, 1}},
    {"no picture, no layer", 0, 0, {}},
};

TEST(DungeonBackLayersOrder, EachLayerShowsItsPicture) {
  for (const OrderRow& row : kOrders) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(dungeonBackLayers::pictureOrder(row.count, row.index), row.bottomToTop);
  }
}

class DungeonBackLayersTest : public testsupport::StageFixture {
 protected:
  platform::TweenEngine tweens{loop};
  platform::CallbackScope scope;
  std::shared_ptr<platform::Sprite> back = std::make_shared<platform::Sprite>();
  std::vector<std::shared_ptr<platform::BitmapData>> pictures;

  void SetUp() override {
    stage->addChild(back);
    // The pictures are equal in size but separate objects, so comparing pointers tells which one a
    // layer shows.
    for (int i = 0; i < 3; ++i) pictures.push_back(std::make_shared<platform::BitmapData>(64, 40));
  }
};

TEST_F(DungeonBackLayersTest, TheZoomBringsTheNextPictureUpAndCountsTheIndex) {
  dungeonBackLayers layers(back);
  layers.lay(pictures, 1);
  ASSERT_EQ(layers.layers().size(), 3u);
  EXPECT_EQ(layers.layers().back()->bitmapData(), pictures[1]);
  EXPECT_EQ(layers.layers().front()->alpha(), 0);

  int done = 0;
  layers.zoom(scope, [&] { ++done; });
  // 200 ms fall short of the half second and the further 400 ms pass it, so the callback is caught
  // between the two.
  loop.advance(200);
  EXPECT_EQ(done, 0) << "the zoom takes half a second";
  loop.advance(400);
  ASSERT_EQ(done, 1);
  EXPECT_EQ(layers.index(), 2);
  EXPECT_EQ(layers.layers().back()->bitmapData(), pictures[2]);
  EXPECT_EQ(back->getChildAt(back->numChildren() - 1), layers.layers().back());
  EXPECT_EQ(back->getChildAt(0), layers.layers().front()) << "the faded layer went to the bottom";

  layers.zoom(scope, [&] { ++done; });
  loop.advance(600);
  // The index stood at 2, and 2 + 1 wraps to 0.
  EXPECT_EQ(layers.index(), 0) << "after the last layer the index starts again";
  EXPECT_EQ(layers.layers().back()->bitmapData(), pictures[0]);
}

TEST_F(DungeonBackLayersTest, AFloorWithOnePictureStillZoomsAndOneWithoutGoesOnAtOnce) {
  dungeonBackLayers layers(back);
  layers.lay({pictures[0]}, 0);
  EXPECT_EQ(layers.layers().size(), 3u);
  int done = 0;
  layers.zoom(scope, [&] { ++done; });
  loop.advance(600);
  EXPECT_EQ(done, 1);

  // Laying again replaces what was there: the three layers of the first call have left the
  // container.
  layers.lay({}, 0);
  EXPECT_EQ(back->numChildren(), 0u);
  layers.zoom(scope, [&] { ++done; });
  // The clock is not moved here, so the callback must have run inside the call.
  EXPECT_EQ(done, 2) << "without layers the step goes on at once";
}

TEST_F(DungeonBackLayersTest, AnEndedScopeStopsTheZoomAndTheLayersGoWithTheObject) {
  {
    // The inner block ends the object's life before the container is counted.
    dungeonBackLayers layers(back);
    layers.lay(pictures, 0);
    int done = 0;
    layers.zoom(scope, [&] { ++done; });
    scope.end();
    loop.advance(600);
    EXPECT_EQ(done, 0);
  }
  EXPECT_EQ(back->numChildren(), 0u);
}

}  // namespace
