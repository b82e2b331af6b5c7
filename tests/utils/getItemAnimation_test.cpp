/*
 * Plays the falling-item and card-fan animations against a simulated clock and checks positions,
 * sounds and the moment the continuation runs. A drop puts a sprite on the target, moves it to the
 * middle, shows it and removes it, and only then calls back with the arguments it was given. One
 * animator runs one drop at a time and queues the next. The tests keep that animator across drops
 * where its state matters, and destroy it midway where cutting the drop matters. The target's
 * black background is its one lasting child, so a child count of 1 means the drop has cleaned up.
 */
#include "utils/getItemAnimation.h"

#include <gtest/gtest.h>

#include "models/io/LocalKVS.h"
#include "platform/display/Library.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/media/RecordingSoundBackend.h"
#include "platform/media/Sounds.h"
#include "platform/store/DataDirectory.h"
#include "platform/tween/TweenEngine.h"
#include "support/ShellFixture.h"
#include "support/StageFixture.h"
#include "support/TempDir.h"

using namespace platform;
using qwd::getItemAnimation;

namespace {

// A 640 × 960 target on the stage and pictures of known sizes.
class GetItemAnimationTest : public testsupport::StageFixture {
 protected:
  TweenEngine tweens{loop};
  testsupport::TempDir dir;
  RecordingSoundBackend sounds;
  // Declared after sounds, so it is set up with a finished backend and destroyed before that
  // backend.
  Sounds::Scope soundScope{sounds};
  std::shared_ptr<Sprite> target = std::make_shared<Sprite>();
  std::unique_ptr<getItemAnimation> anim;
  int calls = 0;
  Value::List got;

  void SetUp() override {
    // Closes a store left open earlier before the data root moves to this test's own directory.
    qwd::LocalKVS::close();
    DataDirectory::setRoot(dir.path());
    testsupport::loadBundledLibrary();
    auto back = std::make_shared<Shape>();
    back->graphics().beginFill(0x000000);
    back->graphics().drawRect(0, 0, 640, 960);
    target->addChild(back);
    stage->addChild(target);
    anim = std::make_unique<getItemAnimation>();
  }
  void TearDown() override {
    // The animator goes first, then the store, then the root, all while the temporary directory
    // still exists.
    anim.reset();
    qwd::LocalKVS::close();
    DataDirectory::setRoot("");
  }
  // A plain white rectangle, so that width and height are known exactly and the positions can be
  // calculated.
  static std::shared_ptr<Sprite> picture(double w, double h) {
    auto s = std::make_shared<Sprite>();
    auto r = std::make_shared<Shape>();
    r->graphics().beginFill(0xFFFFFF);
    r->graphics().drawRect(0, 0, w, h);
    s->addChild(r);
    return s;
  }
  // Captures the fixture, so calls and got hold the count and the arguments of the latest
  // continuation.
  getItemAnimation::Continuation counting() {
    return [this](const Value::List& args) {
      ++calls;
      got = args;
    };
  }
};

TEST_F(GetItemAnimationTest, AnItemFallsToTheMiddleFlashesAndLeavesBeforeTheContinuation) {
  auto pic = picture(200, 300);
  anim->setup(target, pic, 1, [&](const Value::List& args) {
    ++calls;
    got = args;
    EXPECT_EQ(pic->parent(), nullptr) << "the picture has left the target";
    EXPECT_EQ(target->numChildren(), 1u);
  }, {Value(Record{{"name", "x"}})});
  auto sprite = anim->sprite();
  ASSERT_TRUE(sprite);
  // With a 200 by 300 picture the sprite starts at x 270 and one picture height above the top
  // edge. The picture is centred on the sprite's origin at -100, -150.
  EXPECT_DOUBLE_EQ(sprite->x(), 320 - 200 / 4.0);
  EXPECT_DOUBLE_EQ(sprite->y(), -300);
  EXPECT_DOUBLE_EQ(pic->x(), -100);
  EXPECT_DOUBLE_EQ(pic->y(), -150);
  EXPECT_EQ(pic->findChild("countBadge"), nullptr) << "count 1 shows no badge";
  loop.advance(2050);
  // The fall ends at y 180, after four full turns of 360 degrees, so the picture faces forward
  // again.
  EXPECT_NEAR(sprite->y(), 480 - 300, 0.01);
  EXPECT_NEAR(sprite->rotationY(), 1440, 0.01);
  EXPECT_EQ(sounds.names(), std::vector<std::string>{"getitem2"});
  // At 3900 ms the continuation is still pending; by 4200 ms it has run.
  loop.advance(1850);
  EXPECT_EQ(calls, 0);
  loop.advance(300);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["name"], Value("x"));
  loop.advance(5000);
  EXPECT_EQ(calls, 1) << "exactly once";
  EXPECT_FALSE(anim->running());
}

TEST_F(GetItemAnimationTest, ACountAboveOneShowsItsBadge) {
  auto pic = picture(200, 300);
  anim->setup(target, pic, 3, counting());
  auto badge = pic->findChild("countBadge");
  ASSERT_TRUE(badge);
  // The badge is centred across the picture: half of what 200 leaves beside its width.
  EXPECT_NEAR(badge->x(), (200 - badge->width()) / 2, 0.5);
}

// The plate carries the item's name across its lower part, inside the
// plate, when the caller gives one.
TEST_F(GetItemAnimationTest, ThePlateNamesTheItemWhenGivenItsName) {
  auto named = getItemAnimation::onPlate(picture(200, 300), "食料");
  const TextField* name = nullptr;
  for (const auto& c : named->children())
    if (auto* t = dynamic_cast<const TextField*>(c.get())) name = t;
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), "食料");
  // The plate is the first child, below the picture. Both boxes are measured in the same parent's
  // coordinates, so they can be compared directly.
  const Rect plate = named->getChildAt(0)->getBounds(named.get());
  const Rect box = name->getBounds(named.get());
  EXPECT_GE(box.y, plate.y + plate.height / 2) << "across the lower part";
  EXPECT_LE(box.y + box.height, plate.y + plate.height);
  auto plain = getItemAnimation::onPlate(picture(200, 300));
  EXPECT_EQ(plain->numChildren(), 2u) << "the plate and the picture alone";
}

TEST_F(GetItemAnimationTest, AHeightArgumentLowersThisDropAndEveryLaterOne) {
  // The sequence of the steps matters. The height of 100 given in the second step stays in the
  // animator, so an item lands at 180 before it and at 280 from then on, and a card of height 310
  // lands at 270.
  struct Step {
    const char* what;
    bool cards;
    Value::List args;
    double landsAt;  // y of the sprite after the fall
  } steps[] = {
      {"an item without height", false, {}, 480 - 300},
      {"an item with height 100", false, {Value(Record{{"height", 100}})}, 480 - 300 + 100},
      {"a later item", false, {}, 480 - 300 + 100},
      {"a later card drop", true, {}, 480 - 310 + 100},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.cards) {
      std::vector<std::shared_ptr<DisplayObject>> cards = {picture(210, 310)};
      anim->setupCards(target, cards, 1, counting(), s.args);
    } else {
      anim->setup(target, picture(200, 300), 1, counting(), s.args);
    }
    auto sprite = anim->sprite();
    // Cards fall faster than items: 1.5 instead of 2 seconds, with 50 ms to spare.
    loop.advance(s.cards ? 1550 : 2050);
    EXPECT_NEAR(sprite->y(), s.landsAt, 0.01);
    // Lets the drop finish; otherwise the next one would wait in the queue and sprite would still
    // be the old one.
    loop.advance(5000);
  }
  EXPECT_EQ(calls, 4);
}

TEST_F(GetItemAnimationTest, CardsFanOutFadeAndLeaveOnlyEmptyEntries) {
  struct Case {
    size_t n;
    // The first card is turned by -7.5 times the number of cards, and each next one by 15 degrees
    // more. Three cards give -22.5, -7.5 and 7.5.
    std::vector<double> angles;
  } cases[] = {
      {1, {-7.5}},
      {2, {-15, 0}},
      {3, {-22.5, -7.5, 7.5}},
      {5, {-37.5, -22.5, -7.5, 7.5, 22.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    calls = 0;
    sounds.clear();
    std::vector<std::shared_ptr<DisplayObject>> cards;
    for (size_t i = 0; i < c.n; ++i) cards.push_back(picture(210, 310));
    // setupCards empties the entries of the vector it is handed but keeps its size. This copy
    // keeps the cards reachable for the checks that follow.
    auto held = cards;
    anim->setupCards(target, cards, static_cast<double>(c.n), counting());
    for (const auto& e : cards) EXPECT_EQ(e, nullptr);
    auto sprite = anim->sprite();
    EXPECT_DOUBLE_EQ(sprite->x(), 320);
    loop.advance(1550);
    EXPECT_NEAR(sprite->y(), 480 - 310, 0.01);
    EXPECT_EQ(sounds.names(), std::vector<std::string>{"getitem2"});
    loop.advance(2500);
    for (size_t i = 0; i < c.n; ++i) EXPECT_NEAR(held[i]->rotation(), c.angles[i], 0.01);
    EXPECT_NEAR(held[0]->alpha(), 1, 0.01) << "the cards stay visible while they turn";
    EXPECT_EQ(calls, 0);
    // By 4050 ms the cards have turned but not faded; by 6250 ms they are gone and the
    // continuation has run.
    loop.advance(2200);
    EXPECT_EQ(calls, 1);
    for (const auto& card : held) EXPECT_EQ(card->parent(), nullptr);
    EXPECT_EQ(target->numChildren(), 1u);
  }
}

TEST_F(GetItemAnimationTest, ASecondDropWaitsForTheFirst) {
  auto first = picture(200, 300), second = picture(100, 100);
  std::vector<std::string> order;
  anim->setup(target, first, 1, [&](const Value::List&) { order.push_back("first"); });
  auto sprite = anim->sprite();
  // The first drop has only begun, so this call must leave its sprite and picture alone and put
  // nothing on the stage yet.
  anim->setup(target, second, 1, [&](const Value::List&) { order.push_back("second"); });
  EXPECT_EQ(anim->sprite(), sprite) << "the running drop keeps its sprite";
  EXPECT_EQ(second->parent(), nullptr);
  EXPECT_EQ(first->parent(), sprite.get());
  // A single advance both ends the first drop and starts the second, which gets a new sprite.
  loop.advance(4100);
  EXPECT_EQ(order, std::vector<std::string>{"first"});
  EXPECT_NE(anim->sprite(), sprite);
  EXPECT_EQ(second->parent(), anim->sprite().get());
  loop.advance(4100);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(GetItemAnimationTest, DroppingTheAnimatorCutsTheDropWithoutCallingBack) {
  anim->setup(target, picture(200, 300), 1, counting());
  // Destroying the animator midway has to remove its sprite at once, leaving just the background,
  // and must not count as completion.
  anim.reset();
  EXPECT_EQ(target->numChildren(), 1u);
  loop.advance(5000);
  EXPECT_EQ(calls, 0);
}

}  // namespace
